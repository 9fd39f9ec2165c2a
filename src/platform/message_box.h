// Message boxes with the game's fixed texts. Shown on the desktop when there is
// one, in a small window of the game's own drawn with the forms' Japanese font (a
// desktop's own boxes may lack Japanese glyphs); always written to stderr as well, so
// headless runs keep the text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace gui {
class DialogWindow;
struct TCapture;
struct TRect;
}  // namespace gui

namespace ui {

enum class MessageIcon { Information, Warning, Error };

// Shows the box and returns once the player pressed OK. Modal: the program's other
// windows get no input meanwhile, and they go on as before once it is gone. Where the
// box cannot open (no OpenGL, no Japanese font) SDL's box stands in.
void ShowMessageBox(std::string_view text, std::string_view caption,
                    MessageIcon icon = MessageIcon::Information);

// Whether a quit request (the end of the desktop session, an interrupt) pressed the OK
// of a box: the program is then to end, and goes no further than its way out.
bool QuitRequested();

// The same at the very end of the run, when this process's windows and their display
// connection may be gone (the desktop can kill a window's connection, which ends the
// program): the box is shown by the program started again for it alone, as the
// program's entry lets it (RunMessageBoxCommand).
void ShowMessageBoxAtExit(std::string_view text, std::string_view caption, MessageIcon icon);

// The program's entry hands its arguments here first. When they ask for a box alone
// (ShowMessageBoxAtExit's way), shows it and returns true: the program then ends.
// From the first call on, ShowMessageBoxAtExit may start the program that way.
bool RunMessageBoxCommand(int argc, char** argv);

// The widest the box's text runs before it wraps, in form pixels.
inline constexpr int kMessageWrapWidth = 400;

// The box's window: the sign of its icon, the text, and an OK button that Enter,
// Space and Esc press as well (the window's desktop keys); the caption is the
// window's title.
class MessageBoxWindow {
 public:
  // Null with the reason in `error` when the window cannot open.
  static std::unique_ptr<MessageBoxWindow> Open(std::string_view text, std::string_view caption,
                                                MessageIcon icon, std::string* error);
  ~MessageBoxWindow();
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  // Reads what the player did and draws the box; `capture` receives its picture. True
  // once OK is pressed: clicked, a key of its own pressed and released while the box is
  // up (a key already held as it came is not), its close button, the quit request (which
  // QuitRequested tells from then on).
  bool Frame(gui::TCapture* capture = nullptr);
  // Frames until OK, each when one is due, waiting for the window's events between.
  void RunModal();
  gui::DialogWindow& Window() { return *window_; }
  // Where OK is, in form pixels.
  gui::TRect OkButton() const;

 private:
  // Where the parts go, in form pixels.
  struct TLayout {
    int Width = 0, Height = 0;
    int SignY = 0, TextY = 0;
    int ButtonX = 0, ButtonY = 0;
  };
  MessageBoxWindow(std::unique_ptr<gui::DialogWindow> window, std::string text, MessageIcon icon,
                   const TLayout& layout);

  std::unique_ptr<gui::DialogWindow> window_;
  std::string text_;
  MessageIcon icon_;
  TLayout layout_;
  bool pressed_ = false;
};

}  // namespace ui
