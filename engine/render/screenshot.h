#pragma once
// Saving what was drawn: the framebuffer read back (before Window::Present) and written as PNG.
// Works with SDL's offscreen driver, so captures need no X server.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// RGBA8 pixels of the current framebuffer's back buffer, top row first.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // The pixel at (x, y) with y counted from the BOTTOM, like GL and the pointer events.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; }
};

PixelImage ReadPixels(glm::ivec2 size);

// Writes the image as PNG; false (with the reason in `error`) when the file cannot be written.
bool WritePng(const PixelImage& image, const std::filesystem::path& path, std::string* error = nullptr);

// ReadPixels + WritePng of a framebuffer of `size` pixels.
bool Screenshot(const std::filesystem::path& path, glm::ivec2 size, std::string* error = nullptr);

}  // namespace Engine
