// The launcher's window: draws a TForm2 and passes the player's clicks and keys to
// its handlers.
#pragma once

#include <array>
#include <cstdint>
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

  // One frame: events, drawing. `capture` receives the picture.
  void Frame(gui::TCapture* capture = nullptr);
  // One pass of the launcher's loop: the form's timer when its tick is due, then a
  // frame when one is due (an event, a change the timer made); true when it drew.
  bool Pass(uint32_t nowMs);
  // Waits for the window's next event or the timer's next tick.
  void Wait(uint32_t nowMs);
  // Runs the form until it is started or cancelled.
  void Run();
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

  // What the timer can change of what the form shows.
  struct TTimerShown {
    std::array<std::string, 4> EditsP;
    int Focus = 0;
    bool operator==(const TTimerShown&) const = default;
  };
  TTimerShown TimerShown() const;

  TForm2& form_;
  std::unique_ptr<gui::DialogWindow> window_;
  gui::TextureId logo_ = 0;
  int logoSerial_ = -1;
  gui::FramePace pace_{15};  // at most about 66 frames a second
  uint32_t lastTick_ = 0;
};

// The form's client height (its width follows the side picture).
inline constexpr int kLauncherClientHeight = 340;
