// The launcher's window: draws a TForm2 and passes the player's clicks and keys to
// its handlers.
#pragma once

#include <memory>
#include <string>

#include "platform/imgui_window.h"

class TForm2;

class TLauncherWindow {
 public:
  // Opens the window for the form (after its FormCreate). Null with the reason when
  // there is no display.
  static std::unique_ptr<TLauncherWindow> Open(TForm2& form, std::string* error);
  ~TLauncherWindow();

  // One frame: events, the form's timer, drawing. `capture` receives the picture.
  void Frame(gui::TCapture* capture = nullptr);
  // Every text the form shows (for the font check).
  static std::string AllTexts();
  const gui::DialogWindow& Window() const { return *window_; }

 private:
  TLauncherWindow(TForm2& form, std::unique_ptr<gui::DialogWindow> window);
  void Draw();
  void DrawGeneralPage(int x0);
  void DrawKeyPage(int x0);
  void DrawPadPage(int x0);
  void UpdateLogoTexture();

  TForm2& form_;
  std::unique_ptr<gui::DialogWindow> window_;
  gui::TextureId logo_ = 0;
  int logoSerial_ = -1;
};

// The form's client height (its width follows the side picture).
inline constexpr int kLauncherClientHeight = 340;
