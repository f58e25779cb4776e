#pragma once
// Colour edits on UI images (fading a panel or an icon without touching its tint).

namespace Engine {
class Image;
}

namespace Zephlark::Orlimo::Extensions {

// The image's colour with its alpha replaced; red, green and blue stay.
void SetColorAlpha(Engine::Image& image, float alpha);

}  // namespace Zephlark::Orlimo::Extensions
