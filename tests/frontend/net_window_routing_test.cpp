// The game window, the log window and the set-up dialog share SDL's one event queue
// (offscreen driver): each gets the events of its own window, closing the log window
// asks first and leaves the game alone, the modal dialog disables the game window, and
// the panel over a paused full-screen game is shown again only when it changed.
#include <gtest/gtest.h>

#include <memory>

#include "fakes/driver_startup.h"
#include "fakes/net_setup_services.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "frontend/net_views.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/input_devices.h"
#include "platform/window_events.h"
#include "state/game_state.h"

namespace {

using evroute::Posted;

constexpr int32_t kEscape = 27;         // SDLK_ESCAPE
constexpr int32_t kF4 = 0x4000003D;     // SDLK_F4
// The full-screen panel's corner in the game window, and its chat line in it.
constexpr int kPanelX = 8, kPanelY = 8;
const gui::TRect kChat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
const int kChatX = kChat.X + 20, kChatY = kChat.Y + kChat.H / 2;

int Count(const std::vector<winev::Event>& events, winev::Event::Type type, winev::Key key = winev::Key::Other) {
  int n = 0;
  for (const auto& e : events) n += e.type == type && (type == winev::Event::Type::Quit || e.key == key);
  return n;
}

class WindowRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    DriverStartUp quiet;
    std::string error;
    game = CreateDisplay(DisplayOptions{}, &error);
    if (!game) GTEST_SKIP() << "no display: " << error;
    winev::SetGameWindow(game->NativeWindow());
    log = TNetWinView::Open(&error);
    if (!log) GTEST_SKIP() << "no log window: " << error;
    log->Frame();
    gameId = evroute::WindowIdOf(game->NativeWindow());
    logId = evroute::WindowIdOf(log->Window().NativeWindow());
    winev::Poll(0);  // whatever the windows' opening left
  }
  void TearDown() override {
    log.reset();
    winev::SetGameWindow(nullptr);
    game.reset();
    SetKeyboardTaken(false);
    ResetNetSession();
  }
  std::unique_ptr<TDDDD> game;
  std::unique_ptr<TNetWinView> log;
  uint32_t gameId = 0, logId = 0;
};

TEST_F(WindowRouting, EachWindowGetsItsOwnEvents) {
  ASSERT_NE(gameId, logId);
  NetWinF.Visible = true;
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, logId, kEscape));
  ASSERT_TRUE(evroute::Post(Posted::Text, logId, 0, "あ"));
  ASSERT_TRUE(evroute::Post(Posted::Close, logId));
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));

  // The game sees its own Escape only; the log window's close asks first.
  auto events = winev::Poll(0);
  EXPECT_EQ(Count(events, winev::Event::Type::KeyDown, winev::Key::Escape), 1);
  EXPECT_EQ(Count(events, winev::Event::Type::Quit), 0);
  log->Frame();
  EXPECT_TRUE(NetWinF.ConfirmingClose);
  // While the question is up the game window takes no keys: they are the question's.
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
  EXPECT_EQ(Count(winev::Poll(0), winev::Event::Type::KeyDown, winev::Key::Escape), 0);
  NetWinF.CloseAnswer(false);
  EXPECT_TRUE(NetWinF.Visible);
  log->Frame();  // the question goes: the game window takes its input again

  // The game window's close button closes the game, not the log window.
  ASSERT_TRUE(evroute::Post(Posted::Close, gameId));
  events = winev::Poll(0);
  EXPECT_EQ(Count(events, winev::Event::Type::Quit), 1);
  log->Frame();
  EXPECT_FALSE(NetWinF.ConfirmingClose);

  // The quit request is the game's too; the log window does not ask about it.
  ASSERT_TRUE(evroute::Post(Posted::Quit, 0));
  log->Frame();
  EXPECT_FALSE(NetWinF.ConfirmingClose);
  EXPECT_EQ(Count(winev::Poll(0), winev::Event::Type::Quit), 1);
}

TEST_F(WindowRouting, WhileTheChatHasTheKeyboardTheGameGetsOnlyTheLogKey) {
  SetKeyboardTaken(true);
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kF4));
  auto events = winev::Poll(0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, winev::Key::F4);
  SetKeyboardTaken(false);
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
  EXPECT_EQ(Count(winev::Poll(0), winev::Event::Type::KeyDown, winev::Key::Escape), 1);
}

TEST_F(WindowRouting, TheLogFollowsTheFormBesideAWindowAndOverAFullScreenGame) {
  log.reset();
  {
    DriverStartUp quiet;
    TNetWinHost beside(game->NativeWindow(), false);
    beside.Service(0);  // nothing to show yet
    NetWinF.Visible = true;
    NetLog("<ホスト(1P)として参加しました>");
    beside.Service(100);
    beside.Service(110);  // too soon to draw again
    beside.LogKey();
    EXPECT_FALSE(NetWinF.Visible);
    beside.Service(200);
    EXPECT_FALSE(beside.PanelShown());
  }
  {
    DriverStartUp quiet;
    TNetWinHost over(game->NativeWindow(), true);
    game->SetPresentOverlay([&over] { over.DrawPanel(); });
    game->Present();  // hidden: nothing drawn over the picture
    EXPECT_FALSE(over.PanelShown());
    over.LogKey();
    ASSERT_TRUE(NetWinF.Visible);
    game->Present();
    over.Service(0);
    EXPECT_TRUE(over.PanelShown());
    // The game window's keys reach the panel too; the game keeps its own.
    ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
    game->Present();
    EXPECT_EQ(Count(winev::Poll(0), winev::Event::Type::KeyDown, winev::Key::Escape), 1);
    EXPECT_FALSE(KeyboardTaken());  // the offscreen desktop gives no window the keyboard
    over.LogKey();
    over.Service(0);
    EXPECT_FALSE(over.PanelShown());
    game->SetPresentOverlay({});
  }
}

TEST_F(WindowRouting, TheModalDialogDisablesTheGameWindowButNotTheQuitRequest) {
  IdleNetSetupServices services;
  TNetSetF form(services);
  form.FormShow();
  std::string error;
  std::unique_ptr<TNetSetView> dialog;
  {
    DriverStartUp quiet;
    dialog = TNetSetView::Open(form, &error);
  }
  if (!dialog) GTEST_SKIP() << "no dialog: " << error;
  dialog->Frame();
  uint32_t dialogId = evroute::WindowIdOf(dialog->Window().NativeWindow());

  // Closing the game window under the dialog is not the dialog's Cancel, and the
  // disabled game window forgets it.
  ASSERT_TRUE(evroute::Post(Posted::Close, gameId));
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
  dialog->Frame();
  EXPECT_EQ(form.Phase, nsIdle);
  EXPECT_TRUE(winev::Poll(0).empty());

  // Its own close button is Cancel.
  ASSERT_TRUE(evroute::Post(Posted::Close, dialogId));
  dialog->Frame();
  EXPECT_EQ(form.ModalResult, mrCancel);

  // The quit request cancels a dialog and still ends the game.
  TNetSetF second(services);
  second.FormShow();
  dialog.reset();
  {
    DriverStartUp quiet;
    dialog = TNetSetView::Open(second, &error);
  }
  ASSERT_TRUE(dialog) << error;
  ASSERT_TRUE(evroute::Post(Posted::Quit, 0));
  dialog->Frame();
  EXPECT_EQ(second.ModalResult, mrCancel);
  EXPECT_EQ(Count(winev::Poll(0), winev::Event::Type::Quit), 1);
}

// A full-screen game that is paused (or waits) shows no new picture: the panel over
// it is shown again with the last picture, at once for the log key, for a new line
// and for its own input, and never while nothing changed (on a software renderer
// each showing costs much). A game that shows its pictures shows the panel with them,
// never twice. What was typed for the game while the panel was hidden, or beside it,
// is not the panel's.
TEST_F(WindowRouting, APausedFullScreenGameShowsThePanelAgainOnlyForAChangeOrItsOwnInput) {
  // A window larger than the panel, as a full screen is.
  log.reset();
  winev::SetGameWindow(nullptr);
  game.reset();
  std::string error;
  DisplayOptions large;
  large.WindowMode = 2;
  {
    DriverStartUp quiet;
    game = CreateDisplay(large, &error);
  }
  ASSERT_TRUE(game) << error;
  winev::SetGameWindow(game->NativeWindow());
  gameId = evroute::WindowIdOf(game->NativeWindow());

  DriverStartUp quiet;
  TNetWinHost over(game->NativeWindow(), true);
  int32_t shown = 0, drawn = 0;  // pictures shown; panels drawn over them
  game->SetPresentOverlay(
      [&] {
        ++drawn;
        over.DrawPanel();
      },
      [&] {
        ++shown;
        return over.PanelDue();
      });
  NetWinF.InSession = true;
  NetWinF.Visible = true;
  game->Present();  // the game's last picture before the pause, with the panel
  ASSERT_EQ(drawn, 1);

  uint32_t now = 1000;
  // The pump between passes of the paused game; true when it showed the picture again.
  auto between = [&](uint32_t t) {
    over.Service(t);
    winev::Poll(0);
    if (!over.PanelFrameDue(t)) return false;
    game->PresentAgain();
    return true;
  };
  // The frames a change leaves to settle, then nothing for a while.
  auto idle = [&] {
    for (int i = 0; i < 12; ++i) between(now += 50);
    const int32_t before = shown;
    for (int i = 0; i < 20; ++i) between(now += 50);
    return shown == before;
  };
  EXPECT_FALSE(between(now));  // the game's own picture carried it
  EXPECT_TRUE(idle());

  NetLog("見物人: こんにちは");
  int32_t drawnBefore = drawn;
  EXPECT_TRUE(between(now += 10));
  EXPECT_EQ(drawn, drawnBefore + 1);
  NetLog("見物人: よろしく");
  EXPECT_FALSE(between(now += 10));  // at most about 30 frames a second
  EXPECT_TRUE(between(now += 30));
  EXPECT_TRUE(idle());

  // The mouse over the picture beside the panel is the game's; over the panel, its.
  ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, gameId, 600, 400));
  EXPECT_FALSE(between(now += 50));
  ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, gameId, 100, 100));
  EXPECT_TRUE(between(now += 50));
  EXPECT_TRUE(idle());

  // The log key hides it at once, and shows it at once, leaving the keyboard with the
  // game: what is typed then is the game's. A click on the chat line gives it the
  // keyboard, and what is typed there is shown.
  over.LogKey();
  drawnBefore = drawn;
  EXPECT_TRUE(between(now += 10));
  EXPECT_FALSE(over.PanelShown());
  over.LogKey();
  EXPECT_TRUE(between(now += 1));
  EXPECT_EQ(drawn, drawnBefore + 1);
  EXPECT_TRUE(idle());
  auto type = [this](int32_t key, const char* text) {
    ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, key));
    ASSERT_TRUE(evroute::Post(Posted::Text, gameId, 0, text));
    ASSERT_TRUE(evroute::Post(Posted::KeyUp, gameId, key));
  };
  auto click = [&](int x, int y) {
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, gameId, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Down, gameId, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Up, gameId, x, y));
  };
  type('p', "p");
  EXPECT_FALSE(between(now += 50));
  EXPECT_EQ(NetWinF.Edit1, "");
  click(kPanelX + kChatX, kPanelY + kChatY);
  EXPECT_TRUE(idle());
  type('a', "a");
  EXPECT_TRUE(between(now += 50));
  EXPECT_TRUE(idle());
  EXPECT_EQ(NetWinF.Edit1, "a");
  // Keys typed while the chat line has not the keyboard (a click on the log took it)
  // are the game's: nothing is drawn for them, nor do they reach the chat line
  // clicked after.
  click(kPanelX + 50, kPanelY + 50);
  EXPECT_TRUE(idle());
  type('q', "q");
  EXPECT_FALSE(between(now += 50));
  click(kPanelX + kChatX, kPanelY + kChatY);
  EXPECT_TRUE(idle());
  type('b', "b");
  EXPECT_TRUE(idle());
  EXPECT_EQ(NetWinF.Edit1, "ab");

  // Hidden while the chat line had the keyboard: keys typed for the game meanwhile
  // draw nothing and stay the game's.
  over.LogKey();
  EXPECT_TRUE(between(now += 10));
  drawnBefore = drawn;
  type('z', "z");
  EXPECT_TRUE(idle());
  EXPECT_EQ(drawn, drawnBefore);
  over.LogKey();
  EXPECT_TRUE(between(now += 10));
  EXPECT_TRUE(idle());
  EXPECT_EQ(NetWinF.Edit1, "ab");

  // Passes that show pictures again: the panel goes with each, never a second time.
  NetLog("見物人: がんばれ");
  game->Present();
  EXPECT_FALSE(between(now += 50));
  game->Present();
  over.LogKey();
  EXPECT_FALSE(between(now += 50));
  game->Present();
  EXPECT_FALSE(over.PanelShown());
  EXPECT_TRUE(idle());
  game->SetPresentOverlay({});
}

}  // namespace
