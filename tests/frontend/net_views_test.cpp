// The network windows drawn in real windows (offscreen driver): the font must carry
// every character they show, each phase of the set-up dialog draws, a window draws
// only when something it shows changed or an event of its own came, and the log
// window's close question and chat line take the clicks and keys posted to it.
#include "frontend/net_views.h"

#include <gtest/gtest.h>

#include <functional>

#include "fakes/driver_startup.h"
#include "fakes/net_setup_services.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/event_router.h"
#include "platform/input_devices.h"
#include "platform/session.h"
#include "state/game_state.h"

namespace {

// Some pixel differs from the top-left one.
bool SomethingDrawn(const gui::TCapture& c) {
  for (size_t i = 4; i + 3 < c.Rgba.size(); i += 4)
    if (c.Rgba[i] != c.Rgba[0] || c.Rgba[i + 1] != c.Rgba[1] || c.Rgba[i + 2] != c.Rgba[2]) return true;
  return false;
}

TEST(NetViews, SetupDialogDrawsEveryPhase) {
  IdleNetSetupServices services;
  TNetSetF form(services);
  form.FormShow();
  std::string error;
  std::unique_ptr<TNetSetView> view;
  {
    DriverStartUp quiet;
    view = TNetSetView::Open(form, &error);
    if (view) view->Frame();
  }
  if (!view) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(view->Window().MissingGlyphs(TNetSetView::AllTexts()), std::u32string());
  for (int phase : {nsIdle, nsAskPort, nsAskManual, nsManual}) {
    form.Phase = phase;
    form.RGroup1Click(phase == nsIdle ? 0 : 1);
    gui::TCapture capture;
    view->Frame(&capture);
    ASSERT_GT(capture.Width, 0);
    EXPECT_TRUE(SomethingDrawn(capture)) << phase;
  }
}

TEST(NetViews, LogWindowDrawsWithoutTakingTheKeyboard) {
  ResetGameState();
  ResetNetSession();
  NetWinF.Visible = true;
  NetWinF.PasswordShown = true;
  LocalAddress = {10, 1, 2, 3};
  NetWinF.FormShow();
  NetLog("<ホスト(1P)として参加しました>");
  NetLog("見物人: こんにちは %s %n");  // shown as it is, never as a format
  NetWinF.LBox1 = {"親", "見物人"};
  std::string error;
  std::unique_ptr<TNetWinView> view;
  {
    DriverStartUp quiet;
    view = TNetWinView::Open(&error);
    if (view) view->Frame();
  }
  if (!view) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(view->Window().MissingGlyphs(TNetWinView::AllTexts()), std::u32string());
  NetWinF.ConfirmingClose = true;
  gui::TCapture capture;
  view->Frame(&capture);
  EXPECT_TRUE(SomethingDrawn(capture));
  EXPECT_FALSE(KeyboardTaken());  // nobody clicked into the chat line
  ResetNetSession();
}

// Passes a window until nothing is due (a bounded count), the clock 50 ms on each.
void Settle(const std::function<bool(uint32_t)>& pass, uint32_t& now) {
  for (int i = 0; i < 12; ++i) pass(now += 50);
}

TEST(NetViews, WindowsDrawOnlyForAnEventOrAChange) {
  IdleNetSetupServices services;
  TNetSetF form(services);
  form.FormShow();
  ResetNetSession();
  NetWinF.Visible = true;
  std::string error;
  std::unique_ptr<TNetSetView> dialog;
  std::unique_ptr<TNetWinView> log;
  {
    DriverStartUp quiet;
    dialog = TNetSetView::Open(form, &error);
    if (dialog) log = TNetWinView::Open(&error);
    if (log) {
      dialog->Frame();
      log->Frame();
    }
  }
  if (!dialog || !log) GTEST_SKIP() << "no display: " << error;
  uint32_t now = 1000;
  auto dialogPass = [&](uint32_t t) { return dialog->Pass(t); };
  auto logPass = [&](uint32_t t) { return log->Pass(t); };

  struct Case {
    const char* what;
    std::function<bool(uint32_t)> pass;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"dialog: the join failed", dialogPass, [&] { form.Report = "接続できませんでした"; }},
      {"dialog: a key", dialogPass,
       [&] { evroute::Post(evroute::Posted::KeyDown, evroute::WindowIdOf(dialog->Window().NativeWindow()), 'a'); }},
      {"log: a line", logPass, [] { NetLog("<2Pの参加を待ちます>"); }},
      {"log: a player", logPass, [] { NetWinF.LBox1.push_back("見物人"); }},
      {"log: the question", logPass, [] { NetWinF.ConfirmingClose = true; }},
      {"log: a key", logPass,
       [&] { evroute::Post(evroute::Posted::KeyDown, evroute::WindowIdOf(log->Window().NativeWindow()), 'a'); }},
  };
  for (const Case& c : cases) {
    Settle(c.pass, now);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.pass(now += 50)) << c.what << ": drawn with nothing new";
    c.change();
    EXPECT_TRUE(c.pass(now += 50)) << c.what;
    // A frame comes no sooner than the window's shortest frame time after the last.
    c.change();
    EXPECT_FALSE(c.pass(now + 1)) << c.what;
  }
  ResetNetSession();
}

class LogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
    DXPlay = &host;
    NetSessionOpened();
    NetWinF.Visible = true;
    std::string error;
    {
      DriverStartUp quiet;
      view = TNetWinView::Open(&error);
      if (view) view->Frame();
    }
    if (!view) GTEST_SKIP() << "no display: " << error;
    id = evroute::WindowIdOf(view->Window().NativeWindow());
    Settle();
  }
  void TearDown() override {
    view.reset();
    DXPlay = nullptr;
    host.Close();
    ResetNetSession();
  }
  void Settle() { ::Settle([this](uint32_t t) { return view->Pass(t); }, now); }
  // A click (a move there, the button down and up at once) at the window's pixel.
  void Click(int x, int y) {
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, id, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Down, id, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Up, id, x, y));
    Settle();
  }
  void Close() {
    ASSERT_TRUE(evroute::Post(evroute::Posted::Close, id));
    Settle();
  }
  net::TDXPlay host;
  std::unique_ptr<TNetWinView> view;
  uint32_t id = 0;
  uint32_t now = 1000;
};

// The question's box stands at (40, 60) of the window; "はい" at (40, 46) within it,
// "いいえ" at (170, 46), both 70 × 22.
constexpr int kYesX = 40 + 40 + 35, kNoX = 40 + 170 + 35, kAnswerY = 60 + 46 + 11;

TEST_F(LogWindow, TheCloseQuestionIsAnsweredBothWays) {
  // Lines under the box: its buttons are on top of the log and take the clicks.
  for (int i = 0; i < 20; ++i) NetLog("<観戦者として入室しました>");
  Close();
  ASSERT_TRUE(NetWinF.ConfirmingClose);
  Click(kNoX, kAnswerY);
  EXPECT_FALSE(NetWinF.ConfirmingClose);
  EXPECT_TRUE(NetWinF.Visible);
  EXPECT_TRUE(host.Opened());

  Close();
  ASSERT_TRUE(NetWinF.ConfirmingClose);
  Click(kYesX, kAnswerY);
  EXPECT_FALSE(NetWinF.ConfirmingClose);
  EXPECT_FALSE(NetWinF.Visible);
  EXPECT_FALSE(host.Opened());
}

TEST_F(LogWindow, AShortEnterSendsTheChatLine) {
  view->FocusChat();
  Settle();
  constexpr int32_t kReturn = '\r';  // SDLK_RETURN
  // Typed, pressed and let go between two frames.
  ASSERT_TRUE(evroute::Post(evroute::Posted::Text, id, 0, "gg"));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, kReturn));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, kReturn));
  Settle();
  ASSERT_FALSE(NetWinF.List1.empty());
  EXPECT_EQ(NetWinF.List1.back(), "親: gg");
  EXPECT_EQ(NetWinF.Edit1, "");
}

// Typed into the chat line: text, then Enter pressed and let go.
void Type(uint32_t id, const char* text, bool enter) {
  constexpr int32_t kReturn = '\r';  // SDLK_RETURN
  ASSERT_TRUE(evroute::Post(evroute::Posted::Text, id, 0, text));
  if (!enter) return;
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, kReturn));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, kReturn));
}

TEST_F(LogWindow, WithoutASessionTheChatLineTakesNoText) {
  view->FocusChat();
  Settle();
  Type(id, "書きかけ", false);
  Settle();
  ASSERT_EQ(NetWinF.Edit1, "書きかけ");
  // The session ends (what its close event runs): the half-typed line goes, the game
  // gets the keyboard back (the offscreen desktop gives the window none: here the
  // chat line holds it by hand), and neither typing nor Enter brings anything back.
  NetWinF.SetChatFocus(true);
  host.Close();
  NetSessionClosed();
  EXPECT_FALSE(KeyboardTaken());
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  view->FocusChat();
  Settle();
  Type(id, "gg", false);
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  Type(id, "gg", true);
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  ASSERT_FALSE(NetWinF.List1.empty());
  EXPECT_EQ(NetWinF.List1.back(), "<通信が切れました>");
  EXPECT_TRUE(NetWinF.Visible);

  // The next session takes chat again.
  ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
  NetSessionOpened();
  view->FocusChat();
  Settle();
  Type(id, "ただいま", true);
  Settle();
  EXPECT_EQ(NetWinF.List1.back(), "親: ただいま");
}

TEST(NetViews, TheLogWindowGoesBesideTheGameWindowInsideTheScreen) {
  const gui::TRect screen{0, 0, 1920, 1040};
  const gui::TRect size{0, 0, 362, 290};
  struct Case {
    const char* what;
    gui::TRect game;
    int x, y;
  } cases[] = {
      {"right of it", {779, 275, 642, 510}, 1421, 275},
      {"left of it, no room on the right", {1500, 100, 340, 270}, 1138, 100},
      {"against the right edge, no room on either side", {100, 0, 1700, 900}, 1558, 0},
      {"moved up into the screen", {100, 900, 342, 270}, 442, 750},
      {"moved down into the screen", {100, -50, 342, 270}, 442, 0},
  };
  for (const Case& c : cases) {
    gui::TRect at = gui::BesidePlace(c.game, size, screen);
    EXPECT_EQ(at.X, c.x) << c.what;
    EXPECT_EQ(at.Y, c.y) << c.what;
    EXPECT_EQ(at.W, size.W) << c.what;
  }
}

}  // namespace
