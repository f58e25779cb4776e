#include "engine/render/screenshot.h"

#include <cstring>

#include <stb_image_write.h>

#include "engine/render/gl.h"

namespace Engine {

PixelImage ReadPixels(glm::ivec2 size) {
  PixelImage image;
  image.width = size.x;
  image.height = size.y;
  // An empty size returns an image without pixels, which WritePng then reports as an error.
  if (size.x <= 0 || size.y <= 0) return image;
  image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
  // Rows are packed without padding, matching the width * 4 stride used below.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL's first row is the bottom one; images start at the top.
  const size_t stride = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> row(stride);
  // Rows swap in pairs from the outside in. With a height of 5, rows 0 and 4, then 1 and 3, change
  // places and row 2 stays.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* a = &image.rgba[y * stride];
    uint8_t* b = &image.rgba[(size.y - 1 - y) * stride];
    std::memcpy(row.data(), a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, row.data(), stride);
  }
  // The sky is opaque whatever alpha the framebuffer kept.
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "empty image";
    return false;
  }
  // The folder must exist: a mistyped path is refused rather than created.
  if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    if (error) *error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool Screenshot(const std::filesystem::path& path, glm::ivec2 size, std::string* error) {
  return WritePng(ReadPixels(size), path, error);
}

}  // namespace Engine
