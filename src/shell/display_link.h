// The main window's display: the platform display's picture as the window sees it,
// with the text canvas laid over it.
#pragma once

#include <memory>
#include <string>

#include "shell/text_canvas.h"
#include "shell/window_services.h"

class TDDDD;
namespace text {
class TextRenderer;
}

class TDisplayLink : public IGameDisplay, private IPictureOverlay {
 public:
  // The display is not owned. Without a Japanese font the texts are left out
  // (logged once).
  explicit TDisplayLink(TDDDD& display);
  ~TDisplayLink() override;

  // The display was opened with the settings' window mode and vertical sync.
  void SetMode(int32_t, bool, bool) override {}
  void Clear() override;
  void Present() override;
  void PresentAgain() override;
  bool SaveBitmap(const std::string& path) override;
  ITextCanvas* OpenCanvas() override;
  void CloseCanvas() override;

 private:
  void Blend(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;

  TDDDD& display_;
  std::unique_ptr<text::TextRenderer> font_;
  TTextCanvas canvas_;
};
