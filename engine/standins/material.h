#pragma once
// A material: a name, named colour properties ("_BaseColor") and named texture offsets
// ("_BaseMap"). Renderers share materials through std::shared_ptr; a renderer that wants to change
// its look alone takes its own copy (Renderer::material()).

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/standins/color.h"
#include "engine/standins/string_hash.h"

namespace Engine {

class Material {
 public:
  static constexpr std::string_view BaseColorName = "_BaseColor";
  static constexpr std::string_view BaseMapName = "_BaseMap";
  static constexpr int BaseColor = StringToHash(BaseColorName);
  static constexpr int BaseMap = StringToHash(BaseMapName);

  // A new material has a white "_BaseColor" and a zero "_BaseMap" offset.
  explicit Material(std::string name = "Default");
  explicit Material(std::string name, const Color& baseColor);

  // The id of a property name (the same for every material and every run).
  static constexpr int PropertyToID(std::string_view name) { return StringToHash(name); }

  std::string name;

  // Setting a property the material lacks adds it. Reading one it lacks logs a warning and gives
  // transparent black / a zero offset.
  void SetColor(int id, const Color& color);
  void SetColor(std::string_view property, const Color& color) { SetColor(PropertyToID(property), color); }
  Color GetColor(int id) const;
  Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
  bool HasColor(int id) const;

  void SetTextureOffset(int id, const glm::vec2& offset);
  void SetTextureOffset(std::string_view property, const glm::vec2& offset) { SetTextureOffset(PropertyToID(property), offset); }
  glm::vec2 GetTextureOffset(int id) const;
  glm::vec2 GetTextureOffset(std::string_view property) const { return GetTextureOffset(PropertyToID(property)); }
  bool HasTexture(int id) const;

  // "_BaseColor", the colour renderers draw with.
  Color color() const { return GetColor(BaseColor); }
  void SetColor(const Color& c) { SetColor(BaseColor, c); }

 private:
  struct ColorProperty {
    int id;
    Color value;
  };
  struct OffsetProperty {
    int id;
    glm::vec2 value;
  };
  std::vector<ColorProperty> _colors;
  std::vector<OffsetProperty> _offsets;
};

}  // namespace Engine
