#include "platform/message_box.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/clock.h"
#include "platform/imgui_window.h"
#include "platform/log.h"
#include "platform/video.h"

extern char** environ;

namespace ui {
namespace {

// The box's parts, in form pixels.
constexpr int kMargin = 12;
constexpr int kSignSize = 32;
constexpr int kTextX = kMargin + kSignSize + kMargin;
constexpr int kTextRightMargin = 20;
constexpr int kButtonGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinWidth = 200;
constexpr int kLargestHeight = 400;
// Frames at most every this many milliseconds; the longest wait for an event.
constexpr uint32_t kMinFrameMs = 15;
constexpr uint32_t kIdleWaitMs = 1000;

// The arguments that start the program for a box alone, and the icons' names there.
constexpr const char* kBoxCommand = "--message-box";
constexpr const char* kIconNames[] = {"information", "warning", "error"};

bool g_commandKnown = false;  // the program's entry runs RunMessageBoxCommand
bool g_boxProcess = false;    // this process is one started for a box
bool g_quitRequested = false;  // a quit request pressed a box's OK

gui::Sign SignOf(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Warning: return gui::Sign::Warning;
    case MessageIcon::Error: return gui::Sign::Error;
    case MessageIcon::Information: break;
  }
  return gui::Sign::Information;
}

void WriteLine(std::string_view text, std::string_view caption) {
  std::fprintf(stderr, "kirameth: [%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

// SDL's own box: where the game's cannot open. Its text may show as marks where the
// desktop's font lacks Japanese.
void ShowSdlBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  SDL_ShowSimpleMessageBox(flags, std::string(caption).c_str(), std::string(text).c_str(), nullptr);
}

void ShowOnDesktop(std::string_view text, std::string_view caption, MessageIcon icon) {
  std::string why;
  if (auto box = MessageBoxWindow::Open(text, caption, icon, &why)) {
    box->RunModal();
    return;
  }
  logging::Once("message-box", "message box: the game's own could not open (" + why + "); SDL's shows it");
  ShowSdlBox(text, caption, icon);
}

// Starts this program again to show the box, and waits for it to end. False when it
// could not start.
bool ShowApart(std::string_view text, std::string_view caption, MessageIcon icon) {
  std::string name = "kirameth", command = kBoxCommand, iconName = kIconNames[static_cast<int>(icon)];
  std::string captionArg(caption), textArg(text);
  char* args[] = {name.data(), command.data(), iconName.data(), captionArg.data(), textArg.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

}  // namespace

void ShowMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  WriteLine(text, caption);
  // A driver that shows nothing has no message box either (a box would reach for a
  // desktop the program is not on).
  if (video::ShowsNothing()) return;
  ShowOnDesktop(text, caption, icon);
}

bool QuitRequested() { return g_quitRequested; }

void ShowMessageBoxAtExit(std::string_view text, std::string_view caption, MessageIcon icon) {
  WriteLine(text, caption);
  if (video::ShowsNothing()) return;
  // A box's own process tells its own ending on the terminal only.
  if (g_boxProcess) return;
  if (g_commandKnown && ShowApart(text, caption, icon)) return;
  // SDL's box opens a display connection of its own.
  ShowSdlBox(text, caption, icon);
}

bool RunMessageBoxCommand(int argc, char** argv) {
  g_commandKnown = true;
  if (argc != 5 || std::string_view(argv[1]) != kBoxCommand) return false;
  g_boxProcess = true;
  MessageIcon icon = MessageIcon::Information;
  for (size_t i = 0; i < std::size(kIconNames); ++i)
    if (std::string_view(argv[2]) == kIconNames[i]) icon = static_cast<MessageIcon>(i);
  // The program that asked has written the line to the terminal.
  if (!video::ShowsNothing()) ShowOnDesktop(argv[4], argv[3], icon);
  return true;
}

MessageBoxWindow::MessageBoxWindow(std::unique_ptr<gui::DialogWindow> window, std::string text,
                                   MessageIcon icon, const TLayout& layout)
    : window_(std::move(window)), text_(std::move(text)), icon_(icon), layout_(layout) {}

MessageBoxWindow::~MessageBoxWindow() = default;

std::unique_ptr<MessageBoxWindow> MessageBoxWindow::Open(std::string_view text, std::string_view caption,
                                                         MessageIcon icon, std::string* error) {
  std::string glyphs = std::string(text) + std::string(caption) + "OK";
  // Opened as large as a box of a few lines gets, then made as small as its text: the
  // picture of a window that grew after it opened may stay as small as it was (SDL's
  // offscreen driver keeps its first size).
  auto window = gui::DialogWindow::CreateHidden(caption, kTextX + kMessageWrapWidth + kTextRightMargin,
                                                kLargestHeight, glyphs, error);
  if (!window) return nullptr;
  // The text beside the sign, both centred on each other; OK below in the middle.
  const gui::TSize textSize = window->TextSize(text, kMessageWrapWidth);
  const int body = std::max(kSignSize, textSize.H);
  TLayout layout;
  layout.SignY = kMargin + (body - kSignSize) / 2;
  layout.TextY = kMargin + (body - textSize.H) / 2;
  layout.Width = std::max(kTextX + textSize.W + kTextRightMargin, kMinWidth);
  layout.ButtonX = (layout.Width - kButtonWidth) / 2;
  layout.ButtonY = kMargin + body + kButtonGap;
  layout.Height = layout.ButtonY + kButtonHeight + kMargin;
  window->SetClientSize(layout.Width, layout.Height);
  window->SetModal(true);
  window->SetDesktopKeys(gui::DesktopKeys::All);  // OK, the only button, has the focus and is Enter and Esc
  // The box of the window the player was working in: the desktop keeps it above that
  // one (a full-screen game's among them). Shown, it takes the keyboard, and takes it
  // back whenever the player goes to another of the game's windows.
  window->SetOwner(SDL_GetKeyboardFocus());
  window->SetVisible(true);
  return std::unique_ptr<MessageBoxWindow>(new MessageBoxWindow(std::move(window), std::string(text), icon, layout));
}

bool MessageBoxWindow::Frame(gui::TCapture* capture) {
  gui::TWindowEvents events;
  window_->BeginFrame(events);
  if (events.CloseRequested) pressed_ = true;
  if (events.QuitRequested) g_quitRequested = true;
  gui::SignIcon(kMargin, layout_.SignY, kSignSize, SignOf(icon_));
  gui::LabelWrapped(kTextX, layout_.TextY, kMessageWrapWidth, text_);
  const gui::TRect ok = OkButton();
  if (gui::Button(ok.X, ok.Y, ok.W, ok.H, "OK", true, gui::ButtonRole::DefaultAndCancel)) pressed_ = true;
  window_->EndFrame(capture);
  return pressed_;
}

gui::TRect MessageBoxWindow::OkButton() const {
  return gui::TRect{layout_.ButtonX, layout_.ButtonY, kButtonWidth, kButtonHeight};
}

void MessageBoxWindow::RunModal() {
  gui::FramePace pace(kMinFrameMs);
  while (!pressed_) {
    if (pace.Due(*window_, clk::NowMs(), false) && Frame()) break;
    pace.Wait(*window_, clk::NowMs(), kIdleWaitMs);
  }
}

}  // namespace ui
