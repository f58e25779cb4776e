/*
 * Writes the image's whole colour back after WithAlpha has replaced its alpha; nothing clamps
 * alpha here.
 */
#include "framework/utility/image_extensions.h"

#include "engine/ui/image.h"
#include "framework/utility/extensions.h"

namespace Zephlark::Orlimo::Extensions {

void SetColorAlpha(Engine::Image& image, float alpha) { image.color = WithAlpha(image.color, alpha); }

}  // namespace Zephlark::Orlimo::Extensions
