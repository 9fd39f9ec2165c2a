// The set-up dialog on real loopback sessions: the dialog drives the main window's
// session (DXPlay) through the game's own services, while a bare session plays the
// other PC. Every wait is a poll loop with a bounded count.
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/net_setup_services.h"

#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/clock.h"
#include "platform/session.h"
#include "shell/net_events.h"
#include "state/game_state.h"

namespace {

constexpr int kMaxPolls = 4000;

class NetSetupSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    DXPlay = &local;
  }
  void TearDown() override {
    local.Close();
    PollSessionEvents();
    DXPlay = nullptr;
    ResetNetSession();
  }
  // Runs the dialog's loop, servicing the other PC too, until the dialog leaves the
  // connecting phase.
  void Connect(net::TDXPlay& other, std::vector<net::SessionEvent>& seen) {
    for (int i = 0; i < kMaxPolls && f.Phase == nsConnecting; ++i) {
      net::SessionEvent ev;
      while (other.Poll(ev)) seen.push_back(ev);
      f.Service();
      clk::SleepMs(1);
    }
  }
  // Presses OK with Shift and answers the port prompt.
  void OkWithPort(int port) {
    f.OKBtnClick(true);
    ASSERT_EQ(f.Phase, nsAskPort);
    f.PortAnswer(std::to_string(port));
  }
  net::TDXPlay local;
  QuietGameNetSetupServices services;
  TNetSetF f{services};
};

TEST_F(NetSetupSession, WatcherAsksOnlyAfterItsJoinCompleted) {
  net::TDXPlay host;
  ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
  f.FormShow();
  f.Edit2 = "見物人";
  f.RGroup1Click(2);
  f.RadioPass = false;
  f.Edit1 = "127.0.0.1";
  OkWithPort(host.BoundPort());
  ASSERT_EQ(f.Phase, nsConnecting);
  EXPECT_EQ(NetJoinAsk, jnAskWatch);

  std::vector<net::SessionEvent> seen;
  Connect(host, seen);
  ASSERT_EQ(f.ModalResult, mrOk) << f.Report;
  EXPECT_TRUE(NetSessionIsOpen());
  EXPECT_EQ(NetRole, nrSpectator);
  EXPECT_EQ(OpponentId, host.LocalPlayerId());
  EXPECT_TRUE(NetWinF.Visible);
  EXPECT_EQ(NetJoinAsk, 0);

  // The host hears the watcher enter, then its request.
  for (int i = 0; i < kMaxPolls; ++i) {
    net::SessionEvent ev;
    while (host.Poll(ev)) seen.push_back(ev);
    bool asked = std::any_of(seen.begin(), seen.end(),
                             [](const auto& e) { return e.Kind == net::SessionEventKind::Message; });
    if (asked) break;
    clk::SleepMs(1);
  }
  int added = -1, asked = -1;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].Kind == net::SessionEventKind::AddPlayer && added < 0) added = static_cast<int>(i);
    if (seen[i].Kind == net::SessionEventKind::Message && asked < 0) asked = static_cast<int>(i);
  }
  ASSERT_GE(added, 0);
  ASSERT_GT(asked, added);
  EXPECT_EQ(seen[added].Name, "見物人");
  TNetJoinMsg join;
  ASSERT_TRUE(DecodeNetJoin(seen[asked].Data, join));
  EXPECT_EQ(join.Code, jnAskWatch);
  host.Close();
}

TEST_F(NetSetupSession, JoinWithNobodyThereOffersTheManualConnection) {
  local.SetTimeouts(2000, 300);
  net::TDXPlay placeholder;  // finds a free port, then leaves it
  ASSERT_TRUE(placeholder.Open("x", net::kAnyFreePort, "127.0.0.1"));
  int port = placeholder.BoundPort();
  placeholder.Close();

  f.FormShow();
  f.RGroup1Click(1);
  f.RadioPass = false;
  f.Edit1 = "127.0.0.1";
  OkWithPort(port);
  std::vector<net::SessionEvent> seen;
  Connect(placeholder, seen);
  EXPECT_EQ(f.Phase, nsAskManual);
  EXPECT_FALSE(NetSessionIsOpen());
  EXPECT_EQ(NetJoinAsk, 0);
  f.ManualAnswer(false);
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_TRUE(f.OKBtnEnabled);
}

// The session's reason of a failed join reaches the dialog through the main window's
// handler and the game's services, once.
TEST_F(NetSetupSession, TheReasonOfAFailedJoinReachesTheDialog) {
  for (const net::JoinFailure reason : {net::JoinFailure::OtherVersion, net::JoinFailure::Other}) {
    net::SessionEvent ev;
    ev.Kind = net::SessionEventKind::JoinFailed;
    ev.Text = "why";
    ev.Reason = reason;
    DispatchSessionEvent(ev);
    TNetJoinFailure failure = services.TakeJoinFailure();
    EXPECT_EQ(failure.Text, "why");
    EXPECT_EQ(failure.OtherVersion, reason == net::JoinFailure::OtherVersion);
    EXPECT_EQ(services.TakeJoinFailure().Text, "");
  }
}

TEST_F(NetSetupSession, HostOnATakenPortIsToldAndMayTryAgain) {
  net::TDXPlay other;
  ASSERT_TRUE(other.Open("先客", net::kAnyFreePort));
  f.FormShow();
  OkWithPort(other.BoundPort());
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_EQ(f.ModalResult, mrNone);
  EXPECT_FALSE(f.Report.empty());
  EXPECT_FALSE(NetSessionIsOpen());
  other.Close();
}

}  // namespace
