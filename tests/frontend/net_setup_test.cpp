#include "frontend/net_setup.h"

#include <gtest/gtest.h>

#include <functional>

#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/spin_edit.h"
#include "platform/input_devices.h"
#include "state/game_state.h"

namespace {

// The session, the settings file and the clock as the dialog sees them.
class FakeServices final : public TNetSetupServices {
 public:
  int32_t randomPick = 1;
  std::optional<std::string> saved;
  std::vector<std::string> savedNames;
  std::vector<std::string> providers{"TCP/IP"};
  bool localAddressOk = true;
  bool openOk = true;
  bool joinStarts = true;
  std::vector<std::string> joins;  // "address:port name"
  int32_t openedPort = -1;
  bool open = false;
  bool joining = false;
  int closes = 0;
  int polls = 0;
  // What the session does at the poll with this number (1-based): open, fail.
  int openAtPoll = 0;
  int failAtPoll = 0;
  uint8_t askAtOpen = 0xFF;  // NetJoinAsk when the open event was handed out
  bool otherVersion = false;  // the join that fails is refused for the version
  TNetJoinFailure failure;
  uint32_t now = 1000;
  std::vector<std::string> messages;
  // The pointer ("hourglass", "arrow") and the messages, in the order they came.
  std::vector<std::string> shown;

  int32_t RandomHandle(int32_t n) override {
    EXPECT_EQ(n, 22);
    return randomPick;
  }
  std::optional<std::string> SavedName() override { return saved; }
  void SaveName(std::string_view name) override { savedNames.emplace_back(name); }
  std::vector<std::string> Providers() override { return providers; }
  bool GetLocalAddress() override { return localAddressOk; }
  bool OpenSession(std::string_view, int32_t port) override {
    openedPort = port;
    open = openOk;
    return openOk;
  }
  bool JoinSession(std::string_view address, int32_t port, std::string_view name) override {
    joins.push_back(std::string(address) + ":" + std::to_string(port) + " " + std::string(name));
    joining = joinStarts;
    return joinStarts;
  }
  void CloseSession() override {
    ++closes;
    open = joining = false;
  }
  bool SessionOpen() override { return open; }
  bool SessionJoining() override { return joining; }
  void PollSession() override {
    ++polls;
    if (joining && polls == openAtPoll) {
      joining = false;
      open = true;
      askAtOpen = NetJoinAsk;
    }
    if (joining && polls == failAtPoll) {
      joining = false;
      failure = {otherVersion ? "another version" : "no answer", otherVersion};
    }
  }
  TNetJoinFailure TakeJoinFailure() override { return std::exchange(failure, TNetJoinFailure()); }
  uint32_t NowMs() override { return now; }
  void ShowMessage(std::string_view text) override {
    messages.emplace_back(text);
    shown.emplace_back(text);
  }
  void ShowBusyCursor(bool busy) override { shown.emplace_back(busy ? "hourglass" : "arrow"); }
};

class NetSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
  }
  void TearDown() override { ResetNetSession(); }
  // Shows the form, picks a joining role and presses OK with the password of 192.168.0.1.
  void JoinAs(int item) {
    f.FormShow();
    f.RGroup1Click(item);
    f.Edit1 = "MAKIAAAB";
    f.OKBtnClick(false);
  }
  FakeServices s;
  TNetSetF f{s};
};

TEST_F(NetSetup, HandleFromTheBuiltInListUnlessOneWasSaved) {
  s.randomPick = 4;
  f.FormShow();
  EXPECT_EQ(f.Edit2, "ハレンチカイザー");
  EXPECT_EQ(f.CBox1, 0);
  EXPECT_TRUE(f.GBox1Visible);

  s.saved = "";  // an empty saved handle keeps the random one
  f.FormShow();
  EXPECT_EQ(f.Edit2, "ハレンチカイザー");

  s.saved = "きりん";
  f.FormShow();
  EXPECT_EQ(f.Edit2, "きりん");
}

TEST_F(NetSetup, OnlyTheHostSeesTheConnectionSettings) {
  f.FormShow();
  f.RGroup1Click(1);
  EXPECT_FALSE(f.GBox1Visible);
  f.RGroup1Click(2);
  EXPECT_FALSE(f.GBox1Visible);
  f.RGroup1Click(0);
  EXPECT_TRUE(f.GBox1Visible);
}

TEST_F(NetSetup, HostOpensTheSessionWithThePrecisionAndSavesTheHandle) {
  f.FormShow();
  f.Edit2 = "ホスト";
  f.CBox1 = 1;
  f.OKBtnClick(false);
  EXPECT_EQ(s.savedNames, std::vector<std::string>{"ホスト"});
  EXPECT_EQ(s.openedPort, 0);
  EXPECT_EQ(NetRole, nrHost);
  EXPECT_EQ(NetLowPrecision, 1);
  EXPECT_EQ(f.Phase, nsClosed);
  EXPECT_EQ(f.ModalResult, mrOk);
  EXPECT_TRUE(f.StBar1.empty());
}

TEST_F(NetSetup, HostThatCannotOpenIsToldAndTheDialogStaysOpen) {
  s.openOk = false;
  f.FormShow();
  f.OKBtnClick(false);
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_EQ(f.ModalResult, mrNone);
  EXPECT_TRUE(f.OKBtnEnabled);
  EXPECT_FALSE(f.Report.empty());
  // A second try that works clears the report.
  s.openOk = true;
  f.OKBtnClick(false);
  EXPECT_EQ(f.ModalResult, mrOk);
  EXPECT_TRUE(f.Report.empty());
}

TEST_F(NetSetup, NoProviderOrNoTcpStopsWithItsMessage) {
  struct Case {
    std::vector<std::string> providers;
    const char* message;
  } cases[] = {{{}, "お使いのPCとの相性が合わないようです･･･"},
               {{"IPX", "Modem"}, "このPCではTCP/IP接続ができないようです･･･"}};
  for (const Case& c : cases) {
    s.providers = c.providers;
    s.messages.clear();
    f.FormShow();
    f.OKBtnClick(false);
    EXPECT_EQ(s.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(f.Phase, nsIdle);
    EXPECT_TRUE(f.OKBtnEnabled);
    EXPECT_EQ(s.openedPort, -1);
  }
}

TEST_F(NetSetup, MissingLocalAddressIsReportedAndTheSessionStillOpens) {
  s.localAddressOk = false;
  f.FormShow();
  f.OKBtnClick(false);
  EXPECT_EQ(s.messages, std::vector<std::string>{"ホストからのIP取得に失敗しました"});
  EXPECT_EQ(f.ModalResult, mrOk);
}

// Anything but a port number is read as 0, the default port.
TEST_F(NetSetup, PortRule) {
  struct Case {
    const char* text;
    int32_t port;
  } cases[] = {{"0", 0},     {"47624", 47624}, {"65535", 65535}, {" 80 ", 80},
               {"65536", 0}, {"-1", 0},        {"abc", 0},       {"", 0},
               {"12a", 0},   {"999999", 0},    {"4294967376", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParsePortAnswer(c.text), c.port) << c.text;
}

// With Shift the prompt asks for the port once: whatever is typed, the host opens (on
// the default port when it is no port number); cancelling it takes the default port.
TEST_F(NetSetup, ShiftAsksForThePortOnce) {
  struct Case {
    std::optional<std::string_view> answer;
    int32_t port;
  } cases[] = {{"5000", 5000}, {"abc", 0}, {"70000", 0}, {std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(cancelled)"));
    s.openedPort = -1;
    TNetSetF d{s};
    d.FormShow();
    d.OKBtnClick(true);
    ASSERT_EQ(d.Phase, nsAskPort);
    EXPECT_EQ(s.openedPort, -1);
    d.PortAnswer(c.answer);
    EXPECT_EQ(s.openedPort, c.port);
    EXPECT_EQ(d.ModalResult, mrOk);
    EXPECT_EQ(d.Report, "");
  }
}

TEST_F(NetSetup, JoinWaitsForTheOpenEventBeforeTheRequestIsSent) {
  struct Case {
    int item;
    bool password;
    const char* path;
    const char* address;
    uint8_t ask;
  } cases[] = {{1, true, "MAKIAAAB", "192.168.0.1:0 客", jnAskPlay},
               {2, true, "HPAAAAAB", "127.0.0.1:0 客", jnAskWatch},
               {2, false, "example.org", "example.org:0 客", jnAskWatch}};
  for (const Case& c : cases) {
    FakeServices svc;
    svc.openAtPoll = 3;
    TNetSetF d{svc};
    d.FormShow();
    d.RGroup1Click(c.item);
    d.Edit2 = "客";
    d.RadioPass = c.password;
    d.Edit1 = c.path;
    d.OKBtnClick(false);
    EXPECT_EQ(NetRole, nrSpectator);  // the host decides who plays
    ASSERT_EQ(svc.joins, std::vector<std::string>{c.address});
    EXPECT_EQ(d.Phase, nsConnecting);
    EXPECT_FALSE(d.OKBtnEnabled);
    d.Service();
    d.Service();
    EXPECT_EQ(d.Phase, nsConnecting);
    d.Service();
    EXPECT_EQ(svc.askAtOpen, c.ask);  // the open event sends it
    EXPECT_EQ(d.ModalResult, mrOk);
    EXPECT_TRUE(d.OKBtnEnabled);
  }
}

TEST_F(NetSetup, FailedJoinOffersTheManualConnection) {
  s.failAtPoll = 2;
  JoinAs(1);
  f.Service();
  f.Service();
  ASSERT_EQ(f.Phase, nsAskManual);
  EXPECT_EQ(f.Report, "接続できませんでした");  // in the dialog's words, not the session's
  EXPECT_EQ(NetJoinAsk, 0);

  // No: nothing connected, the dialog stays for another try.
  f.ManualAnswer(false);
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_TRUE(f.OKBtnEnabled);
  EXPECT_EQ(f.ModalResult, mrNone);

  // Yes: the manual form, which wants an address, reads its port as the prompt does
  // and joins; its failure asks nothing more.
  auto toManualForm = [&] {
    s.polls = 0;
    f.OKBtnClick(false);
    f.Service();
    f.Service();
    f.ManualAnswer(true);
  };
  toManualForm();
  ASSERT_EQ(f.Phase, nsManual);
  EXPECT_EQ(f.ManualAddress, "192.168.0.1");
  f.ManualAddress.clear();
  f.ManualConnect();
  EXPECT_EQ(f.Phase, nsManual);
  EXPECT_EQ(f.ManualReport, "接続先のアドレスを入力してください");
  // The form's own report is the connection's; the form's line goes with the form.
  f.ManualCancel();
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_EQ(f.ManualReport, "");
  EXPECT_EQ(f.Report, "接続できませんでした");
  toManualForm();
  ASSERT_EQ(f.Phase, nsManual);
  EXPECT_EQ(f.ManualReport, "");
  struct Case {
    const char* port;
    const char* join;
  } cases[] = {{"5000", "10.0.0.2:5000 "}, {"x", "10.0.0.2:0 "}};
  for (const Case& c : cases) {
    if (f.Phase != nsManual) {  // the first failure left the form: back to it
      toManualForm();
      ASSERT_EQ(f.Phase, nsManual);
    }
    f.ManualAddress = "10.0.0.2";
    f.ManualPort = c.port;
    s.polls = 0;
    s.failAtPoll = 1;
    f.ManualConnect();
    EXPECT_EQ(s.joins.back(), c.join + f.Edit2);
    f.Service();
    EXPECT_EQ(f.Phase, nsIdle);
    EXPECT_EQ(f.Report, "接続できませんでした");
    EXPECT_EQ(f.ModalResult, mrNone);
    s.polls = 0;
    s.failAtPoll = 2;
  }
}

// With kana input on, the input method types a digit key as its full-width form and the
// period key as "。" (its half-width kana input as "｡", its wide Latin input as "．"):
// the port prompt, the connection path and the manual form read them as the digits and
// dots they stand for; a text that is no number still takes the default port.
TEST_F(NetSetup, WhatAnInputMethodTypesForDigitsDotsAndLettersIsReadAsThem) {
  struct Case {
    int item;          // the role: 0 hosts, 2 watches
    bool password;     // the path is read as a password
    const char* path;  // the connection path (joiners)
    const char* port;  // the port prompt's answer
    const char* manualAddress;  // typed in the manual form after the join failed (null: none)
    const char* manualPort;
    const char* done;  // "open <port>" or the join "address:port"
  } cases[] = {
      {0, true, "", "４７７３１", nullptr, nullptr, "open 47731"},
      {0, true, "", "　８０　", nullptr, nullptr, "open 80"},
      {0, true, "", "ａｂｃ", nullptr, nullptr, "open 0"},
      {0, true, "", "７００００", nullptr, nullptr, "open 0"},
      {2, false, "１２７。０。０。１", "５０００", nullptr, nullptr, "127.0.0.1:5000"},
      {2, false, "１０．０．０．２", "0", nullptr, nullptr, "10.0.0.2:0"},
      {2, false, "192｡168｡0｡1", "0", nullptr, nullptr, "192.168.0.1:0"},
      {2, true, "ＭＡＫＩＡＡＡＢ", "0", nullptr, nullptr, "192.168.0.1:0"},
      {2, true, "MAKIAAAB", "0", "１２７。０。０。１", "４７７３１", "127.0.0.1:47731"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.port + " " + (c.manualAddress ? c.manualAddress : ""));
    FakeServices svc;
    svc.failAtPoll = c.manualAddress ? 1 : 0;
    TNetSetF d{svc};
    d.FormShow();
    d.Edit2 = "客";
    d.RGroup1Click(c.item);
    d.RadioPass = c.password;
    d.Edit1 = c.path;
    d.OKBtnClick(true);
    ASSERT_EQ(d.Phase, nsAskPort);
    d.PortAnswer(std::string_view(c.port));
    if (c.manualAddress) {
      d.Service();
      ASSERT_EQ(d.Phase, nsAskManual);
      d.ManualAnswer(true);
      d.ManualAddress = c.manualAddress;
      d.ManualPort = c.manualPort;
      d.ManualConnect();
    }
    const std::string done = c.item == 0 ? "open " + std::to_string(svc.openedPort)
                                         : svc.joins.empty() ? "(no join)" : svc.joins.back();
    EXPECT_EQ(done, c.item == 0 ? std::string(c.done) : std::string(c.done) + " 客");
  }
}

TEST_F(NetSetup, JoinGivesUpAfterTheWaitAndShortPasswordsFailAtOnce) {
  JoinAs(2);
  s.now += kNetJoinWaitMs;
  f.Service();
  EXPECT_EQ(f.Phase, nsConnecting);
  s.now += 1;
  f.Service();
  EXPECT_EQ(f.Phase, nsAskManual);
  EXPECT_EQ(s.closes, 1);  // the join in progress is abandoned
  f.ManualAnswer(false);

  // Seven letters decode to no address: no join is even tried.
  f.Edit1 = "MAKIAAA";
  s.joins.clear();
  f.OKBtnClick(false);
  EXPECT_TRUE(s.joins.empty());
  EXPECT_EQ(f.Phase, nsAskManual);
}

TEST_F(NetSetup, CancelAbandonsAJoinInProgress) {
  JoinAs(1);
  f.CanBtnClick();
  EXPECT_EQ(s.closes, 1);
  EXPECT_EQ(NetJoinAsk, 0);
  EXPECT_EQ(f.ModalResult, mrCancel);
}

constexpr const char* kOtherVersionText = "相手のPCはゲームのバージョンが違うようです･･･";

// A host that answered in another version: no manual connection can do better, so the
// dialog says why at once, asks nothing and waits for another try; after a manual join
// as well.
TEST_F(NetSetup, AJoinRefusedForTheVersionSaysSoAndAsksNothing) {
  s.failAtPoll = 1;
  s.otherVersion = true;
  JoinAs(1);
  f.Service();
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_EQ(s.messages, std::vector<std::string>{kOtherVersionText});
  EXPECT_EQ(f.Report, kOtherVersionText);
  EXPECT_TRUE(f.OKBtnEnabled);
  EXPECT_EQ(f.ModalResult, mrNone);
  EXPECT_EQ(NetJoinAsk, 0);

  // Another failure asks; the manual join then meets the other version.
  s.otherVersion = false;
  s.polls = 0;
  f.OKBtnClick(false);
  f.Service();
  ASSERT_EQ(f.Phase, nsAskManual);
  f.ManualAnswer(true);
  s.messages.clear();
  s.polls = 0;
  s.otherVersion = true;
  f.ManualConnect();
  f.Service();
  EXPECT_EQ(f.Phase, nsIdle);
  EXPECT_EQ(s.messages, std::vector<std::string>{kOtherVersionText});
  EXPECT_EQ(f.Report, kOtherVersionText);
}

// Where the dialog stands, among what the fake was shown.
void Mark(FakeServices& s, const TNetSetF& d) {
  constexpr const char* kPhases[] = {"form", "port prompt", "connecting", "question", "manual form", "closed"};
  s.shown.emplace_back(kPhases[d.Phase]);
}

// From OK until the attempt ends the pointer is the hourglass, over the messages, the
// prompt and the question too; the arrow comes back however the attempt ends, and
// when the dialog goes in the middle of one.
TEST_F(NetSetup, TheHourglassLastsFromOkToTheEndOfTheAttempt) {
  using Play = std::function<void(FakeServices&, TNetSetF&)>;
  auto joiner = [](TNetSetF& d) {
    d.RGroup1Click(1);
    d.Edit1 = "MAKIAAAB";
  };
  auto failedJoin = [joiner](FakeServices& s, TNetSetF& d) {
    joiner(d);
    s.failAtPoll = 1;
    d.OKBtnClick(false);
    d.Service();
    Mark(s, d);
  };
  struct Case {
    const char* what;
    Play play;
    std::vector<std::string> shown;
  } cases[] = {
      {"no provider",
       [](FakeServices& s, TNetSetF& d) {
         s.providers.clear();
         d.OKBtnClick(false);
       },
       {"hourglass", "お使いのPCとの相性が合わないようです･･･", "arrow"}},
      {"no TCP/IP",
       [](FakeServices& s, TNetSetF& d) {
         s.providers = {"IPX"};
         d.OKBtnClick(false);
       },
       {"hourglass", "このPCではTCP/IP接続ができないようです･･･", "arrow"}},
      {"no local address, then the host opens",
       [](FakeServices& s, TNetSetF& d) {
         s.localAddressOk = false;
         d.OKBtnClick(false);
         Mark(s, d);
       },
       {"hourglass", "ホストからのIP取得に失敗しました", "arrow", "closed"}},
      {"the host cannot open",
       [](FakeServices& s, TNetSetF& d) {
         s.openOk = false;
         d.OKBtnClick(false);
       },
       {"hourglass", "arrow"}},
      {"the port prompt, cancelled",
       [](FakeServices& s, TNetSetF& d) {
         d.OKBtnClick(true);
         Mark(s, d);
         d.PortAnswer(std::nullopt);
       },
       {"hourglass", "port prompt", "arrow"}},
      {"a join that opens",
       [joiner](FakeServices& s, TNetSetF& d) {
         joiner(d);
         s.openAtPoll = 1;
         d.OKBtnClick(false);
         Mark(s, d);
         d.Service();
       },
       {"hourglass", "connecting", "arrow"}},
      {"a join refused for the version",
       [joiner](FakeServices& s, TNetSetF& d) {
         joiner(d);
         s.failAtPoll = 1;
         s.otherVersion = true;
         d.OKBtnClick(false);
         d.Service();
       },
       {"hourglass", kOtherVersionText, "arrow"}},
      {"a failed join, the question declined",
       [failedJoin](FakeServices& s, TNetSetF& d) {
         failedJoin(s, d);
         d.ManualAnswer(false);
       },
       {"hourglass", "question", "arrow"}},
      {"a failed join, the manual form cancelled",
       [failedJoin](FakeServices& s, TNetSetF& d) {
         failedJoin(s, d);
         d.ManualAnswer(true);
         Mark(s, d);
         d.ManualCancel();
       },
       {"hourglass", "question", "manual form", "arrow"}},
      {"Cancel while joining",
       [joiner](FakeServices&, TNetSetF& d) {
         joiner(d);
         d.OKBtnClick(false);
         d.CanBtnClick();
       },
       {"hourglass", "arrow"}},
      {"the dialog goes while it asks", failedJoin, {"hourglass", "question", "arrow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeServices svc;
    {
      TNetSetF d{svc};
      d.FormShow();
      c.play(svc, d);
    }
    EXPECT_EQ(svc.shown, c.shown);
  }
}

TEST(NetToggle, PasswordAndAddressBothWays) {
  struct Case {
    const char* before;
    const char* after;  // nullptr: unchanged
    const char* label;
  } cases[] = {
      {"MAKIAAAB", "192.168.0.1", "IPアドレス"},
      {"192.168.0.1", "MAKIAAAB", "接続パスワード"},
      {"AAAAAAAA", "0.0.0.0", "IPアドレス"},
      {"PPPPPPPP", "255.255.255.255", "IPアドレス"},
      {"10.100.200.300", "AKGEMICM", "接続パスワード"},  // 300 is taken modulo 256: 44
      {"1.2.3.4", nullptr, nullptr},                      // too short to convert
      {"192.168..1", nullptr, nullptr},
      {"192.168..1000", nullptr, nullptr},                // two dots in a row
      {"1.2.3.4.5.6.7", nullptr, nullptr},                // a fifth number
      {"192.168.1", nullptr, nullptr},
      {"192.168.100.", nullptr, nullptr},                 // no last number
      {"99999999999.1.2.3", nullptr, nullptr},            // beyond 32 bits
      {"abcdefghijkl", nullptr, nullptr},
      {"IPｱﾄﾞﾚｽの取得に失敗", nullptr, nullptr},
      {"ああああああああ", nullptr, nullptr},             // eight characters, not letters
      {"MAKIAAA", nullptr, nullptr},
      {"10.1.2.3", nullptr, nullptr},                     // eight characters, but an address
  };
  for (const Case& c : cases) {
    std::string edit = c.before;
    std::string label = "?";
    bool changed = ToggleIpPassword(edit, label);
    EXPECT_EQ(changed, c.after != nullptr) << c.before;
    EXPECT_EQ(edit, c.after ? c.after : c.before) << c.before;
    EXPECT_EQ(label, c.label ? c.label : "?") << c.before;
  }
}

TEST(SpinEdit, WheelAndShiftSteps) {
  TSpEdit e;
  e.MinValue = 7;
  e.MaxValue = 100;
  e.SetValue(10);
  int changes = 0;
  e.OnChange = [&] { ++changes; };
  EXPECT_EQ(e.Increment2(), 10u);
  e.DoMouseWheel(120);
  EXPECT_EQ(e.Value(), 20);
  e.DoMouseWheel(-120);
  e.DoMouseWheel(-120);
  EXPECT_EQ(e.Value(), 7);  // kept within the range
  e.KeyDown(kSpinKeyUp, 0);
  EXPECT_EQ(e.Value(), 8);
  e.KeyDown(kSpinKeyUp, kShiftMask);
  EXPECT_EQ(e.Value(), 18);
  e.KeyDown(kSpinKeyUp, kShiftMask | kCtrlMask);  // not exactly Shift: the usual step
  EXPECT_EQ(e.Value(), 19);
  e.KeyDown(kSpinKeyDown, kShiftMask);
  EXPECT_EQ(e.Value(), 9);
  e.KeyDown(kSpinKeyDown, 0);  // the usual step came back after the Shift press
  EXPECT_EQ(e.Value(), 8);
  e.SetIncrement2(25);
  e.DoMouseWheel(1);
  EXPECT_EQ(e.Value(), 33);
  EXPECT_EQ(changes, 9);
  e.ReadOnly = true;
  e.DoMouseWheel(1);
  e.KeyDown(kSpinKeyUp, 0);
  EXPECT_EQ(e.Value(), 33);
}

class NetWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
  }
  void TearDown() override { ResetNetSession(); }
};

TEST_F(NetWindow, ShowsThePasswordOrTheFailureText) {
  LocalAddress = {10, 1, 2, 3};
  NetWinF.FormShow();
  EXPECT_EQ(NetWinF.EditIP, "AKABACAD");
  NetWinF.IPPassBtnClick();
  EXPECT_EQ(NetWinF.EditIP, "10.1.2.3");  // too short to go back
  EXPECT_EQ(NetWinF.Label1, "IPアドレス");
  NetWinF.IPPassBtnClick();
  EXPECT_EQ(NetWinF.EditIP, "10.1.2.3");

  LocalAddress = {192, 168, 1, 20};
  NetWinF.FormShow();
  EXPECT_EQ(NetWinF.EditIP, "IPｱﾄﾞﾚｽの取得に失敗");
  NetWinF.IPPassBtnClick();
  EXPECT_EQ(NetWinF.EditIP, "IPｱﾄﾞﾚｽの取得に失敗");
  EXPECT_EQ(NetWinF.Label1, "接続パスワード");
}

TEST_F(NetWindow, ChatCloseLagAndKeyboard) {
  // Without a session nothing is sent; an empty line is not even tried.
  NetWinF.Button1Click();
  EXPECT_TRUE(NetWinF.List1.empty());
  NetWinF.Edit1 = "やあ";
  NetWinF.Button1Click();
  EXPECT_TRUE(NetWinF.Edit1.empty());

  NetWinF.Visible = true;
  EXPECT_FALSE(NetWinF.FormCloseQuery());
  EXPECT_TRUE(NetWinF.ConfirmingClose);
  NetWinF.CloseAnswer(false);
  EXPECT_TRUE(NetWinF.Visible);
  NetWinF.FormCloseQuery();
  NetWinF.CloseAnswer(true);
  EXPECT_FALSE(NetWinF.Visible);

  EXPECT_EQ(NetWinF.SpEdit1.Value(), 10);
  EXPECT_FALSE(NetWinF.LagControlsVisible);
  NetWinF.SpEdit1.DoMouseWheel(1);
  NetWinF.SpEdit1Change();
  EXPECT_EQ(NetLagLimit, 20);
  NetWinF.SpEdit1.DoMouseWheel(-1);
  NetWinF.SpEdit1Change();
  EXPECT_EQ(NetLagLimit, 10);

  NetWinF.SetChatFocus(true);
  EXPECT_TRUE(KeyboardTaken());
  NetWinF.SetChatFocus(false);
  EXPECT_FALSE(KeyboardTaken());
}

}  // namespace
