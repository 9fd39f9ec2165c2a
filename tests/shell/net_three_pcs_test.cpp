// Network play between three processes of this test program on loopback: a host, an
// opponent and a spectator, each the whole game (main window, frame loop, title
// menus, character select, battles) over a silent picture. They host and join
// through the set-up dialog's handlers, chat in Japanese both ways, pick Tchain and
// Tkanna, and fight whole matches; every battle frame's state hash is written down,
// and the parent test compares them. The spectator joins in each room state (no
// opponent yet, fighters being chosen, a battle running); at the end the opponent
// leaves. Two PCs play alone in two more cases: a host whose settings file was edited
// by hand, and a host and opponent with the tests' lossy relay (run by the parent)
// between them. Every wait is bounded; a child that runs out of time fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/state_hash.h"
#include "fakes/fake_music_player.h"
#include "fakes/fake_texture_device.h"
#include "fakes/game_sandbox.h"
#include "fakes/lossy_relay.h"
#include "fakes/menu_rig.h"
#include "fakes/net_setup_services.h"
#include "fakes/scripted_devices.h"
#include "fakes/temp_dir.h"
#include "frontend/net_input_hooks.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "frontend/settings_file.h"
#include "frontend/topd.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/session.h"
#include "platform/sound.h"
#include "shell/bgms.h"
#include "shell/game_factory.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "shell/net_events.h"
#include "shell/picture_links.h"
#include "state/game_state.h"
#include "state/settings.h"

extern char** environ;

namespace {

// How long a child may take for the whole play, and the parent for all of them.
constexpr auto kChildTime = std::chrono::seconds(240);
constexpr auto kParentTime = std::chrono::seconds(270);

const char* kChatOpponent = "よろしくお願いします！";
const char* kChatHost = "こちらこそ、手加減なしで。";

bool WriteText(const std::string& path, const std::string& text) {
  return files::WriteFileAtomic(path, text.data(), text.size());
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// How far behind the host the joiners are, shared between the three processes.
//
// The game paces every PC at sixty frames a second, so a joiner's queue of the host's
// frames stays short. Here frames pass as fast as each process runs, and on a busy
// machine the host could run so far ahead that a joiner's queue passes its limit of
// twenty seconds. So the host holds back while a joiner may have more than kMaxLead
// of its frames still to play: those in its queue when it last looked, and those the
// host has run since.

constexpr int64_t kMaxLead = 60;

struct JoinerSlot {
  std::atomic<int64_t> Queue;   // frames queued, 0 when it plays nothing of the host's
  std::atomic<int64_t> Passes;  // passes of its loop so far
};
struct ProgressBoard {
  JoinerSlot Opponent, Spectator;
};
static_assert(std::atomic<int64_t>::is_always_lock_free);

// The board lives in a file of the test's folder, mapped by every process.
ProgressBoard* MapProgressBoard(const std::string& folder) {
  std::string path = folder + "/progress";
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) return nullptr;
  void* p = MAP_FAILED;
  if (ftruncate(fd, sizeof(ProgressBoard)) == 0)
    p = mmap(nullptr, sizeof(ProgressBoard), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<ProgressBoard*>(p);
}

// The host's view of one joiner.
struct JoinerWatch {
  const JoinerSlot* Slot = nullptr;
  int64_t SeenPasses = -1;
  int64_t RunSince = 0;  // frames the host ran since the joiner's last pass

  void HostRanFrame() { ++RunSince; }
  bool TooFarBehind() {
    int64_t passes = Slot->Passes.load();
    if (passes != SeenPasses) {
      SeenPasses = passes;
      RunSince = 0;
    }
    int64_t queue = Slot->Queue.load();
    return queue > 0 && queue + RunSince > kMaxLead;
  }
};

// ---------------------------------------------------------------------------
// One PC: the whole game over a picture that draws nothing.

class NullBackend final : public IRenderBackend {
 public:
  void DrawQuads(std::span<const TRenderQuad>, bool) override {}
  void FrameEnded() override {}
};

class NullDisplay final : public IGameDisplay, public ITextCanvas {
 public:
  void SetMode(int32_t, bool, bool) override {}
  void Clear() override {}
  void Present() override {}
  bool SaveBitmap(const std::string&) override { return true; }
  ITextCanvas* OpenCanvas() override { return this; }
  void CloseCanvas() override {}
  void TextOut(int32_t, int32_t, int32_t, bool, uint32_t, std::string_view) override {}
};

// Frames pass as fast as the network lets them; a sleep still sleeps.
class FastClock final : public IFrameClock {
 public:
  uint32_t NowMs() override { return now_ += 16; }
  void SleepMs(uint32_t ms) override { clk::SleepMs(ms); }

 private:
  uint32_t now_ = 1000;
};

// One battle as this PC ran it.
struct BattleRecord {
  std::string Header;             // seed counter, fighters, versions, stage
  std::vector<uint64_t> Hashes;   // one per battle frame
  std::pair<int32_t, int32_t> Wins;  // round wins at the last frame
};

class HashingBattle final : public IBattleManager {
 public:
  HashingBattle(std::unique_ptr<IBattleManager> inner, BattleRecord& record)
      : inner_(std::move(inner)), record_(record) {}
  void Step() override {
    // The match length is set once the battle object exists.
    if (record_.Hashes.empty()) record_.Header += ' ' + std::to_string(RoundsToWinMatch);
    inner_->Step();
    record_.Hashes.push_back(BattleStateHash());
    record_.Wins = {PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins};
  }
  void SetHP(int32_t player, int32_t hp) override { inner_->SetHP(player, hp); }

 private:
  std::unique_ptr<IBattleManager> inner_;
  BattleRecord& record_;
};

// The title object, as the test looks into it.
class SeenTitle final : public ITitleMenus {
 public:
  SeenTitle(std::unique_ptr<TopD> t, TopD*& seen) : t_(std::move(t)), seen_(seen) { seen_ = t_.get(); }
  ~SeenTitle() override {
    if (seen_ == t_.get()) seen_ = nullptr;
  }
  void Update() override { t_->Update(); }
  void EnterTitle() override { t_->EnterTitle(); }
  bool OpeningPlayed() const override { return t_->OpeningPlayed(); }

 private:
  std::unique_ptr<TopD> t_;
  TopD*& seen_;
};

class HashingFactory final : public TGameFactory {
 public:
  std::list<BattleRecord> Battles;
  TopD* Title = nullptr;
  std::unique_ptr<ITitleMenus> CreateTitle() override {
    return std::make_unique<SeenTitle>(TopD::CreateTitle(), Title);
  }
  std::unique_ptr<ITitleMenus> CreateCharSelect() override {
    return std::make_unique<SeenTitle>(TopD::CreateCharSelect(), Title);
  }
  std::unique_ptr<IBattleManager> CreateBattle() override {
    auto inner = TGameFactory::CreateBattle();
    if (!inner) return nullptr;
    std::ostringstream h;
    h << BattleInfo.SeedCounter << ' ' << Selection.Players[1].CharId << ' ' << Selection.Players[2].CharId << ' '
      << int(Selection.Players[1].Variant) << ' ' << int(Selection.Players[2].Variant) << ' '
      << int(BattleInfo.StageKind);
    Battles.push_back({h.str(), {}, {}});
    return std::make_unique<HashingBattle>(std::move(inner), Battles.back());
  }
};

// The dialog's part as the player plays it: which item, which path, which port.
struct DialogPlan {
  std::string Name;
  int32_t Role = 0;           // RGroup1
  bool ByPassword = false;    // the host named by its password, else its address
  int32_t Port = 0;           // a joiner's; the host picks a free one
  std::string PortFile;       // the host writes the port it opened on here
};
DialogPlan g_plan;

// A port no one listens on now: the system's choice for a session opened and closed.
int FreePort() {
  net::TDXPlay probe;
  if (!probe.Open("probe", net::kAnyFreePort, "127.0.0.1")) return 0;
  int port = probe.BoundPort();
  probe.Close();
  return port;
}

// The versus menu's network item: the set-up dialog driven through its handlers.
void PlayTheDialog() {
  QuietGameNetSetupServices services;
  for (int attempt = 0; attempt < 5; ++attempt) {
    TNetSetF f(services);
    f.FormShow();
    f.Edit2 = g_plan.Name;
    f.RGroup1Click(g_plan.Role);
    int port = g_plan.Port;
    if (g_plan.Role == 0) {
      port = FreePort();
    } else {
      f.RadioPass = g_plan.ByPassword;
      f.Edit1 = g_plan.ByPassword ? NetPassword({127, 0, 0, 1}) : "127.0.0.1";
    }
    f.OKBtnClick(true);  // Shift held: the port prompt
    if (f.Phase != nsAskPort) continue;
    f.PortAnswer(std::to_string(port));
    for (int i = 0; i < 5000 && f.Phase == nsConnecting; ++i) {
      f.Service();
      clk::SleepMs(2);
    }
    if (f.ModalResult == mrOk) {
      if (!g_plan.PortFile.empty())
        WriteText(g_plan.PortFile, std::to_string(port));
      return;
    }
    ADD_FAILURE() << "attempt " << attempt << " did not connect: " << f.Report;
    if (g_plan.Role != 0) return;  // a joiner's host is where it is
  }
}

class Pc {
 public:
  GameSandbox sandbox;
  NullBackend backend;
  FakeTextureDevice device;
  NullDisplay display;
  TDDSD sound;
  FakeMusicPlayer mp3, midi;
  TBGMs music{&mp3, &midi};
  ScriptedDevices keys;
  FastClock clock;
  HashingFactory factory;
  TNetSessionLink net;
  TGameSoundLink soundLink;
  net::TDXPlay session;
  std::unique_ptr<TForm1> form;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + kChildTime;
  int64_t frames = 0;  // passes that ran a frame
  JoinerSlot* own = nullptr;             // a joiner's place on the board
  std::vector<JoinerWatch> joiners;       // the host's

  Pc() {
    menus::CopyMenuFiles();
    ResetBattleRecords();
    ResetNetSession();
    for (int id = 0; id < 16; ++id) SaveData[id] = 1;
    DDSD = &sound;
    MusicPlayer = &music;
    DXPlay = &session;
    InstallNetInputHooks();
    NetShowMessage = [](std::string_view text) { ADD_FAILURE() << "message box: " << text; };
    ShowNetSetupDialog = &PlayTheDialog;
    factory.MakeRenderer = [this] { return std::make_unique<TAlpha32Renderer>(&backend, &device); };
    form = std::make_unique<TForm1>(TWindowServices{&clock, &display, &factory, &net, &soundLink, nullptr});
  }
  ~Pc() {
    if (own) own->Queue = 0;
    if (session.Opened()) session.Close();
    PollSessionEvents();
    form.reset();
    ShowNetSetupDialog = nullptr;
    DXPlay = nullptr;
    DDSD = nullptr;
    MusicPlayer = nullptr;
    ResetBattleRecords();
    ResetNetSession();
  }

  bool TimeLeft() const { return std::chrono::steady_clock::now() < deadline; }
  TopD* Top() const { return form->TitleMenus ? factory.Title : nullptr; }

  // One pass of the message loop with player 1's keys held as `bits`; true when a
  // frame ran. A pass that waits for the network sleeps a little.
  bool Pass(uint8_t bits) {
    PollSessionEvents();
    if (NetBattle && std::any_of(joiners.begin(), joiners.end(), [](JoinerWatch& j) { return j.TooFarBehind(); })) {
      clk::SleepMs(1);
      return false;
    }
    menus::Hold(keys, 1, bits);
    int32_t before = FrameCounter;
    form->AppIdle();
    bool ran = FrameCounter != before;
    if (ran) ++frames;
    else clk::SleepMs(1);
    if (ran)
      for (JoinerWatch& j : joiners) j.HostRanFrame();
    if (own) {
      bool plays = NetSessionIsOpen() && (NetRole == nrOpponent || SpectatorRoomState == 0);
      own->Queue = plays ? NetQueueLength : 0;
      own->Passes += 1;
    }
    return ran;
  }
  // Frames with these keys held.
  void Hold(uint8_t bits, int n) {
    for (int i = 0; i < n && TimeLeft();) i += Pass(bits) ? 1 : 0;
  }
  void Press(uint8_t bits) {
    Hold(bits, 6);
    Hold(0, 6);
  }
  // Passes with nothing held (or `bits` chosen per pass) until `done`; false when the
  // time ran out.
  bool Until(const std::function<bool()>& done, const std::function<uint8_t()>& bits = {}) {
    while (TimeLeft()) {
      if (done()) return true;
      Pass(bits ? bits() : 0);
    }
    return done();
  }

  int Logged(const std::string& line) const {
    return static_cast<int>(std::count(NetWinF.List1.begin(), NetWinF.List1.end(), line));
  }
  bool UntilLogged(const std::string& line, int times = 1) {
    return Until([&] { return Logged(line) >= times; });
  }

  // From wherever the title menus are to the versus menu's network item and through
  // the dialog.
  void ToNetwork() {
    ASSERT_TRUE(Until([&] { return Top() && Top()->State == tsMainMenu; }));
    for (int i = 0; i < 8 && MenuChoice.MainMenu != mmBattle; ++i) Press(ibDown);
    Press(ibButtonA);
    ASSERT_EQ(Top()->State, tsBattleMenu);
    for (int i = 0; i < 8 && MenuChoice.BattleMenu != bmVersus; ++i) Press(ibDown);
    Press(ibButtonA);
    ASSERT_EQ(Top()->State, tsVsMenu);
    for (int i = 0; i < 8 && MenuChoice.VersusMenu != vmNetwork; ++i) Press(ibDown);
    ASSERT_EQ(MenuChoice.VersusMenu, vmNetwork);
    // The press that opens the dialog; the frames after it may wait for the host.
    menus::Hold(keys, 1, ibButtonA);
    PollSessionEvents();
    form->AppIdle();
    ASSERT_TRUE(NetSessionIsOpen());
  }

  // The character select, waiting for the fighters to be picked.
  bool Selecting() const {
    TopD* t = Top();
    return t && MenuScreen == msCharSelect && t->State != tsToCharSelect && t->SelectClock >= 80 &&
           t->SelectPhase != spStarting && BattleRunning == 0 && Scene == scMenus;
  }

  void WriteResults(const std::string& folder, const std::string& role) {
    std::ostringstream out;
    for (const BattleRecord& b : factory.Battles) {
      out << "battle " << b.Header << '\n';
      for (uint64_t h : b.Hashes) out << std::hex << h << std::dec << '\n';
      out << "wins " << b.Wins.first << ' ' << b.Wins.second << '\n';
    }
    EXPECT_TRUE(WriteText(folder + "/" + role + ".hashes", out.str()));
    std::string log;
    for (const std::string& l : NetWinF.List1) log += l + "\n";
    EXPECT_TRUE(WriteText(folder + "/" + role + ".log", log));
  }
};

// Player 1's keys in a fight: walks in and strikes, over and over.
uint8_t Attacker(int64_t frame) {
  int64_t t = frame % 24;
  if (t < 12) return ibRight;
  if (t < 16) return ibButtonA;
  return 0;
}

// Player 2 (the opponent's own player 1 keys): steps about and strikes now and then.
uint8_t Wanderer(int64_t frame) {
  int64_t t = frame % 90;
  if (t < 20) return ibRight;  // towards player 1 from the right side
  if (t < 24) return ibButtonA;
  return 0;
}

// The host at the character select: picks player 1's fighter and the stage, and waits
// for the battle to start.
void HostPicksAndStarts(Pc& pc) {
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->Confirmed[1] != 0 || pc.Top()->SelectPhase == spStage; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->SelectPhase == spStage; }));
  ASSERT_TRUE(pc.Until([&] { return BattleRunning == 1; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
}

// The opponent at the character select: picks Tkanna for player 2 and waits for the
// battle to start.
void OpponentPicksAndStarts(Pc& pc) {
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  // The host reads the last keys this PC sent until newer ones come, and this PC
  // sees the host's frames only as they leave its queue: the fight's last steps
  // may have moved player 2's cursor on the host after the host's battle ended.
  // Back to Tkanna one step at a time, looking only once this PC has played the
  // host's frames past its last keys.
  constexpr int16_t kKannaCell = 2;
  auto settle = [&] { pc.Hold(0, NetQueueLength + 30); };
  settle();
  for (int i = 0; i < 26 && CursorCell[2] != kKannaCell && pc.TimeLeft(); ++i) {
    pc.Press(CursorCell[2] > kKannaCell ? ibLeft : ibRight);
    settle();
  }
  ASSERT_EQ(CursorCell[2], kKannaCell);
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->Confirmed[2] != 0 || pc.Top()->SelectPhase != spFighters; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 1; }));
}

// The host: opens the session, waits for the opponent, answers its chat, picks
// player 1's fighter and the stage, and fights two matches; the second only once the
// spectator is back, and its blows only once the spectator came back a second time.
void PlayHost(Pc& pc, const std::string& folder) {
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(NetIsHost());
  ASSERT_TRUE(pc.UntilLogged("<2Pの参加を待ちます>"));
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_TRUE(pc.UntilLogged("対戦者: " + std::string(kChatOpponent)));
  NetSendChat(kChatHost);

  for (int match = 1; match <= 2; ++match) {
    // The spectator comes back before the second match's fighters are chosen.
    if (match == 2) {
      ASSERT_TRUE(pc.UntilLogged("<観戦者さんが観戦されます>", 2));
    }
    ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 2) {
      ASSERT_TRUE(pc.Until([&] { return pc.Logged("<観戦者さんが観戦されます>") >= 3; },
                           [&] {
                             clk::SleepMs(4);  // the spectator's way back takes a while
                             return uint8_t{0};
                           }));
    }
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }))
        << "match " << match;
    ASSERT_TRUE(pc.Until([] { return Scene == scMenus && BattleRunning == 0; }));
  }
  // The opponent leaves; the session stays for the spectator, who leaves last.
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_EQ(NetBattle, 0);
  EXPECT_TRUE(NetSessionIsOpen());
  ASSERT_TRUE(pc.UntilLogged("<観戦者さんが退場しました>", 3));
}

// The opponent: joins by address, says hello, picks player 2's fighter, fights, and
// leaves after the second match.
void PlayOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  EXPECT_EQ(NetRole, nrOpponent);
  NetSendChat(kChatOpponent);
  ASSERT_TRUE(pc.UntilLogged("ホスト: " + std::string(kChatHost)));

  for (int match = 1; match <= 2; ++match) {
    ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
    int64_t start = pc.frames;
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
    ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>", match));
  }
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

// The spectator: joins by password before the opponent and watches the first match;
// comes back while the second match's fighters are chosen, leaves during that match
// and comes back once more while it runs; leaves when the opponent has left.
void PlaySpectator(Pc& pc, int port, const std::string& folder) {
  g_plan = {"観戦者", 2, true, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者はまだ不在です>"));
  EXPECT_EQ(SpectatorRoomState, rsEmpty);
  ASSERT_TRUE(WriteText(folder + "/watching", "1"));
  ASSERT_TRUE(pc.UntilLogged("対戦者: " + std::string(kChatOpponent)));
  ASSERT_TRUE(pc.UntilLogged("ホスト: " + std::string(kChatHost)));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_EQ(pc.factory.Battles.size(), 1u);

  // Away and back while the fighters are chosen.
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_FALSE(NetSessionIsOpen());
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<バトル開始までお待ちください>"));
  // The room state as the host told it; on a busy machine the battle's start may
  // have come in the same poll and already set the state to watching.
  EXPECT_EQ(pc.Logged("<現在キャラ選択中です>"), 1);
  ASSERT_TRUE(pc.UntilLogged("<準備が完了しました。観戦を開始します>"));
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 1; }));
  pc.Hold(0, 120);

  // Away during the battle, and back while it runs.
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_FALSE(NetSessionIsOpen());
  ASSERT_TRUE(pc.Until([&] { return pc.Top() != nullptr && MenuScreen == msCharSelect; }));
  pc.form->FormKeyDown(WindowKey::Escape, false);
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<この対戦が終わるまでお待ちください>"));
  EXPECT_EQ(pc.Logged("<現在対戦中です>"), 1);
  ASSERT_TRUE(pc.UntilLogged("<対戦が終了しました。観戦を開始します>"));
  ASSERT_TRUE(pc.UntilLogged("<対戦者さんが退場しました>"));
  EXPECT_EQ(pc.Logged("<対戦者不在のため、通信対戦解除します>"), 0);
  pc.session.Close();
  PollSessionEvents();
}

// A host whose settings file was edited by hand to "Rounds=200" (a value the options
// never offer): it plays and announces a match of three round wins, its opponent
// accepts its settings, and the file keeps what the player wrote.
void PlayEditedHost(Pc& pc, const std::string& folder) {
  SetDefaultSettings();
  Settings.WinsPerMatch = 200;
  ASSERT_TRUE(SaveSettings());
  SetDefaultSettings();
  ASSERT_TRUE(ReadKeysFile().Found);
  ASSERT_EQ(Settings.WinsPerMatch, 200);

  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  EXPECT_EQ(NetWinF.InfoLabel, "情報： 高精度, 3勝マッチ");
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  SetDefaultSettings();
  ReadKeysFile();
  EXPECT_EQ(Settings.WinsPerMatch, 200);
}

void PlayOpponentOfEditedHost(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(pc.Until([] { return RoundsToWinMatch != 0; }));
  EXPECT_EQ(RoundsToWinMatch, 3);  // the host's settings were taken
  EXPECT_EQ(NetWinF.InfoLabel, "情報： 高精度, 3勝マッチ");
  ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

// Three battles in a row with the stage wheel left on random, watched by a spectator
// that came while the first battle's fighters were chosen (so it never ran the stage
// counter of that select screen); the opponent leaves in the middle of the third.

// The host: one-round matches; the first only once the spectator is there. After the
// opponent has left it stays until the spectator has seen the end.
void PlayStagesHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_TRUE(pc.UntilLogged("<観戦者さんが観戦されます>"));
  for (int match = 1; match <= 3; ++match) {
    ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 3) break;
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }))
        << "match " << match;
    ASSERT_TRUE(pc.Until([] { return Scene == scMenus && BattleRunning == 0; }));
  }
  // The third battle goes on alone once the opponent has left.
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_TRUE(NetSessionIsOpen());
  ASSERT_TRUE(pc.Until([&] { return files::Exists(folder + "/watched"); },
                       [] {
                         clk::SleepMs(1);
                         return uint8_t{0};
                       }));
}

// The opponent: two whole matches, then leaves 200 frames into the third.
void PlayStagesOpponent(Pc& pc, int port, const std::string& folder) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(WriteText(folder + "/playing", "1"));
  for (int match = 1; match <= 3; ++match) {
    ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
    int64_t start = pc.frames;
    if (match == 3) {
      pc.Hold(0, 200);
      break;
    }
    ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
    ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>", match));
  }
  pc.session.Close();  // the player closes the game mid-battle
  PollSessionEvents();
}

// The spectator: joins while the first fighters are chosen, watches three battles,
// and sees the third end when the opponent leaves: back on the character select,
// whose opening plays through, then one frame of the screen as it stands after it,
// then waiting for a battle, its frame loop waiting for the next event rather than
// running.
void PlayStagesSpectator(Pc& pc, int port, const std::string& folder) {
  g_plan = {"観戦者", 2, true, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<現在キャラ選択中です>"));
  ASSERT_TRUE(pc.UntilLogged(kLostWatchText));
  EXPECT_EQ(pc.factory.Battles.size(), 3u);
  EXPECT_EQ(pc.Logged("<対戦者さんが退場しました>"), 1);
  EXPECT_EQ(pc.Logged("<バトル開始までお待ちください>"), 2);  // on joining, and now
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0 && Scene == scMenus; }));
  EXPECT_EQ(SpectatorRoomState, rsSelecting);
  EXPECT_EQ(NetBattle, 1);
  EXPECT_TRUE(NetSessionIsOpen());
  // Frames of its own, which leave the host's frame count as it was.
  const int32_t netFrame = NetFrame;
  ASSERT_TRUE(pc.Until([&] { return pc.Top() && pc.Top()->SelectClock >= kSelectOpeningFrames; }));
  EXPECT_EQ(MenuScreen, msCharSelect);
  EXPECT_EQ(NetFrame, netFrame);
  const int32_t frames = FrameCounter;
  pc.form->AppIdle();
  EXPECT_EQ(pc.form->IdleWaitMs, 0u);
  for (int i = 0; i < 5; ++i) {
    pc.form->AppIdle();
    EXPECT_EQ(pc.form->IdleWaitMs, kWaitForEvent);
  }
  EXPECT_EQ(FrameCounter, frames + 1);
  EXPECT_EQ(NetFrame, netFrame);
  EXPECT_EQ(pc.Top()->SelectClock, kSelectOpeningFrames);
  ASSERT_TRUE(WriteText(folder + "/watched", "1"));
}

// Over a lossy link (the parent's relay between them): the host plays a one-round
// match and stays until its opponent has left.
void PlayLossyHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦者不在のため、通信対戦解除します>"));
  EXPECT_EQ(pc.Logged("<通信が切れました>"), 0);
}

// Its opponent, joined through the relay's port: the match, then back to the title.
void PlayLossyOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_NO_FATAL_FAILURE(OpponentPicksAndStarts(pc));
  int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0; }, [&] { return Wanderer(pc.frames - start); }));
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  EXPECT_EQ(pc.Logged("<通信が切れました>"), 0);
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

TEST(NetThreePcs, Child) {
  std::string role = Env("KIRAMETH_NET_ROLE");
  if (role.empty()) GTEST_SKIP() << "one of the three PCs of NetThreePcs.FightAMatchInLockstep";
  std::string folder = Env("KIRAMETH_NET_FOLDER");
  int port = std::atoi(Env("KIRAMETH_NET_PORT").c_str());
  Pc pc;
  ProgressBoard* board = MapProgressBoard(folder);
  ASSERT_NE(board, nullptr);
  if (role == "host" || role == "stages-host") pc.joiners = {{&board->Opponent}, {&board->Spectator}};
  else if (role == "edited-host" || role == "lossy-host") pc.joiners = {{&board->Opponent}};
  else pc.own = role.find("opponent") != std::string::npos ? &board->Opponent : &board->Spectator;
  ASSERT_TRUE(pc.form->DDDD1Init());
  if (role == "host") PlayHost(pc, folder);
  else if (role == "opponent") PlayOpponent(pc, port);
  else if (role == "edited-host") PlayEditedHost(pc, folder);
  else if (role == "edited-opponent") PlayOpponentOfEditedHost(pc, port);
  else if (role == "stages-host") PlayStagesHost(pc, folder);
  else if (role == "stages-opponent") PlayStagesOpponent(pc, port, folder);
  else if (role == "stages-spectator") PlayStagesSpectator(pc, port, folder);
  else if (role == "lossy-host") PlayLossyHost(pc, folder);
  else if (role == "lossy-opponent") PlayLossyOpponent(pc, port);
  else PlaySpectator(pc, port, folder);
  pc.WriteResults(folder, role);
}

// ---------------------------------------------------------------------------
// The parent: starts the three PCs and compares what they wrote.

struct Child {
  std::string role;
  pid_t pid = -1;
  int status = -1;
};

pid_t Spawn(const std::string& role, const std::string& folder, int port) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("KIRAMETH_NET_", 0) != 0 && v.rfind("GTEST_", 0) != 0) env.push_back(v);
  }
  env.push_back("KIRAMETH_NET_ROLE=" + role);
  env.push_back("KIRAMETH_NET_FOLDER=" + folder);
  env.push_back("KIRAMETH_NET_PORT=" + std::to_string(port));
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=NetThreePcs.Child";
  char* argv[] = {exe.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string out = folder + "/" + role + ".out";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<BattleRecord> ReadHashes(const std::string& path) {
  std::vector<BattleRecord> battles;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("battle ", 0) == 0) {
      battles.push_back({line.substr(7), {}, {}});
    } else if (line.rfind("wins ", 0) == 0 && !battles.empty()) {
      std::istringstream w(line.substr(5));
      w >> battles.back().Wins.first >> battles.back().Wins.second;
    } else if (!battles.empty() && !line.empty()) {
      battles.back().Hashes.push_back(std::stoull(line, nullptr, 16));
    }
  }
  return battles;
}

// The first frame where two runs differ (-1: none within the shorter one).
int64_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int64_t>(i);
  return -1;
}

// Waits for a file a child writes, while its writer runs; false when it does not come.
bool WaitForFile(const std::string& path, Child& writer, std::chrono::steady_clock::time_point deadline) {
  while (std::chrono::steady_clock::now() < deadline) {
    if (files::Exists(path)) return true;
    if (waitpid(writer.pid, &writer.status, WNOHANG) == writer.pid) {
      writer.pid = -1;
      return files::Exists(path);
    }
    clk::SleepMs(20);
  }
  return false;
}

// Waits for every child until the deadline (ending those still running then) and
// reports each that failed with what it wrote.
void FinishChildren(std::vector<Child>& children, std::chrono::steady_clock::time_point deadline,
                    const std::string& folder) {
  for (Child& c : children) {
    while (c.pid > 0 && std::chrono::steady_clock::now() < deadline) {
      if (waitpid(c.pid, &c.status, WNOHANG) == c.pid) c.pid = -1;
      else clk::SleepMs(20);
    }
    if (c.pid > 0) {  // out of time: ended, and reported below
      kill(c.pid, SIGKILL);
      waitpid(c.pid, &c.status, 0);
      c.pid = -1;
      c.status = -1;
    }
  }
  for (Child& c : children) {
    bool ok = c.status != -1 && WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0;
    EXPECT_TRUE(ok) << c.role << " failed:\n" << ReadText(folder + "/" + c.role + ".out");
  }
}

// Starts the host, then `first` once the host has opened its session, then `second`
// once `first` has written the file `ready`; the port, 0 when the host opened none.
int StartThree(Child& host, Child& first, const std::string& ready, Child& second, const std::string& folder,
               std::chrono::steady_clock::time_point deadline) {
  host.pid = Spawn(host.role, folder, 0);
  if (host.pid <= 0 || !WaitForFile(folder + "/port", host, deadline)) return 0;
  int port = std::atoi(ReadText(folder + "/port").c_str());
  if (port <= 0) return 0;
  first.pid = Spawn(first.role, folder, port);
  if (first.pid > 0 && WaitForFile(folder + "/" + ready, first, deadline)) second.pid = Spawn(second.role, folder, port);
  return port;
}

TEST(NetThreePcs, FightAMatchInLockstep) {
  TempDir dir;
  const std::string folder = dir.path();
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{"host"}, {"spectator"}, {"opponent"}};
  Child& host = children[0];
  Child& spectator = children[1];
  Child& opponent = children[2];
  auto finish = [&] { FinishChildren(children, deadline, folder); };

  ASSERT_NE(MapProgressBoard(folder), nullptr);  // laid out before any child maps it
  int port = StartThree(host, spectator, "watching", opponent, folder, deadline);
  finish();
  ASSERT_GT(port, 0) << "the host did not open a session";
  if (HasFailure()) return;

  std::vector<BattleRecord> h = ReadHashes(folder + "/host.hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/opponent.hashes");
  std::vector<BattleRecord> s = ReadHashes(folder + "/spectator.hashes");
  ASSERT_EQ(h.size(), 2u);
  ASSERT_EQ(o.size(), 2u);
  ASSERT_EQ(s.size(), 2u);
  for (size_t b = 0; b < 2; ++b) {
    EXPECT_EQ(h[b].Header, o[b].Header) << "battle " << b;
    EXPECT_EQ(h[b].Header, s[b].Header) << "battle " << b;
    // Tchain (0) against Tkanna (1).
    EXPECT_EQ(h[b].Header.substr(h[b].Header.find(' ') + 1, 3), "0 1");
    EXPECT_EQ(h[b].Hashes.size(), o[b].Hashes.size()) << "battle " << b;
    EXPECT_EQ(FirstDifference(h[b].Hashes, o[b].Hashes), -1) << "battle " << b;
    EXPECT_EQ(FirstDifference(h[b].Hashes, s[b].Hashes), -1) << "battle " << b;
    // A whole match: someone won the rounds it takes.
    int rounds = std::atoi(h[b].Header.substr(h[b].Header.rfind(' ') + 1).c_str());
    EXPECT_GE(rounds, 2) << "battle " << b;
    EXPECT_EQ(std::max(h[b].Wins.first, h[b].Wins.second), rounds) << "battle " << b;
    EXPECT_EQ(h[b].Wins, o[b].Wins) << "battle " << b;
  }
  // The spectator watched the whole first match and the start of the second.
  EXPECT_EQ(s[0].Hashes.size(), h[0].Hashes.size());
  EXPECT_GE(s[1].Hashes.size(), 120u);
  EXPECT_LT(s[1].Hashes.size(), h[1].Hashes.size());

  // Everyone read both greetings; the spectator heard of each room state.
  const std::string hostLog = ReadText(folder + "/host.log");
  const std::string oppLog = ReadText(folder + "/opponent.log");
  const std::string specLog = ReadText(folder + "/spectator.log");
  for (const std::string* log : {&hostLog, &oppLog, &specLog}) {
    EXPECT_NE(log->find(std::string("対戦者: ") + kChatOpponent), std::string::npos);
    EXPECT_NE(log->find(std::string("ホスト: ") + kChatHost), std::string::npos);
  }
  EXPECT_NE(hostLog.find("<対戦者さんは対戦者です>"), std::string::npos);
  EXPECT_NE(hostLog.find("<対戦者さんが退場しました>"), std::string::npos);
  EXPECT_NE(specLog.find("<対戦者はまだ不在です>"), std::string::npos);
  EXPECT_NE(specLog.find("<現在キャラ選択中です>"), std::string::npos);
  EXPECT_NE(specLog.find("<現在対戦中です>"), std::string::npos);
}

// The battle header holds the stage last; every PC fights every battle on the host's
// stage, the spectator included, and the stages are the host's counter's, one after
// the other.
TEST(NetThreePcs, SpectatorSeesThePlayersStageEveryBattleAndTheirLeaving) {
  TempDir dir;
  const std::string folder = dir.path();
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{"stages-host"}, {"stages-opponent"}, {"stages-spectator"}};
  Child& host = children[0];
  Child& opponent = children[1];
  Child& spectator = children[2];

  ASSERT_NE(MapProgressBoard(folder), nullptr);
  int port = StartThree(host, opponent, "playing", spectator, folder, deadline);
  FinishChildren(children, deadline, folder);
  ASSERT_GT(port, 0) << "the host did not open a session";
  if (HasFailure()) return;

  std::vector<BattleRecord> h = ReadHashes(folder + "/stages-host.hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/stages-opponent.hashes");
  std::vector<BattleRecord> s = ReadHashes(folder + "/stages-spectator.hashes");
  ASSERT_EQ(h.size(), 3u);
  ASSERT_EQ(o.size(), 3u);
  ASSERT_EQ(s.size(), 3u);
  auto stageOf = [](const BattleRecord& b) {
    std::istringstream in(b.Header);
    int v[7] = {};
    for (int& x : v) in >> x;
    return v[5];
  };
  for (size_t b = 0; b < 3; ++b) {
    SCOPED_TRACE(::testing::Message() << "battle " << b + 1);
    EXPECT_EQ(h[b].Header, o[b].Header);
    EXPECT_EQ(h[b].Header, s[b].Header);
    EXPECT_EQ(stageOf(s[b]), stageOf(h[b]));
    if (b > 0) {
      EXPECT_EQ(stageOf(h[b]), (stageOf(h[b - 1]) + 1) % 9);
    }
    EXPECT_EQ(FirstDifference(h[b].Hashes, s[b].Hashes), -1);
    EXPECT_EQ(FirstDifference(h[b].Hashes, o[b].Hashes), -1);
  }
  // The third battle: the spectator saw what the host sent before the opponent left.
  EXPECT_GE(s[2].Hashes.size(), 200u);
}

// Two PCs: a host (`hostRole`) and its opponent, which joins through a lossy relay on
// the host's port (kept in `relay`) when `link` says how the relay treats packets.
// Both are waited for; true when the host opened a session.
bool PlayTwo(const std::string& hostRole, const std::string& opponentRole, const std::string& folder,
             const std::optional<lossy::LinkSettings>& link, std::unique_ptr<lossy::LossyRelay>& relay) {
  auto deadline = std::chrono::steady_clock::now() + kParentTime;
  std::vector<Child> children = {{hostRole}, {opponentRole}};
  Child& host = children[0];
  Child& opponent = children[1];
  EXPECT_NE(MapProgressBoard(folder), nullptr);
  host.pid = Spawn(hostRole, folder, 0);
  bool hosting = host.pid > 0 && WaitForFile(folder + "/port", host, deadline);
  int port = hosting ? std::atoi(ReadText(folder + "/port").c_str()) : 0;
  if (port > 0) {
    if (link) relay = std::make_unique<lossy::LossyRelay>(port, *link, 74);
    opponent.pid = Spawn(opponentRole, folder, relay ? relay->Port() : port);
  }
  FinishChildren(children, deadline, folder);
  return port > 0;
}

// The one battle both played: the same fighters, stage and seed, a winner of `rounds`
// round wins, and the same state every frame.
void ExpectOneBattleAlike(const std::string& folder, const std::string& hostRole, const std::string& opponentRole,
                          int rounds) {
  std::vector<BattleRecord> h = ReadHashes(folder + "/" + hostRole + ".hashes");
  std::vector<BattleRecord> o = ReadHashes(folder + "/" + opponentRole + ".hashes");
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(o.size(), 1u);
  EXPECT_EQ(h[0].Header, o[0].Header);
  EXPECT_EQ(h[0].Header.substr(h[0].Header.rfind(' ') + 1), std::to_string(rounds));  // rounds to win
  EXPECT_EQ(std::max(h[0].Wins.first, h[0].Wins.second), rounds);
  EXPECT_EQ(h[0].Wins, o[0].Wins);
  EXPECT_EQ(h[0].Hashes.size(), o[0].Hashes.size());
  EXPECT_EQ(FirstDifference(h[0].Hashes, o[0].Hashes), -1);
}

// Two PCs: the host's settings file says "Rounds=200". Both play one match of three
// round wins in lockstep to its end.
TEST(NetTwoPcs, HostWithRounds200InItsSettingsFilePlaysAMatchToItsEnd) {
  TempDir dir;
  std::unique_ptr<lossy::LossyRelay> none;
  ASSERT_TRUE(PlayTwo("edited-host", "edited-opponent", dir.path(), std::nullopt, none))
      << "the host did not open a session";
  if (HasFailure()) return;
  ExpectOneBattleAlike(dir.path(), "edited-host", "edited-opponent", 3);
}

// Two PCs with the lossy relay between them, 150 ms each way and 15 % of the packets
// lost: the session holds, and both play the same one-round match to its end, frame
// for frame.
TEST(NetTwoPcs, BattlesAlikeOverALossyLink) {
  TempDir dir;
  lossy::LinkSettings link;
  link.DelayMs = 150;
  link.Loss = 0.15;
  std::unique_ptr<lossy::LossyRelay> relay;
  ASSERT_TRUE(PlayTwo("lossy-host", "lossy-opponent", dir.path(), link, relay)) << "the host did not open a session";
  EXPECT_GT(relay->Counts(lossy::Direction::ToTarget).Dropped, 0u);
  EXPECT_GT(relay->Counts(lossy::Direction::FromTarget).Dropped, 0u);
  if (HasFailure()) return;
  ExpectOneBattleAlike(dir.path(), "lossy-host", "lossy-opponent", 1);
}

}  // namespace
