#include "ops/analytics/zeph_ops.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Zephlark::Verdalis {

// The engine warns when the object is not a root (only roots can be kept).
void ZephOps::OnCreated() { world().DontDestroyOnLoad(gameObject()); }

}  // namespace Zephlark::Verdalis
