/*
 * Lists a label in the registry when it is enabled and takes it off when disabled.
 */
#include "engine/standins/text_label_3d.h"

#include "engine/standins/renderer_registry.h"

namespace Engine {

void TextLabel3D::OnEnabled() { world().Service<RendererRegistry>().Add(*this); }

void TextLabel3D::OnDisabled() {
  if (auto* registry = world().FindService<RendererRegistry>()) registry->Remove(*this);
}

}  // namespace Engine
