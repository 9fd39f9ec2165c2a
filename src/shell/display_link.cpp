/*
 * Passes the window's picture calls on to the platform display and lends out one text canvas,
 * which gets this object as the overlay to blend its pixels through.
 */
#include "shell/display_link.h"

#include "media/display_files.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/text_render.h"

namespace {
std::unique_ptr<text::TextRenderer> OpenFont() {
  std::string error;
  auto font = text::TextRenderer::Create(&error);
  if (!font) logging::Once("text-font", "Kirameth: texts on the picture are left out: " + error);
  return font;
}
}  // namespace

// The canvas takes the raw font pointer, null without a font, so font_ must stay declared before
// canvas_.
TDisplayLink::TDisplayLink(TDDDD& display)
    : display_(display), font_(OpenFont()), canvas_(font_.get(), this) {}

// Defined here because the unique_ptr needs the complete TextRenderer, which the header only
// declares.
TDisplayLink::~TDisplayLink() = default;

void TDisplayLink::Clear() { display_.ClearPicture(0); }
void TDisplayLink::Present() { display_.Present(); }
void TDisplayLink::PresentAgain() { display_.PresentAgain(); }
bool TDisplayLink::SaveBitmap(const std::string& path) { return SavePicture(display_, path); }

ITextCanvas* TDisplayLink::OpenCanvas() { return canvas_.Open() ? &canvas_ : nullptr; }
void TDisplayLink::CloseCanvas() { canvas_.Close(); }

void TDisplayLink::Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) {
  display_.BlendPixels(x, y, w, h, argb);
}
