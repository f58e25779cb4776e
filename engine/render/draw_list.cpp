/*
 * Fills one frame's list, with instances in a separate vector for each mesh and labels in a shared
 * one, until Clear empties them for the next frame.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void DrawList::Clear() {
  for (auto& list : _instances) list.clear();
  _labels.clear();
}

void DrawList::AddBox(PrimitiveMesh mesh, glm::vec3 centre, glm::vec3 size, const glm::vec4& color) {
  glm::mat4 m(1.0f);
  m[0][0] = size.x;
  m[1][1] = size.y;
  m[2][2] = size.z;
  // glm indexes columns first, so this is the translation, applied after the scale on the
  // diagonal.
  m[3] = glm::vec4(centre, 1.0f);
  Add(mesh, m, color);
}

DrawLabel& DrawList::AddLabel(glm::vec3 position, std::string_view text, const glm::vec4& color, float pixelHeight) {
  DrawLabel& label = _labels.emplace_back();
  label.position = position;
  label.color = color;
  label.pixelHeight = pixelHeight;
  size_t n = std::min(text.size(), DrawLabel::MaxText);
  // Do not cut a multi-byte character in half: back up over continuation bytes.
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(label.text, text.data(), n);
  // n is at most 31 and the array holds 32, so the terminator fits.
  label.text[n] = '\0';
  return label;
}

size_t DrawList::InstanceCount() const {
  size_t total = 0;
  for (const auto& list : _instances) total += list.size();
  return total;
}

}  // namespace Engine
