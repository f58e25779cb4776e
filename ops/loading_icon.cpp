/*
 * Spins the icon by an angle scaled to the frame time, so its speed does not depend on the frame
 * rate.
 */
#include "ops/loading_icon.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Zephlark::Verdalis {

void LoadingIcon::OnFrame() {
  Engine::Transform& t = transform();
  const float degrees = rotationSpeed * world().time().deltaTime();
  // Multiplying on the right turns about the icon's own z axis; at -60 degrees per second, a
  // 0.1-second frame adds -6 degrees.
  t.SetLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void LoadingIcon::Display() { gameObject().SetActive(true); }

void LoadingIcon::Hide() { gameObject().SetActive(false); }

}  // namespace Zephlark::Verdalis
