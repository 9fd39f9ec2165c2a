// The windows of network play: the set-up dialog, modal over the game window, and the
// log window, a tool window of its own beside the game window.
#pragma once

#include <memory>
#include <string>

#include "platform/imgui_window.h"

// Shows the set-up dialog (TNetSetF) and returns when it closes; the session's
// events keep being handled meanwhile and no game frame runs. The title menus' network
// item calls it; afterwards NetSessionIsOpen() tells whether a session opened.
void RunNetSetupDialog();

class TNetSetF;

// The set-up dialog's window: draws a TNetSetF and passes the player's clicks on.
class TNetSetView {
 public:
  static std::unique_ptr<TNetSetView> Open(TNetSetF& form, std::string* error);
  // One frame: events, drawing; Cancel when the window is closed.
  void Frame(gui::TCapture* capture = nullptr);
  static std::string AllTexts();
  const gui::DialogWindow& Window() const { return *window_; }

 private:
  TNetSetView(TNetSetF& form, std::unique_ptr<gui::DialogWindow> window) : form_(form), window_(std::move(window)) {}
  TNetSetF& form_;
  std::unique_ptr<gui::DialogWindow> window_;
  std::string portText_ = "0";
};

// The log window (NetWinF) in a window of its own.
class TNetWinView {
 public:
  // Null with the reason when there is no display.
  static std::unique_ptr<TNetWinView> Open(std::string* error);
  // One frame: the window's events, the form's handlers, drawing.
  void Frame(gui::TCapture* capture = nullptr);
  static std::string AllTexts();
  const gui::DialogWindow& Window() const { return *window_; }

 private:
  explicit TNetWinView(std::unique_ptr<gui::DialogWindow> window) : window_(std::move(window)) {}
  std::unique_ptr<gui::DialogWindow> window_;
};
