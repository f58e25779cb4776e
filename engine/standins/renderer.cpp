/*
 * Manages a renderer's shared or own material and reports its creation, enabling, disabling and
 * destruction to the RendererRegistry, which keeps the drawing list.
 */
#include "engine/standins/renderer.h"

#include "engine/standins/renderer_registry.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  _ownsMaterial = false;
}

Material& Renderer::material() {
  // Only the first call copies; later calls return the same copy until SetSharedMaterial clears
  // the flag.
  if (!_ownsMaterial) {
    auto own = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
    own->name += " (Instance)";
    _material = std::move(own);
    _ownsMaterial = true;
  }
  return *_material;
}

void Renderer::OnCreated() { world().Service<RendererRegistry>().NoteMade(); }

void Renderer::OnEnabled() { world().Service<RendererRegistry>().Add(*this); }

void Renderer::OnDisabled() {
  // FindService may return null, and then there is no list to leave.
  if (auto* registry = world().FindService<RendererRegistry>()) registry->Remove(*this);
}

void Renderer::OnDestroyed() {
  if (auto* registry = world().FindService<RendererRegistry>()) registry->NoteGone();
}

}  // namespace Engine
