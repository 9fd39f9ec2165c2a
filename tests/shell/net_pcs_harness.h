// The network PCs of the shell's tests: copies of this test program in child processes,
// each the whole game (main window, frame loop, title menus, character select, battles)
// over a picture that draws nothing, its player's keys scripted and the set-up dialog
// driven through its handlers; every battle frame's state hash is written down. The
// parent starts them (each runs one test case of the program, told its role by
// environment variables), waits for them, and reads what they wrote. Frames pass as
// fast as each process runs, so a host holds back while a joiner lags too far behind
// (a board of counters in a file every process maps). Every wait is bounded.
#pragma once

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
#include <utility>
#include <vector>

#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/state_hash.h"
#include "fakes/fake_music_player.h"
#include "fakes/fake_texture_device.h"
#include "fakes/null_display.h"
#include "fakes/game_sandbox.h"
#include "fakes/menu_rig.h"
#include "fakes/net_setup_services.h"
#include "fakes/scripted_devices.h"
#include "frontend/net_input_hooks.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "frontend/topd.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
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

namespace pcs {

inline bool WriteText(const std::string& path, const std::string& text) {
  return files::WriteFileAtomic(path, text.data(), text.size());
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Env(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

// ---------------------------------------------------------------------------
// How far behind the host a joiner is, shared between the processes.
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
static_assert(std::atomic<int64_t>::is_always_lock_free);

// A board of such counters (`T`, all atomics) in the file `path`, mapped by every
// process that calls this; the first call lays it out, zeroed.
template <class T>
T* MapShared(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0644);
  if (fd < 0) return nullptr;
  void* p = MAP_FAILED;
  if (ftruncate(fd, sizeof(T)) == 0) p = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return p == MAP_FAILED ? nullptr : static_cast<T*>(p);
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
  std::string Header;             // seed counter, fighters, versions, stage (and rounds to win)
  std::vector<uint64_t> Hashes;   // one per battle frame recorded
  std::pair<int32_t, int32_t> Wins;  // round wins at the last of them
};

// What a battle's record holds.
struct Recording {
  bool RoundsInHeader = true;      // the match's length, read at the battle's first step
  bool NetworkFramesOnly = false;  // only frames while the battle is a network one: once
                                   // the session is over each PC plays on alone
};

class HashingBattle final : public IBattleManager {
 public:
  HashingBattle(std::unique_ptr<IBattleManager> inner, BattleRecord& record, Recording how)
      : inner_(std::move(inner)), record_(record), how_(how) {}
  void Step() override {
    // The match length is set once the battle object exists.
    if (first_ && how_.RoundsInHeader) record_.Header += ' ' + std::to_string(RoundsToWinMatch);
    first_ = false;
    inner_->Step();
    if (how_.NetworkFramesOnly && NetBattle == 0) return;
    record_.Hashes.push_back(BattleStateHash());
    record_.Wins = {PlayerStatus[1].RoundWins, PlayerStatus[2].RoundWins};
  }
  void SetHP(int32_t player, int32_t hp) override { inner_->SetHP(player, hp); }

 private:
  std::unique_ptr<IBattleManager> inner_;
  BattleRecord& record_;
  Recording how_;
  bool first_ = true;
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
  Recording How;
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
    return std::make_unique<HashingBattle>(std::move(inner), Battles.back(), How);
  }
};

// The dialog as the player plays it: which item, which path, which port.
struct DialogPlan {
  std::string Name;
  int32_t Role = 0;           // RGroup1: 0 host, 1 opponent, 2 spectator
  bool ByPassword = false;    // the host named by its password, else its address
  int32_t Port = 0;           // a joiner's; the host picks a free one
  std::string PortFile;       // the host writes the port it opened on here
};
inline DialogPlan g_plan;

// A port no one listens on now: the system's choice for a session opened and closed.
inline int FreePort() {
  net::TDXPlay probe;
  if (!probe.Open("probe", net::kAnyFreePort, "127.0.0.1")) return 0;
  int port = probe.BoundPort();
  probe.Close();
  return port;
}

// The versus menu's network item: the set-up dialog driven through its handlers.
inline void PlayTheDialog() {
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
  // The lines the game logged, once CaptureLines has replaced the sandbox's capture
  // (they may come from the session's own thread).
  std::mutex linesMutex;
  std::vector<std::string> lines;
  bool capturing = false;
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
  std::chrono::steady_clock::time_point deadline;
  int64_t frames = 0;  // passes that ran a frame
  JoinerSlot* own = nullptr;        // a joiner's place on the board
  std::vector<JoinerWatch> joiners;  // the host's
  std::function<void()> FrameRan;   // after each pass that ran a frame

  // `time`: how long this PC may take for its whole play.
  explicit Pc(std::chrono::seconds time) : deadline(std::chrono::steady_clock::now() + time) {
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

  // The game's log lines kept here from now on, each also shown to `seen` (under the
  // lock), and written out with the results.
  void CaptureLines(std::function<void(const std::string&)> seen = {}) {
    capturing = true;
    logging::SetSink([this, seen = std::move(seen)](const std::string& line) {
      std::lock_guard lock(linesMutex);
      lines.push_back(line);
      if (seen) seen(line);
    });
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
    if (ran) {
      for (JoinerWatch& j : joiners) j.HostRanFrame();
      if (FrameRan) FrameRan();
    }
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
  // Player 1's button A pressed for six frames and let go for six, over and over.
  std::function<uint8_t()> TappingA() {
    return [this] { return (frames / 6) % 2 ? ibButtonA : uint8_t{0}; };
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

  // The battles' hashes in <role>.hashes, the log window's lines in <role>.log, and
  // the lines the game logged, where they are captured, in <role>.lines.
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
    if (!capturing) return;
    std::string logged;
    {
      std::lock_guard lock(linesMutex);
      for (const std::string& l : lines) logged += l + "\n";
    }
    EXPECT_TRUE(WriteText(folder + "/" + role + ".lines", logged));
  }
};

// Player 1's keys in a fight: walks in and strikes, over and over.
inline uint8_t Attacker(int64_t frame) {
  int64_t t = frame % 24;
  if (t < 12) return ibRight;
  if (t < 16) return ibButtonA;
  return 0;
}

// Player 2 (the opponent's own player 1 keys): steps about and strikes now and then.
inline uint8_t Wanderer(int64_t frame) {
  int64_t t = frame % 90;
  if (t < 20) return ibRight;  // towards player 1 from the right side
  if (t < 24) return ibButtonA;
  return 0;
}

// The host at the character select: picks player 1's fighter and the stage, and waits
// for the battle to start.
inline void HostPicksAndStarts(Pc& pc) {
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  ASSERT_TRUE(
      pc.Until([&] { return pc.Top()->Confirmed[1] != 0 || pc.Top()->SelectPhase == spStage; }, pc.TappingA()));
  ASSERT_TRUE(pc.Until([&] { return pc.Top()->SelectPhase == spStage; }));
  ASSERT_TRUE(pc.Until([&] { return BattleRunning == 1; }, pc.TappingA()));
}

// ---------------------------------------------------------------------------
// The parent's side.

// The test case of this program that a child runs, and the prefix of the environment
// variables that tell it its role (PREFIX_ROLE, PREFIX_FOLDER, PREFIX_PORT).
struct ChildCase {
  std::string Test;       // Suite.Name
  std::string EnvPrefix;  // up to and with its last '_'
};

// What a child was told; no role in the parent.
struct ChildArgs {
  std::string Role;
  std::string Folder;
  int Port = 0;
};

inline ChildArgs ReadChildArgs(const ChildCase& c) {
  return {Env(c.EnvPrefix + "ROLE"), Env(c.EnvPrefix + "FOLDER"), std::atoi(Env(c.EnvPrefix + "PORT").c_str())};
}

struct Child {
  std::string role;
  pid_t pid = -1;
  int status = -1;
};

// Starts a child in its role; its output goes to <folder>/<role>.out. -1 when it
// could not start.
inline pid_t Spawn(const ChildCase& c, const std::string& role, const std::string& folder, int port) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind(c.EnvPrefix, 0) != 0 && v.rfind("GTEST_", 0) != 0) env.push_back(v);
  }
  env.push_back(c.EnvPrefix + "ROLE=" + role);
  env.push_back(c.EnvPrefix + "FOLDER=" + folder);
  env.push_back(c.EnvPrefix + "PORT=" + std::to_string(port));
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + c.Test;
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

// Waits for a file a child writes, while its writer runs; false when it does not come.
inline bool WaitForFile(const std::string& path, Child& writer, std::chrono::steady_clock::time_point deadline) {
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

// Starts the host and waits for the port its session opened on (<folder>/port); 0
// when it opened none.
inline int StartHost(const ChildCase& c, Child& host, const std::string& folder,
                     std::chrono::steady_clock::time_point deadline) {
  host.pid = Spawn(c, host.role, folder, 0);
  if (host.pid <= 0 || !WaitForFile(folder + "/port", host, deadline)) return 0;
  return std::atoi(ReadText(folder + "/port").c_str());
}

// Waits for every child until the deadline; meanwhile `watch`, when given, is asked
// every 20 ms, and when it answers false the wait ends. Those still running then are
// ended, and count as failed.
inline void WaitForChildren(std::vector<Child>& children, std::chrono::steady_clock::time_point deadline,
                            const std::function<bool()>& watch = {}) {
  while (std::chrono::steady_clock::now() < deadline &&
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
}

// Reports each child that failed, with what it wrote.
inline void ReportChildren(const std::vector<Child>& children, const std::string& folder) {
  for (const Child& c : children) {
    bool ok = c.status != -1 && WIFEXITED(c.status) && WEXITSTATUS(c.status) == 0;
    EXPECT_TRUE(ok) << c.role << " failed:\n" << ReadText(folder + "/" + c.role + ".out");
  }
}

inline void FinishChildren(std::vector<Child>& children, std::chrono::steady_clock::time_point deadline,
                           const std::string& folder) {
  WaitForChildren(children, deadline);
  ReportChildren(children, folder);
}

// The battles a child wrote in a .hashes file.
inline std::vector<BattleRecord> ReadHashes(const std::string& path) {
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
inline int64_t FirstDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return static_cast<int64_t>(i);
  return -1;
}

}  // namespace pcs
