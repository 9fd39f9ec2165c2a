// Whole games over the tests' lossy relay with datagrams put on the path: a host and
// its opponent, each a process of this test program running the whole game (main
// window, frame loop, title menus, character select, a one-round battle) over a silent
// picture, joined through a relay of 30 ms each way that the parent runs. The relay's
// hooks reach into ENet's packets (fakes/enet_frames.h) to the session's stream
// datagrams and alter them as a broken or hostile path would:
// - an acknowledgement of messages the opponent never had, in the middle of a blackout:
//   the session must end with a line saying why, or go on in step; it never stands;
// - input messages numbered ahead of the host's, with other keys, sent as the host:
//   the session ends rather than the two PCs playing two different battles;
// - now and then a damaged byte: the datagram is dropped, said once in the log, and
//   the battle goes on alike on both PCs.
// Every battle frame's state hash is written down while the battle is a network one,
// and the parent compares the frames both PCs played. Every wait is bounded.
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
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/state_hash.h"
#include "fakes/enet_frames.h"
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
#include "frontend/topd.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"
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

using SteadyClock = std::chrono::steady_clock;

// How long a child may take for its whole play, and the parent for both.
constexpr auto kChildTime = std::chrono::seconds(150);
constexpr auto kParentTime = std::chrono::seconds(170);
// The host's battle frames before the path starts to misbehave (a match takes some
// four thousand), and the frames both PCs must have played alike by then (the host
// runs up to a hundred frames ahead of its opponent).
constexpr int64_t kFramesBeforeTrouble = 600;
constexpr size_t kFramesAlike = 300;
// How soon a session that cannot go on ends: its lost time (10 s) and a little.
constexpr auto kEndWithin = std::chrono::seconds(13);

const std::string kHostLostText = "network: lost the connection to ";
const std::string kJoinerLostText = "network: the connection to the host was lost";
const std::string kDroppedText = "network: dropped a damaged or malformed datagram from a peer";
const std::string kOpponentGoneText = "<対戦者不在のため、通信対戦解除します>";
const std::string kSessionEndedText = "<通信が切れました>";

// The session's delivery of a player's message to a joiner: kind 7, the sender's id
// (4 bytes), the message.
constexpr uint8_t kDeliverKind = 7;
constexpr size_t kDeliverHead = 5;

int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
}
double SecondsBetween(int64_t fromNs, int64_t toNs) { return (toNs - fromNs) / 1e9; }

bool WriteText(const std::string& path, const std::string& text) {
  return files::WriteFileAtomic(path, text.data(), text.size());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// What the two processes and the parent share, in a file of the test's folder mapped
// by each: how far behind the opponent is (frames pass as fast as each process runs,
// so the host holds back while the opponent has more than kMaxLead of its frames still
// to play), how far the host's battle is, and when the host's log said it lost its
// opponent (steady-clock nanoseconds, the same clock in every process; 0: not yet).
constexpr int64_t kMaxLead = 60;

struct Board {
  std::atomic<int64_t> OpponentQueue;   // frames queued, 0 when it plays nothing of the host's
  std::atomic<int64_t> OpponentPasses;  // passes of its loop so far
  std::atomic<int64_t> HostFrames;      // frames the host ran
  std::atomic<int64_t> HostBattleFrames;  // of them, frames of the network battle
  std::atomic<int64_t> HostLostOpponentAt;
};
static_assert(std::atomic<int64_t>::is_always_lock_free);

Board* MapBoard(const std::string& folder) {
  std::string path = folder + "/board";
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) return nullptr;
  void* p = MAP_FAILED;
  if (ftruncate(fd, sizeof(Board)) == 0) p = mmap(nullptr, sizeof(Board), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<Board*>(p);
}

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

// One battle as this PC ran it while it was a network battle.
struct BattleRecord {
  std::string Header;             // seed counter, fighters, versions, stage
  std::vector<uint64_t> Hashes;   // one per network battle frame
  std::pair<int32_t, int32_t> Wins;  // round wins at the last of them
};

class HashingBattle final : public IBattleManager {
 public:
  HashingBattle(std::unique_ptr<IBattleManager> inner, BattleRecord& record)
      : inner_(std::move(inner)), record_(record) {}
  void Step() override {
    inner_->Step();
    // Once the session is over each PC plays on alone: only the frames of the network
    // battle are the same game on both.
    if (NetBattle == 0) return;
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

// The dialog's part as the player plays it: which item, which port.
struct DialogPlan {
  std::string Name;
  int32_t Role = 0;        // RGroup1: 0 host, 1 opponent
  int32_t Port = 0;        // a joiner's; the host picks a free one
  std::string PortFile;    // the host writes the port it opened on here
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
      f.RadioPass = false;
      f.Edit1 = "127.0.0.1";
    }
    f.OKBtnClick(true);  // Shift held: the port prompt
    if (f.Phase != nsAskPort) continue;
    f.PortAnswer(std::to_string(port));
    for (int i = 0; i < 5000 && f.Phase == nsConnecting; ++i) {
      f.Service();
      clk::SleepMs(2);
    }
    if (f.ModalResult == mrOk) {
      if (!g_plan.PortFile.empty()) WriteText(g_plan.PortFile, std::to_string(port));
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
  SteadyClock::time_point deadline = SteadyClock::now() + kChildTime;
  int64_t frames = 0;  // passes that ran a frame
  Board* board = nullptr;
  bool host = false;
  int64_t seenPasses = -1, runSince = 0;  // the host's view of the opponent's progress
  // The lines the game logged (the sandbox's capture replaced: they may come from the
  // session's own thread).
  std::mutex linesMutex;
  std::vector<std::string> lines;

  Pc(Board* b, bool isHost) : board(b), host(isHost) {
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
    logging::SetSink([this](const std::string& line) {
      std::lock_guard lock(linesMutex);
      lines.push_back(line);
      if (host && line.rfind(kHostLostText, 0) == 0 && board->HostLostOpponentAt.load() == 0)
        board->HostLostOpponentAt = SteadyNs();
    });
  }
  ~Pc() {
    if (!host) board->OpponentQueue = 0;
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

  bool TimeLeft() const { return SteadyClock::now() < deadline; }
  TopD* Top() const { return form->TitleMenus ? factory.Title : nullptr; }

  bool OpponentTooFarBehind() {
    const int64_t passes = board->OpponentPasses.load();
    if (passes != seenPasses) {
      seenPasses = passes;
      runSince = 0;
    }
    const int64_t queue = board->OpponentQueue.load();
    return queue > 0 && queue + runSince > kMaxLead;
  }

  // One pass of the message loop with player 1's keys held as `bits`; true when a
  // frame ran. A pass that waits for the network sleeps a little.
  bool Pass(uint8_t bits) {
    PollSessionEvents();
    if (host && NetBattle && OpponentTooFarBehind()) {
      clk::SleepMs(1);
      return false;
    }
    menus::Hold(keys, 1, bits);
    int32_t before = FrameCounter;
    form->AppIdle();
    bool ran = FrameCounter != before;
    if (ran) ++frames;
    else clk::SleepMs(1);
    if (host && ran) {
      ++runSince;
      board->HostFrames += 1;
      if (BattleRunning == 1 && NetBattle) board->HostBattleFrames += 1;
    }
    if (!host) {
      bool plays = NetSessionIsOpen() && NetRole == nrOpponent;
      board->OpponentQueue = plays ? NetQueueLength : 0;
      board->OpponentPasses += 1;
    }
    return ran;
  }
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
  bool UntilLogged(const std::string& line) {
    return Until([&] { return Logged(line) >= 1; });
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

  // The battles' hashes, the log window's lines and the lines the game logged.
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
    std::string logged;
    {
      std::lock_guard lock(linesMutex);
      for (const std::string& l : lines) logged += l + "\n";
    }
    EXPECT_TRUE(WriteText(folder + "/" + role + ".lines", logged));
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
  if (t < 20) return ibRight;
  if (t < 24) return ibButtonA;
  return 0;
}

// The host: opens the session, picks player 1's fighter and the stage, and fights a
// one-round match until it ends or the opponent is gone; a match played to its end is
// followed by the opponent's leaving.
void PlayHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->Confirmed[1] != 0 || pc.Top()->SelectPhase == spStage; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->SelectPhase == spStage; }));
  ASSERT_TRUE(pc.Until([&] { return BattleRunning == 1; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
  const int64_t start = pc.frames;
  auto gone = [&] { return pc.Logged(kOpponentGoneText) > 0; };
  ASSERT_TRUE(pc.Until([&] { return BattleRunning == 0 || gone(); }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.Until(gone));
}

// The opponent: joins through the relay, picks player 2's fighter, and fights until
// the match ends (then goes back to the title, which closes the session) or the
// session is over.
void PlayOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->Confirmed[2] != 0 || pc.Top()->SelectPhase != spFighters; },
                       [&] { return (pc.frames / 6) % 2 ? ibButtonA : uint8_t{0}; }));
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 1 || !NetSessionIsOpen(); }));
  const int64_t start = pc.frames;
  ASSERT_TRUE(pc.Until([] { return BattleRunning == 0 || !NetSessionIsOpen(); },
                       [&] { return Wanderer(pc.frames - start); }));
  if (!NetSessionIsOpen()) return;
  ASSERT_TRUE(pc.UntilLogged("<対戦終了: キャラ選択に戻ります>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  pc.form->FormKeyDown(WindowKey::Escape, false);  // back to the title: the session closes
  EXPECT_FALSE(NetSessionIsOpen());
}

TEST(NetStrayDatagrams, Child) {
  const std::string role = Env("KIRAMETH_STRAY_ROLE");
  if (role.empty()) GTEST_SKIP() << "one of the two PCs of the NetStrayDatagrams cases";
  const std::string folder = Env("KIRAMETH_STRAY_FOLDER");
  Board* board = MapBoard(folder);
  ASSERT_NE(board, nullptr);
  Pc pc(board, role == "host");
  ASSERT_TRUE(pc.form->DDDD1Init());
  if (role == "host") PlayHost(pc, folder);
  else PlayOpponent(pc, std::atoi(Env("KIRAMETH_STRAY_PORT").c_str()));
  pc.WriteResults(folder, role);
}

// ---------------------------------------------------------------------------
// The parent: the relay and its hooks, the two PCs, and what they wrote.

struct Child {
  std::string role;
  pid_t pid = -1;
  int status = -1;
};

pid_t Spawn(const std::string& role, const std::string& folder, int port) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("KIRAMETH_STRAY_", 0) != 0 && v.rfind("GTEST_", 0) != 0) env.push_back(v);
  }
  env.push_back("KIRAMETH_STRAY_ROLE=" + role);
  env.push_back("KIRAMETH_STRAY_FOLDER=" + folder);
  env.push_back("KIRAMETH_STRAY_PORT=" + std::to_string(port));
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=NetStrayDatagrams.Child";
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

// The lines of a file that hold `text`.
std::vector<std::string> LinesWith(const std::string& path, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// A host and its opponent through a relay of 30 ms each way whose hooks the case sets
// (`rig`, once the relay is there, with the board). Meanwhile `watch` is asked every
// 20 ms; when it answers false both PCs are ended at once. True when both ran.
struct TwoPcs {
  TempDir dir;
  std::string folder = dir.path();
  Board* board = MapBoard(folder);
  std::unique_ptr<lossy::LossyRelay> relay;

  ~TwoPcs() {
    if (board != nullptr) munmap(board, sizeof(Board));
  }

  bool Play(const std::function<void(lossy::LossyRelay&, Board&)>& rig, const std::function<bool()>& watch) {
    if (board == nullptr) return false;
    const auto deadline = SteadyClock::now() + kParentTime;
    std::vector<Child> children = {{"host"}, {"opponent"}};
    children[0].pid = Spawn("host", folder, 0);
    int port = 0;
    while (children[0].pid > 0 && port <= 0 && SteadyClock::now() < deadline) {
      if (files::Exists(folder + "/port")) port = std::atoi(ReadText(folder + "/port").c_str());
      else if (waitpid(children[0].pid, &children[0].status, WNOHANG) == children[0].pid) children[0].pid = -1;
      else clk::SleepMs(20);
    }
    if (port > 0) {
      lossy::LinkSettings link;
      link.DelayMs = 30;
      relay = std::make_unique<lossy::LossyRelay>(port, link, 31);
      rig(*relay, *board);
      children[1].pid = Spawn("opponent", folder, relay->Port());
    }
    while (SteadyClock::now() < deadline &&
           std::any_of(children.begin(), children.end(), [](const Child& c) { return c.pid > 0; })) {
      for (Child& c : children)
        if (c.pid > 0 && waitpid(c.pid, &c.status, WNOHANG) == c.pid) c.pid = -1;
      if (watch && !watch()) break;
      clk::SleepMs(20);
    }
    for (Child& c : children) {
      if (c.pid <= 0) continue;
      kill(c.pid, SIGKILL);
      waitpid(c.pid, &c.status, 0);
      c.pid = -1;
      c.status = -1;
    }
    relay.reset();  // its hooks are the case's: they run no more
    for (Child& c : children) {
      bool ok = c.status != -1 && WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0;
      EXPECT_TRUE(ok) << c.role << " failed:\n" << ReadText(folder + "/" + c.role + ".out");
    }
    return port > 0;
  }

  std::string Path(const std::string& file) const { return folder + "/" + file; }

  // The battle both played, frame for frame as far as both played it as a network
  // battle (at least `atLeast` frames); `whole`: to the end of the match, the same
  // winner on both.
  void ExpectBattlesAlike(size_t atLeast, bool whole) {
    std::vector<BattleRecord> h = ReadHashes(Path("host.hashes"));
    std::vector<BattleRecord> o = ReadHashes(Path("opponent.hashes"));
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(h[0].Header, o[0].Header);
    EXPECT_GE(std::min(h[0].Hashes.size(), o[0].Hashes.size()), atLeast);
    EXPECT_EQ(FirstDifference(h[0].Hashes, o[0].Hashes), -1)
        << "host " << h[0].Hashes.size() << " frames, opponent " << o[0].Hashes.size();
    if (whole) {
      EXPECT_EQ(h[0].Hashes.size(), o[0].Hashes.size());
      EXPECT_EQ(std::max(h[0].Wins.first, h[0].Wins.second), 1);
      EXPECT_EQ(h[0].Wins, o[0].Wins);
    }
  }
};

// Each stream datagram of a relayed packet, taken apart; `alter` may change it (true:
// it was changed, and goes re-sealed in the place of the old). The count of datagrams
// changed.
int EachDatagram(std::vector<uint8_t>& packet, const std::function<bool(net::Datagram&)>& alter) {
  int changed = 0;
  // From the last, so that a datagram that changes length moves none still to come.
  auto found = enetframes::UnsequencedPayloads(packet);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    net::Datagram d;
    std::vector<uint8_t> scratch;
    if (!net::ReadDatagram(enetframes::DataOf(packet, *it), d, scratch) || !alter(d)) continue;
    const std::vector<uint8_t> bytes = net::WriteDatagram(d);
    if (enetframes::ReplaceData(packet, *it, bytes)) ++changed;
  }
  return changed;
}

// The host's input to its joiner as the session delivers it; false for any other message.
bool HostInput(std::span<const uint8_t> m, TNetInputMsg& in) {
  return m.size() == kDeliverHead + kNetInputMsgSize && m[0] == kDeliverKind &&
         DecodeNetInput(m.subspan(kDeliverHead), in);
}

// The host's link to its opponent goes dark for a second in the middle of the battle
// (the hook drops every packet, noting the newest message the host sent). Half a second
// in, one of the opponent's datagrams is made to acknowledge every message the host
// sent up to then, more than the opponent has: the host lets go of messages its
// opponent never had. The session must end within about its lost time with a line
// that says why, or go on in step; it never stands for longer.
TEST(NetStrayDatagrams, AnAcknowledgementOfMessagesNeverHadEndsTheSessionOrItGoesOn) {
  TwoPcs two;
  ASSERT_NE(two.board, nullptr);
  using lossy::Direction;
  constexpr int64_t kBlackoutNs = 1'000'000'000, kForgeAfterNs = 500'000'000;
  std::atomic<int64_t> newest{-1}, newestAtDark{-1}, darkAt{0}, forgedAt{0};
  std::atomic<uint32_t> forgedAck{0};
  auto rig = [&](lossy::LossyRelay& relay, Board& b) {
    Board* board = &b;
    relay.SetHook(Direction::FromTarget, [&, board](std::vector<uint8_t>& packet) {
      EachDatagram(packet, [&](net::Datagram& d) {
        if (!d.Messages.empty())
          newest = std::max<int64_t>(newest, d.First + static_cast<int64_t>(d.Messages.size()) - 1);
        return false;
      });
      const int64_t now = SteadyNs();
      if (darkAt == 0 && board->HostBattleFrames >= kFramesBeforeTrouble) {
        newestAtDark = newest.load();
        darkAt = now;
      }
      return darkAt == 0 || now - darkAt >= kBlackoutNs;
    });
    // Within the blackout, so that the messages acknowledged are ones the opponent
    // cannot have.
    relay.SetHook(Direction::ToTarget, [&](std::vector<uint8_t>& packet) {
      const int64_t now = SteadyNs();
      if (forgedAt != 0 || darkAt == 0 || now - darkAt < kForgeAfterNs || now - darkAt >= kBlackoutNs ||
          newest <= newestAtDark)
        return true;
      EachDatagram(packet, [&](net::Datagram& d) {
        if (forgedAt != 0) return false;
        d.Ack = static_cast<uint32_t>(newest + 1);
        forgedAck = d.Ack;
        forgedAt = now;
        return true;
      });
      return true;
    });
  };
  // Watching the host from the forgery on: it must run frames, or have let its
  // opponent go; standing still for longer than a session may is a failure.
  int64_t lastFrames = -1;
  SteadyClock::time_point lastProgress{};
  std::string stood;
  auto watch = [&] {
    if (forgedAt == 0 || two.board->HostLostOpponentAt != 0) return true;
    const int64_t frames = two.board->HostFrames;
    if (frames != lastFrames) {
      lastFrames = frames;
      lastProgress = SteadyClock::now();
    }
    if (SteadyClock::now() - lastProgress <= kEndWithin) return true;
    stood = "the host ran no frame for " + std::to_string(kEndWithin.count()) +
            " s after the forged acknowledgement, and the session did not end";
    return false;
  };
  ASSERT_TRUE(two.Play(rig, watch)) << "the host did not open a session";
  ASSERT_NE(forgedAt.load(), 0) << "no datagram of the opponent's was altered (newest message seen: " << newest
                                << ", at the blackout: " << newestAtDark << ")";
  ASSERT_EQ(stood, "");
  if (HasFailure()) return;

  const int64_t lostAt = two.board->HostLostOpponentAt;
  if (lostAt != 0) {
    // The session ended: soon enough, saying why, and both played the same battle
    // as long as both played it.
    EXPECT_LT(SecondsBetween(forgedAt, lostAt), std::chrono::duration<double>(kEndWithin).count());
    const auto why = LinesWith(two.Path("host.lines"), kHostLostText);
    ASSERT_EQ(why.size(), 1u);
    EXPECT_TRUE(why[0].find("the peer asked again for message") != std::string::npos ||
                why[0].find("made no progress") != std::string::npos)
        << why[0] << " (the forged acknowledgement: " << forgedAck << ")";
    EXPECT_EQ(LinesWith(two.Path("opponent.lines"), kJoinerLostText).size(), 1u);
    two.ExpectBattlesAlike(kFramesAlike, false);
  } else {
    two.ExpectBattlesAlike(kFramesAlike, true);
  }
}

// In the middle of the battle one of the host's datagrams to its opponent is put in
// another's place: a well-formed datagram from the host's address whose input
// messages are numbered a few ahead of the real ones and hold other keys. The
// opponent must not play them: the session ends, saying that a message came again with
// other bytes, and the frames both played are the same.
TEST(NetStrayDatagrams, InputsNumberedAheadWithOtherKeysEndTheSessionNotSplitIt) {
  TwoPcs two;
  ASSERT_NE(two.board, nullptr);
  constexpr uint32_t kAhead = 3;
  std::atomic<bool> forged{false};
  std::atomic<uint32_t> forgedFirst{0};
  std::vector<std::vector<uint8_t>> other;  // the forged messages, while they are sealed
  auto rig = [&](lossy::LossyRelay& relay, Board& b) {
    Board* board = &b;
    relay.SetHook(lossy::Direction::FromTarget, [&, board](std::vector<uint8_t>& packet) {
      if (forged || board->HostBattleFrames < kFramesBeforeTrouble) return true;
      EachDatagram(packet, [&](net::Datagram& d) {
        if (forged || d.Messages.empty()) return false;
        other.clear();
        for (auto m : d.Messages) {
          TNetInputMsg in;
          if (!HostInput(m, in)) return false;
          in.Dirs[1] = in.Dirs[1] == 4 ? 2 : 4;  // walks the other way
          in.Buttons[1] ^= 1;
          std::vector<uint8_t> bytes(m.begin(), m.begin() + kDeliverHead);
          const std::vector<uint8_t> msg = EncodeNetInput(in);
          bytes.insert(bytes.end(), msg.begin(), msg.end());
          other.push_back(std::move(bytes));
        }
        d.Messages.assign(other.begin(), other.end());
        d.First += kAhead;
        forgedFirst = d.First;
        forged = true;
        return true;
      });
      return true;
    });
  };
  ASSERT_TRUE(two.Play(rig, {})) << "the host did not open a session";
  ASSERT_TRUE(forged) << "no datagram of the host's inputs was altered";
  if (HasFailure()) return;
  const auto why = LinesWith(two.Path("opponent.lines"), kJoinerLostText);
  ASSERT_EQ(why.size(), 1u) << ReadText(two.Path("opponent.lines"));
  EXPECT_NE(why[0].find("came again with other bytes"), std::string::npos)
      << why[0] << " (the forged messages from " << forgedFirst << ")";
  EXPECT_EQ(LinesWith(two.Path("opponent.log"), kSessionEndedText).size(), 1u);
  EXPECT_EQ(LinesWith(two.Path("host.log"), kOpponentGoneText).size(), 1u);
  two.ExpectBattlesAlike(kFramesAlike, false);
}

// Now and then a byte of a stream datagram is damaged on the way, both ways (one
// datagram in fifty, one bit of it flipped, the tag and the checksum as likely as the
// rest): each is dropped and the log says so, the session holds, and both play the
// same match to its end.
TEST(NetStrayDatagrams, DamagedDatagramsAreDroppedAndTheBattleGoesOnAlike) {
  TwoPcs two;
  ASSERT_NE(two.board, nullptr);
  constexpr int kEvery = 50;
  // Per direction (the relay calls a copy of the hook each time: what it counts lies
  // outside).
  std::atomic<int> seen[2] = {0, 0}, damaged[2] = {0, 0};
  auto rig = [&](lossy::LossyRelay& relay, Board&) {
    for (lossy::Direction dir : {lossy::Direction::ToTarget, lossy::Direction::FromTarget}) {
      relay.SetHook(dir, [&, dir](std::vector<uint8_t>& packet) {
        for (const auto& u : enetframes::UnsequencedPayloads(packet)) {
          if (u.DataSize == 0 || packet[u.DataAt] != net::kDatagramTag) continue;
          const int count = ++seen[static_cast<int>(dir)];
          if (count % kEvery != 0) continue;
          const size_t n = static_cast<size_t>(count / kEvery);
          packet[u.DataAt + (n * 7919) % u.DataSize] ^= static_cast<uint8_t>(1u << (n % 8));
          ++damaged[static_cast<int>(dir)];
        }
        return true;
      });
    }
  };
  ASSERT_TRUE(two.Play(rig, {})) << "the host did not open a session";
  EXPECT_GT(damaged[0].load(), 0);
  EXPECT_GT(damaged[1].load(), 0);
  if (HasFailure()) return;
  for (const char* role : {"host", "opponent"}) {
    SCOPED_TRACE(role);
    const std::string lines = two.Path(std::string(role) + ".lines");
    EXPECT_EQ(LinesWith(lines, kDroppedText).size(), 1u);
    EXPECT_EQ(LinesWith(lines, kHostLostText).size(), 0u);
    EXPECT_EQ(LinesWith(lines, kJoinerLostText).size(), 0u);
  }
  two.ExpectBattlesAlike(kFramesAlike, true);
}

}  // namespace
