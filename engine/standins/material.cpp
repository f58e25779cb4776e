/*
 * Keeps colours and texture offsets in two separate lists, each searched by property id. Setters
 * overwrite the matching entry or append one, so an id occurs at most once per list. Getters
 * return a fallback value with a warning when the id is absent, while HasColor and HasTexture ask
 * without a warning.
 */
#include "engine/standins/material.h"

#include <string>

#include "engine/core/world.h"

namespace Engine {

namespace {
void WarnMissing(const Material& m, const char* kind, int id) {
  // With no current world there is no log to write to, so the warning is dropped and the getter
  // still returns its fallback.
  if (World* w = World::Current()) {
    w->log().Warning("Material '" + m.name + "' has no " + kind + " property with id " + std::to_string(id));
  }
}
}  // namespace

Material::Material(std::string n) : Material(std::move(n), Color::White()) {}

Material::Material(std::string n, const Color& baseColor) : name(std::move(n)) {
  // Nothing removes entries, so color() finds this one for as long as the material keeps its
  // contents.
  _colors.push_back({BaseColor, baseColor});
  _offsets.push_back({BaseMap, glm::vec2(0.0f)});
}

void Material::SetColor(int id, const Color& color) {
  for (auto& p : _colors) {
    if (p.id == id) {
      p.value = color;
      return;
    }
  }
  _colors.push_back({id, color});
}

Color Material::GetColor(int id) const {
  for (const auto& p : _colors) {
    if (p.id == id) return p.value;
  }
  WarnMissing(*this, "colour", id);
  return Color::Clear();
}

bool Material::HasColor(int id) const {
  for (const auto& p : _colors) {
    if (p.id == id) return true;
  }
  return false;
}

void Material::SetTextureOffset(int id, const glm::vec2& offset) {
  for (auto& p : _offsets) {
    if (p.id == id) {
      p.value = offset;
      return;
    }
  }
  _offsets.push_back({id, offset});
}

glm::vec2 Material::GetTextureOffset(int id) const {
  for (const auto& p : _offsets) {
    if (p.id == id) return p.value;
  }
  WarnMissing(*this, "texture", id);
  return glm::vec2(0.0f);
}

bool Material::HasTexture(int id) const {
  for (const auto& p : _offsets) {
    if (p.id == id) return true;
  }
  return false;
}

}  // namespace Engine
