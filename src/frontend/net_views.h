// The windows of network play: the set-up dialog, modal over the game window, and the
// log window, a tool window of its own beside the game window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imgui_window.h"

// Shows the set-up dialog (TNetSetF) and returns when it closes; the session's
// events keep being handled meanwhile and no game frame runs. The title menus' network
// item calls it; afterwards NetSessionIsOpen() tells whether a session opened.
void RunNetSetupDialog();

class TNetSetF;

// A question in a box over a form (at x, y, `width` wide), as a message box asks it:
// its caption (none when empty), its text wrapped within the box, and under the text
// はい, the default button (Enter), and いいえ, the way back (Esc); in a window whose
// boxes take the desktop keys, Tab moves between them and Space presses the one with
// the focus (はい as the box appears). 1 for はい, 0 for いいえ, -1 with no answer (or
// not shown). Between a window's BeginFrame and EndFrame, after the form's widgets.
int AskYesNo(bool shown, int x, int y, int width, std::string_view id, std::string_view caption,
             std::string_view text);

// The set-up dialog's window: draws a TNetSetF and passes the player's clicks and keys on.
class TNetSetView {
 public:
  static std::unique_ptr<TNetSetView> Open(TNetSetF& form, std::string* error);
  // One frame: events, drawing; Cancel when the window is closed.
  void Frame(gui::TCapture* capture = nullptr);
  // One pass of the dialog's loop: a frame when one is due (an event, a change of
  // what the form shows); true when it drew.
  bool Pass(uint32_t nowMs);
  // Waits for the window's next event, at most `maxWaitMs`.
  void Wait(uint32_t nowMs, uint32_t maxWaitMs) { pace_.Wait(*window_, nowMs, maxWaitMs); }
  static std::string AllTexts();
  const gui::DialogWindow& Window() const { return *window_; }

  // What the dialog shows of its form.
  struct TShown {
    std::string Edit2, Edit1, StBar1, Report, ManualAddress, ManualPort, ManualReport;
    int32_t RGroup1 = 0, CBox1 = 0, Phase = 0;
    bool RadioPass = false, GBox1Visible = false, OKBtnEnabled = false;
    bool operator==(const TShown&) const = default;
  };

 private:
  TNetSetView(TNetSetF& form, std::unique_ptr<gui::DialogWindow> window) : form_(form), window_(std::move(window)) {}
  TNetSetF& form_;
  std::unique_ptr<gui::DialogWindow> window_;
  gui::FramePace pace_{15};  // at most about 66 frames a second
  TShown shown_;
};

// The log window's size as it opens, and the smallest it can be made (form pixels).
inline constexpr int kNetWinW = 400, kNetWinH = 260, kNetWinMinW = 296, kNetWinMinH = 160;

// Where the log window's controls go in a form `width` × `height` (form pixels): the
// players' list (LBox1) down the left side, the panel (Panel1) down the right side
// with the password, the session information and the chat line, and the log (List1)
// filling the window between them.
struct TNetWinLayout {
  gui::TRect List1, LBox1, Panel1, Label1, EditIP, IPPassBtn, InfoLabel, Edit1, Button1, OutBtn;
  static TNetWinLayout Of(int width, int height);
};

// The log window (NetWinF) in a window of its own, or as a panel over the game
// picture.
class TNetWinView {
 public:
  // Null with the reason when there is no display. With `gameWindow` (an
  // SDL_Window*) it is a sizeable tool window of that window, shown beside it.
  static std::unique_ptr<TNetWinView> Open(std::string* error, void* gameWindow = nullptr);
  // Over the game window (an SDL_Window*, its OpenGL context current); its frames run
  // while the game's picture is shown (TDDDD::SetPresentOverlay).
  static std::unique_ptr<TNetWinView> OpenPanel(void* gameWindow, std::string* error);
  // One frame: the window's events, the form's handlers, drawing.
  void Frame(gui::TCapture* capture = nullptr);
  // Whether a frame is due: an event of the window, a change of what it shows (a log
  // line, the players, the question), at most about 30 times a second.
  bool Due(uint32_t nowMs);
  // A frame when one is due; true when it drew.
  bool Pass(uint32_t nowMs);
  // How long until a frame is due if nothing comes (gui::FramePace::kNotDue: none is).
  uint32_t DueInMs(uint32_t nowMs);
  static std::string AllTexts();
  gui::DialogWindow& Window() const { return *window_; }

  // What the window shows of NetWinF.
  struct TShown {
    size_t Lines = 0;
    std::string LastLine, InfoLabel, Label1, EditIP, Edit1;
    std::vector<std::string> Players;
    bool PasswordShown = false, ConfirmingClose = false, OutBtnVisible = false, InSession = false;
    bool operator==(const TShown&) const = default;
  };

 private:
  TNetWinView(std::unique_ptr<gui::DialogWindow> window, bool panel) : window_(std::move(window)), panel_(panel) {}
  std::unique_ptr<gui::DialogWindow> window_;
  bool panel_ = false;
  gui::FramePace pace_{33};  // a log is drawn at most about 30 times a second
  TShown shown_;
};

// The key that shows and hides the log (F4; the game itself does not use it).
inline constexpr const char* kNetLogKeyName = "F4";

// The log window during play. Beside a game in a window it is a window of its own,
// shown while NetWinF.Visible (from the session's opening on, until it is closed with
// its confirmation); over a game in full screen it is a panel on the game picture.
// The log key shows and hides either.
class TNetWinHost {
 public:
  // `gameWindow`: the game's SDL_Window* (null: no log window at all).
  TNetWinHost(void* gameWindow, bool fullScreen) : gameWindow_(gameWindow), fullScreen_(fullScreen) {}
  ~TNetWinHost();
  // Once per pass of the message loop: the window follows NetWinF.Visible and is
  // drawn when something it shows changed or an event of its own came (at most about
  // 30 times a second). True when it drew.
  bool Service(uint32_t nowMs);
  // The log key.
  void LogKey();
  // The full-screen panel, between drawing the game picture and showing it.
  void DrawPanel();
  // Asked by each showing of the game picture: whether DrawPanel draws this time
  // (over a full-screen game while the log is shown). The host notes that the picture
  // went out, with the panel or without it.
  bool PanelDue();
  bool PanelShown() const;
  // Between passes, over a full-screen game: whether the panel wants a frame that no
  // picture of the game brought since the last question (the game is paused, or a
  // pass had nothing to show). Due at once when the log was shown or hidden; while it
  // is shown, when something it shows changed or an event of its own came, at most
  // about 30 times a second. The caller then shows the last picture again
  // (TDDDD::PresentAgain), which draws the panel over it.
  bool PanelFrameDue(uint32_t nowMs);
  // After Service and PanelFrameDue: how long until either would draw if nothing comes
  // (an event of the window's own, a change of what it shows); gui::FramePace::kNotDue
  // when nothing is due.
  uint32_t DueInMs(uint32_t nowMs);

 private:
  bool Ensure();
  // The panel belongs on the picture: over a full-screen game, the log shown, and its
  // panel not failed to open.
  bool PanelWanted() const;
  void* gameWindow_;
  bool fullScreen_;
  bool failed_ = false;
  bool presented_ = false;  // the game picture was shown since PanelFrameDue last asked
  bool showingAgain_ = false;  // the next showing is the one PanelFrameDue asked for
  bool onPicture_ = false;  // the panel is on the picture shown last
  std::unique_ptr<TNetWinView> view_;
};
