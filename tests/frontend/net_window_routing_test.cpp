// The game window, the log window and the set-up dialog share SDL's one event queue
// (offscreen driver): each gets the events of its own window, closing the log window
// asks first and leaves the game alone, and the modal dialog disables the game window.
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
  NetWinF.CloseAnswer(false);
  EXPECT_TRUE(NetWinF.Visible);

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

}  // namespace
