// Network battles over a lossy link, with three copies of the program, each in a child
// process of its own (net_pcs.h): the host, then a watcher ("観戦する", before any
// opponent, so that it follows the host from the character select on), then the
// opponent. The watcher and the opponent each join through a relay of their own
// (tests/fakes/lossy_relay.h) at 127.0.0.1 and the relay's port, as a player joins
// through the manual connection; the relay treats both directions alike. Two scripted
// players press keys (a new combination every kHoldFrames battle frames, drawn from the
// run's seed) through one match of three round wins, or the case's battle time,
// whichever ends first. kEventAtMs into the battle the blackout cases darken both relays
// for their length, and the last case kills the opponent's process.
//
// The cases (BM_NetLink/<link>/seed:<n>; --seeds=N runs seeds 1 to N, --battle_s=S sets
// the battle time of the cases without an event, 60 s unless given):
//   clean; 30ms_10jit_1loss; 80ms_5jit_5loss_10reord_5dup; 150ms_1loss; 150ms_15loss;
//   150ms_15loss_256kbit_64kq; 30ms_10jit_15loss; blackout5s; blackout5s_30ms_10jit_1loss;
//   blackout8s_30ms_10jit_1loss; opponent_killed
// (delay ± jitter one way, then the shares lost, held back by 40 ms and sent twice;
// 256kbit_64kq: each way first a bottleneck of 256 kbit/s, 32,000 bytes a second with
// the packets' IPv4 and UDP headers, behind a drop-tail queue of 64 KiB, each relay's
// its own).
//
// The figures (battle times in seconds from the host's battle start):
//   reached      1 when the battle started
//   held         1 when neither player dropped the other up to the end of the battle
//   host_lost_s  when the host dropped the opponent (-1: never); opp_lost_s when the
//                opponent lost the session, watcher_lost_s when the watcher did (the
//                label says it in words, and for a drop before the battle, when)
//   battle_s     the battle's length on the host
//   stalls, stall_max_frames, stall_max_ms: the host's stalls (passes in which it waited
//                for the opponent's input, NetLagCount above NetLagLimit): how many, the
//                longest in passes and in milliseconds; notices: those long enough to show
//                "2Pが遅延しているので一時停止します" (over 20 passes)
//   stalled_s, stalled_share: the battle's seconds (counted from its start, to the
//                nearest whole one) with a stall in them, and their share; notice_s: those in
//                which the notice showed
//   opp_queue_max, opp_queue_med: the opponent's queue of the host's frames (its
//                "遅延値") over its frames in the session from kLoadingMs into the battle on
//   opp_behind_max, opp_behind_med: the host's battle frame less the opponent's at the
//                same moment (what the queue holds and what is still on the way)
//   frames, pace  the host's battle frames in the battle's time, and their share of the
//                game's 62.5 a second
//   host_opp_dgram_s, host_opp_bytes_s, opp_host_dgram_s, opp_host_bytes_s,
//   host_watch_dgram_s, host_watch_bytes_s: the datagrams and UDP payload bytes a second
//                the host sent its opponent, the opponent the host, and the host its
//                watcher (what each put into its relay, before the link's loss and
//                queue), from the relays' counters over the battle's length
//   host_opp_qdrop_s, opp_host_qdrop_s, host_watch_qdrop_s  (a bottleneck) the
//                datagrams a second of those that found the bottleneck's queue full
//   host_opp_repair_p50, _p90, _p99, opp_host_repair_p50, _p90, _p99: of the messages
//                of the host's stream to its opponent, and of the opponent's to the
//                host, first sent in the battle whose first datagram was lost on the
//                way (or dark), the milliseconds from that datagram's coming into the
//                relay to the first datagram that carried the message leaving it
//                (nearest rank); host_opp_repaired, opp_host_repaired how many there were;
//                host_opp_gap_p50, _p90, _p99, opp_host_gap_p50, _p90, _p99: the milliseconds
//                between two datagrams of each way coming into the relay in the battle
//   back_in_step_s  (blackouts) from the link's return to the start of the first second
//                in which the host ran without a stall and the opponent's queue stayed
//                at 10 or less (no frame skipped to catch up); -1: never
//   noticed_s, noticed_frames  (the killed opponent) from the kill to the host dropping
//                it, and the passes it stalled meanwhile
//   alike        1 when the three battles were the same frame by frame (the battle state
//                hash after every battle frame that two PCs both played in the session);
//                frames_alike how many frames of the opponent's (the watcher's when it
//                was killed) were compared with the host's, watcher_frames_alike how many
//                of the watcher's; same_end 1 when the three hashes agree at the host's
//                last battle frame
// Every PC's log and record are written to net_link/ beside this program.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/state_hash.h"
#include "fakes/enet_frames.h"
#include "fakes/lossy_relay.h"
#include "machine_header.h"
#include "net_pcs.h"
#include "platform/reliable_stream.h"

namespace {

using namespace net_pcs;

constexpr uint32_t kEventAtMs = 20000;   // the blackout's or the kill's time in the battle
constexpr uint32_t kAfterEventMs = 25000;  // the battle goes on this long after the link's return
constexpr uint32_t kKilledCapMs = 30000;   // a host that never notices the kill ends then
constexpr uint32_t kReachMs = 120000;      // from the opponent's start to the battle's
constexpr uint32_t kCatchUpMs = 20000;     // for the others to play the host's last frame
constexpr uint32_t kGiveUpMs = 400000;     // a PC that is still running then ends
constexpr int64_t kHoldFrames = 12;
constexpr double kFramesPerS = 62.5;  // the game's pace: a frame every 16 ms
constexpr int32_t kInStepQueue = 10;
// The battle's first seconds, in which the PCs' different times to load the battle show
// in the opponent's queue, are left out of how far it fell behind.
constexpr uint32_t kLoadingMs = 2000;

struct LinkCase {
  const char* Name;
  lossy::LinkSettings Link;
  uint32_t BlackoutMs = 0;
  bool Kill = false;
};

const LinkCase kCases[] = {
    {"clean", {}},
    {"30ms_10jit_1loss", {.DelayMs = 30, .JitterMs = 10, .Loss = 0.01}},
    {"80ms_5jit_5loss_10reord_5dup", {.DelayMs = 80, .JitterMs = 5, .Loss = 0.05, .Reorder = 0.10, .Duplicate = 0.05}},
    {"150ms_1loss", {.DelayMs = 150, .Loss = 0.01}},
    {"150ms_15loss", {.DelayMs = 150, .Loss = 0.15}},
    {"150ms_15loss_256kbit_64kq", {.DelayMs = 150, .Loss = 0.15, .RateBytesPerS = 32000, .QueueBytes = 64 * 1024}},
    {"30ms_10jit_15loss", {.DelayMs = 30, .JitterMs = 10, .Loss = 0.15}},
    {"blackout5s", {}, 5000},
    {"blackout5s_30ms_10jit_1loss", {.DelayMs = 30, .JitterMs = 10, .Loss = 0.01}, 5000},
    {"blackout8s_30ms_10jit_1loss", {.DelayMs = 30, .JitterMs = 10, .Loss = 0.01}, 8000},
    {"opponent_killed", {}, 0, true},
};

// What the children are told (set before they are started).
uint32_t g_battleMs = 60000;  // the battle time of a case without an event
uint32_t g_endAfterMs = 0;    // this case's battle time on the host
bool g_killCase = false;
uint64_t g_seed = 1;

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A player's keys in a battle frame: mostly towards the other side (the host starts on
// the left), with buttons pressed and let go.
uint8_t BattleKeys(Role role, int64_t frame) {
  const uint64_t x = Mix(g_seed * 1000003u + static_cast<uint64_t>(role) * 7919u + static_cast<uint64_t>(frame / kHoldFrames));
  const uint8_t ahead = role == kHost ? ibRight : ibLeft, back = role == kHost ? ibLeft : ibRight;
  const uint8_t ways[8] = {0, ahead, ahead, back, ibDown, static_cast<uint8_t>(ibUp | ahead),
                           static_cast<uint8_t>(ibDown | ahead), ahead};
  const uint8_t buttons = static_cast<uint8_t>(((x >> 8) & (x >> 12) & 0x0F) << 4);
  return static_cast<uint8_t>(ways[x & 7] | buttons);
}

struct Sample {
  uint32_t At = 0;
  int64_t Frame = 0;
  int32_t Queue = 0;
};
struct StallSpan {
  uint32_t From = 0, To = 0;
  int32_t Passes = 0;
  uint32_t NoticeFrom = 0;  // when the notice first showed (0: never)
};

// What one PC saw, written to <role>.rec when it ends and read back by the benchmark.
struct Record {
  bool Present = false;
  uint32_t JoinedAt = 0, BattleAt = 0, EndAt = 0, LostAt = 0;
  int64_t EndFrame = -1, LostFrame = -1;
  bool LostInBattle = false;
  std::vector<Sample> Samples;
  std::vector<StallSpan> Stalls;
  std::vector<uint64_t> Hashes;  // by battle frame; 0: none

  void Write(const std::string& name) const {
    std::ostringstream out;
    out << "joined " << JoinedAt << "\nbattle " << BattleAt << "\nend " << EndAt << " " << EndFrame << "\nlost "
        << LostAt << " " << LostFrame << " " << (LostInBattle ? 1 : 0) << "\n";
    for (const Sample& s : Samples) out << "s " << s.At << " " << s.Frame << " " << s.Queue << "\n";
    for (const StallSpan& s : Stalls) out << "x " << s.From << " " << s.To << " " << s.Passes << " " << s.NoticeFrom << "\n";
    for (size_t f = 0; f < Hashes.size(); ++f)
      if (Hashes[f] != 0) out << "h " << f << " " << Hashes[f] << "\n";
    WriteText(name, out.str());
  }
  static Record Read(const std::string& name) {
    Record r;
    std::ifstream in(Folder() / name);
    if (!in) return r;
    r.Present = true;
    std::string key;
    while (in >> key) {
      if (key == "joined") in >> r.JoinedAt;
      else if (key == "battle") in >> r.BattleAt;
      else if (key == "end") in >> r.EndAt >> r.EndFrame;
      else if (key == "lost") {
        int inBattle = 0;
        in >> r.LostAt >> r.LostFrame >> inBattle;
        r.LostInBattle = inBattle != 0;
      } else if (key == "s") {
        Sample s;
        in >> s.At >> s.Frame >> s.Queue;
        r.Samples.push_back(s);
      } else if (key == "x") {
        StallSpan s;
        in >> s.From >> s.To >> s.Passes >> s.NoticeFrom;
        r.Stalls.push_back(s);
      } else if (key == "h") {
        size_t f = 0;
        uint64_t h = 0;
        in >> f >> h;
        if (f < 1000000) {
          if (r.Hashes.size() <= f) r.Hashes.resize(f + 1);
          r.Hashes[f] = h;
        }
      }
    }
    return r;
  }
};

// One PC's script, between the passes of its frame loop.
struct Script {
  Keys keys;
  Record rec;
  int64_t pass = 0;
  bool walked = false, inSession = false, battleOver = false, written = false;
  int32_t netFrame0 = 0, lastNetFrame = 0;
  int64_t frame = -1;  // battle frames played
  bool stalling = false;
  StallSpan stall;
  uint32_t start = clk::NowMs(), hostEndSeenAt = 0;
  int64_t hostEndFrame = -1;

  bool Pass(TForm1& form) {
    ++pass;
    const uint32_t now = clk::NowMs();
    if (!walked) return Walk();
    NoteSession(now);
    if (!battleOver) {
      if (frame < 0 && BattleRunning == 1) StartBattle(now);
      if (frame >= 0) Battle(form, now);
      else keys.Hold(g_role != kWatcher && (pass / 6) % 2 ? ibButtonA : 0);  // the select: A now and then
    } else {
      keys.Hold(0);
    }
    const bool end = (pass % 30 == 0 && Exists("done")) || now - start > kGiveUpMs;
    if (end && !written) Finish(now);
    return end;
  }

  bool Walk() {
    if (g_role != kHost && !Exists("hosting")) return false;
    if (!WalkToTheNetworkItem(keys, pass - 90)) return false;
    walked = true;
    if (!NetSessionIsOpen()) {
      std::fprintf(stderr, "%s: no session after the network item\n", kFiles[g_role]);
      return true;
    }
    rec.JoinedAt = clk::NowMs();
    if (g_role == kHost) WriteText("hosting", "1");
    return false;
  }

  // The session with the other player: its loss is noted once.
  void NoteSession(uint32_t now) {
    if (NetBattle) inSession = true;
    if (inSession && !NetBattle && rec.LostAt == 0 && !battleOver) {
      rec.LostAt = now;
      rec.LostFrame = frame;
      rec.LostInBattle = frame >= 0;
    }
    if (g_role == kWatcher && SpectatorRoomState == rsEmpty && NetSessionIsOpen() && !Exists("watching"))
      WriteText("watching", "1");
  }

  void StartBattle(uint32_t now) {
    frame = 0;
    netFrame0 = lastNetFrame = NetFrame;
    rec.BattleAt = now;
    rec.Hashes.reserve(16384);
    rec.Samples.reserve(16384);
    WriteText(std::string(kFiles[g_role]) + "_battle_at", std::to_string(now));
  }

  void Battle(TForm1&, uint32_t now) {
    if (NetFrame != lastNetFrame) {
      lastNetFrame = NetFrame;
      frame = static_cast<int64_t>(static_cast<uint32_t>(NetFrame) - static_cast<uint32_t>(netFrame0));
      rec.Samples.push_back({now, frame, NetQueueLength});
      if (BattleRunning == 1 && BattleManagerAlive) {
        if (rec.Hashes.size() <= static_cast<size_t>(frame)) rec.Hashes.resize(static_cast<size_t>(frame) + 1);
        rec.Hashes[static_cast<size_t>(frame)] = BattleStateHash();
      }
    }
    keys.Hold(BattleKeys(g_role, frame));
    if (g_role == kHost) {
      NoteStall(now);
      const uint32_t ran = now - rec.BattleAt;
      const bool over = BattleRunning != 1 || (g_killCase ? (rec.LostAt != 0 && now - rec.LostAt >= 1500) : false) ||
                        ran >= g_endAfterMs;
      if (over) {
        EndBattle(now);
        WriteText("host_end", std::to_string(frame));
      }
      return;
    }
    // The others play up to the host's last frame (or as far as they get).
    if (hostEndFrame < 0 && Exists("host_end")) {
      hostEndFrame = std::stoll(ReadText("host_end"));
      hostEndSeenAt = now;
    }
    if (hostEndFrame >= 0 && (frame >= hostEndFrame || BattleRunning != 1 || now - hostEndSeenAt >= kCatchUpMs)) {
      EndBattle(now);
      WriteText(std::string(kFiles[g_role]) + "_caught_up", "1");
    }
  }

  // The host's stalls: the passes in which NetLagCount stands above NetLagLimit.
  void NoteStall(uint32_t now) {
    const bool stalled = NetBattle && NetRole == nrHost && NetLagCount > NetLagLimit;
    if (stalled) {
      if (!stalling) stall = {now, now, 0, 0};
      stalling = true;
      stall.Passes = std::max(stall.Passes, NetLagCount - static_cast<int32_t>(NetLagLimit));
      if (stall.NoticeFrom == 0 && NetLagCount > NetLagLimit + 20) stall.NoticeFrom = now;
    } else if (stalling) {
      CloseStall(now);
    }
  }
  void CloseStall(uint32_t now) {
    stalling = false;
    stall.To = now;
    rec.Stalls.push_back(stall);
  }

  void EndBattle(uint32_t now) {
    if (stalling) CloseStall(now);
    battleOver = true;
    rec.EndAt = now;
    rec.EndFrame = frame;
  }

  void Finish(uint32_t now) {
    if (frame >= 0 && !battleOver) EndBattle(now);
    rec.Write(std::string(kFiles[g_role]) + ".rec");
    written = true;
  }
};

int RunLinkPc(Role role) {
  Script script;
  const int status = RunPcWithLooks(role, script.keys, [&](TForm1& form) { return script.Pass(form); }, {}, [] {
    if (g_role == kHost) Settings.WinsPerMatch = 3;
  });
  // A game that ended by itself still tells what it saw.
  if (!script.written) script.Finish(clk::NowMs());
  return status;
}

// ---------------------------------------------------------------------------
// The figures, from the three records.

double Median(std::vector<int64_t> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return static_cast<double>(v[v.size() / 2]);
}

double Seconds(uint32_t from, uint32_t to) { return static_cast<double>(static_cast<int32_t>(to - from)) / 1000.0; }

// The host's battle frame at `at` (its last sample then), or -1.
int64_t HostFrameAt(const Record& host, uint32_t at) {
  auto it = std::upper_bound(host.Samples.begin(), host.Samples.end(), at,
                             [](uint32_t t, const Sample& s) { return static_cast<int32_t>(t - s.At) < 0; });
  return it == host.Samples.begin() ? -1 : std::prev(it)->Frame;
}

// Frames of a PC played in the session (all, when it never lost it; none, when it lost
// it before the battle).
int64_t SessionFrames(const Record& r) {
  if (r.LostAt != 0) return r.LostInBattle ? r.LostFrame : 0;
  return static_cast<int64_t>(r.Hashes.size()) - 1;
}

struct Comparison {
  int64_t Frames = 0, Differ = 0;
};
Comparison Compare(const Record& a, const Record& b) {
  Comparison c;
  const int64_t last = std::min(SessionFrames(a), SessionFrames(b));
  for (int64_t f = 1; f <= last; ++f) {
    const uint64_t ha = a.Hashes[static_cast<size_t>(f)], hb = b.Hashes[static_cast<size_t>(f)];
    if (ha == 0 || hb == 0) continue;
    ++c.Frames;
    if (ha != hb) ++c.Differ;
  }
  return c;
}

// From `from` on: the first moment that starts a second in which the host ran without a
// stall and the opponent's queue stayed at kInStepQueue or less; 0 when none.
uint32_t BackInStep(const Record& host, const Record& opp, uint32_t from) {
  for (const Sample& s : opp.Samples) {
    if (static_cast<int32_t>(s.At - from) < 0) continue;
    const uint32_t to = s.At + 1000;
    if (static_cast<int32_t>(host.EndAt - to) < 0) return 0;
    bool ok = true;
    for (const StallSpan& st : host.Stalls)
      if (static_cast<int32_t>(st.From - to) < 0 && static_cast<int32_t>(st.To - s.At) > 0) ok = false;
    int samples = 0;
    for (const Sample& o : opp.Samples)
      if (static_cast<int32_t>(o.At - s.At) >= 0 && static_cast<int32_t>(o.At - to) < 0) {
        ++samples;
        if (o.Queue > kInStepQueue) ok = false;
      }
    if (ok && samples >= 30 && HostFrameAt(host, to) - HostFrameAt(host, s.At) >= 30) return s.At;
  }
  return 0;
}

// One direction of a relay: when each datagram came into it, and for each message of the
// stream it carries, when the first datagram that carried it came and when the first
// that carried it left (handed on). A message whose first datagram never left was
// repaired by a later one. Fed on the relay's thread, read once it has stopped.
class MessageTimes {
 public:
  void Came(const std::vector<uint8_t>& packet) { Note(packet, false); }
  void Left(const std::vector<uint8_t>& packet) { Note(packet, true); }
  // The gaps (ms) between the datagrams that came into the relay from `from` to `to`.
  std::vector<int64_t> Gaps(uint32_t from, uint32_t to) const {
    std::vector<int64_t> ms;
    for (size_t i = 1; i < came_.size(); ++i)
      if (static_cast<int32_t>(came_[i - 1] - from) >= 0 && static_cast<int32_t>(to - came_[i]) > 0)
        ms.push_back(static_cast<int32_t>(came_[i] - came_[i - 1]));
    return ms;
  }
  // The repair times (ms) of the messages first sent from `from` to `to`.
  std::vector<int64_t> Repairs(uint32_t from, uint32_t to) const {
    std::vector<int64_t> ms;
    for (const Times& t : times_)
      if (t.Sent && t.Out && t.OutIn != t.SentIn && static_cast<int32_t>(t.SentAt - from) >= 0 &&
          static_cast<int32_t>(to - t.SentAt) > 0)
        ms.push_back(static_cast<int32_t>(t.OutAt - t.SentAt));
    return ms;
  }

 private:
  struct Times {
    bool Sent = false, Out = false;
    uint32_t SentAt = 0, SentIn = 0;  // when, and in which datagram (its number)
    uint32_t OutAt = 0, OutIn = 0;
  };
  static constexpr size_t kMostMessages = size_t{1} << 20;
  void Note(const std::vector<uint8_t>& packet, bool out) {
    const uint32_t now = clk::NowMs();
    std::lock_guard lock(lock_);
    if (!out) came_.push_back(now);
    for (const auto& u : enetframes::UnsequencedPayloads(packet)) {
      net::Datagram d;
      std::vector<uint8_t> scratch;
      if (!net::ReadDatagram(enetframes::DataOf(packet, u), d, scratch)) continue;
      for (uint32_t i = 0; i < d.Messages.size(); ++i) {
        const size_t n = d.First + i;
        if (n >= kMostMessages) break;
        if (times_.size() <= n) times_.resize(n + 1);
        Times& t = times_[n];
        if (!out && !t.Sent) t.Sent = true, t.SentAt = now, t.SentIn = d.Number;
        if (out && !t.Out) t.Out = true, t.OutAt = now, t.OutIn = d.Number;
      }
    }
  }
  mutable std::mutex lock_;
  std::vector<Times> times_;
  std::vector<uint32_t> came_;
};

// The value at share `q` of the sorted values (nearest rank); -1 for none.
double Percentile(std::vector<int64_t> v, double q) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  const size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
  return static_cast<double>(v[std::clamp<size_t>(rank, 1, v.size()) - 1]);
}

// Both ways of the watcher's and the opponent's relays at one moment.
struct RelayReading {
  uint32_t At = 0;
  lossy::RelayCounts Counts[3][2]{};  // by role and direction
};
RelayReading ReadRelays(const std::unique_ptr<lossy::LossyRelay> (&relays)[3]) {
  RelayReading r;
  r.At = clk::NowMs();
  for (Role role : {kWatcher, kOpponent})
    for (lossy::Direction d : {lossy::Direction::ToTarget, lossy::Direction::FromTarget})
      r.Counts[role][static_cast<size_t>(d)] = relays[role]->Counts(d);
  return r;
}

std::string Fixed(double v, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

void LinkCaseRun(benchmark::State& state, const LinkCase* c, uint64_t seed) {
  g_seed = seed;
  g_killCase = c->Kill;
  g_endAfterMs = c->Kill ? kEventAtMs + kKilledCapMs
                 : c->BlackoutMs ? kEventAtMs + c->BlackoutMs + kAfterEventMs
                                 : g_battleMs;
  for (auto _ : state) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    game_child::DataFolder();
    const int hostPort = FreePort();
    pid_t pids[3] = {-1, -1, -1};
    std::unique_ptr<lossy::LossyRelay> relays[3];
    auto stop = [&](const char* why) {
      EndPcs(pids);
      for (auto& r : relays) r.reset();
      if (why) state.SkipWithError(why);
    };
    g_port = hostPort;
    pids[kHost] = Spawn([] { return RunLinkPc(kHost); });
    if (!WaitFor("hosting", 60000)) return stop("the host did not open its session");
    for (Role r : {kWatcher, kOpponent}) {
      relays[r] = std::make_unique<lossy::LossyRelay>(hostPort, c->Link, seed * 2 + (r == kOpponent ? 1 : 0));
      if (relays[r]->Port() == 0) return stop("no relay");
    }
    // The opponent's stream and the host's to it, message by message.
    MessageTimes toHost, toOpponent;
    for (auto [d, times] : {std::pair{lossy::Direction::ToTarget, &toHost}, std::pair{lossy::Direction::FromTarget, &toOpponent}}) {
      relays[kOpponent]->SetTap(d, [times](const std::vector<uint8_t>& p) { times->Came(p); });
      relays[kOpponent]->SetHook(d, [times](std::vector<uint8_t>& p) {
        times->Left(p);
        return true;
      });
    }
    g_port = relays[kWatcher]->Port();
    pids[kWatcher] = Spawn([] { return RunLinkPc(kWatcher); });
    if (!WaitFor("watching", 60000)) return stop("the watcher did not join");
    g_port = relays[kOpponent]->Port();
    const uint32_t opponentStart = clk::NowMs();
    pids[kOpponent] = Spawn([] { return RunLinkPc(kOpponent); });

    // The battle, and the case's event in it.
    uint32_t battleAt = 0, returnAt = 0, killAt = 0;
    const bool reached = WaitFor("host_battle_at", kReachMs);
    RelayReading atStart, atEnd;  // the battle's traffic: from when its start is seen to its end
    if (reached) {
      atStart = ReadRelays(relays);
      battleAt = static_cast<uint32_t>(std::stoul(ReadText("host_battle_at")));
      bool event = false;
      for (uint32_t since = clk::NowMs(); !Exists("host_end") && clk::NowMs() - since < kGiveUpMs; clk::SleepMs(10)) {
        if (event || clk::NowMs() - battleAt < kEventAtMs) continue;
        event = true;
        if (c->BlackoutMs) {
          for (Role r : {kWatcher, kOpponent}) relays[r]->BlackoutNow(c->BlackoutMs);
          returnAt = clk::NowMs() + c->BlackoutMs;
        } else if (c->Kill && pids[kOpponent] > 0) {
          kill(pids[kOpponent], SIGKILL);
          killAt = clk::NowMs();
          waitpid(pids[kOpponent], nullptr, 0);
          pids[kOpponent] = -1;
        }
      }
      atEnd = ReadRelays(relays);
      WaitFor("watcher_caught_up", kCatchUpMs + 5000);
      if (!c->Kill) WaitFor("opponent_caught_up", kCatchUpMs + 5000);
    }
    lossy::RelayCounts counts[2] = {relays[kOpponent]->Counts(lossy::Direction::ToTarget),
                                    relays[kOpponent]->Counts(lossy::Direction::FromTarget)};
    stop(nullptr);

    const Record host = Record::Read("host.rec"), opp = Record::Read("opponent.rec"),
                 watcher = Record::Read("watcher.rec");
    std::string label;
    auto lostAt = [&](const Record& r) { return r.LostAt == 0 ? -1.0 : Seconds(battleAt, r.LostAt); };
    state.counters["reached"] = reached ? 1 : 0;
    if (!reached) {
      label = "never reached the battle";
      for (const auto& [who, r] : {std::pair{"host", &host}, std::pair{"opponent", &opp}, std::pair{"watcher", &watcher}})
        if (r->LostAt != 0) label += std::string("; ") + who + " lost the session " + Fixed(Seconds(opponentStart, r->LostAt)) + " s after the opponent started";
    } else {
      const double battleS = Seconds(host.BattleAt, host.EndAt);
      const bool held = host.LostAt == 0 && (c->Kill || opp.LostAt == 0);
      state.counters["held"] = held ? 1 : 0;
      state.counters["battle_s"] = battleS;
      state.counters["frames"] = static_cast<double>(host.EndFrame);
      state.counters["pace"] = battleS > 0 ? static_cast<double>(host.EndFrame) / (battleS * kFramesPerS) : 0;
      // What the PCs sent each other, a second.
      const double trafficS = Seconds(atStart.At, atEnd.At);
      auto perS = [&](Role r, lossy::Direction d, uint64_t lossy::RelayCounts::*field) {
        const size_t w = static_cast<size_t>(d);
        return trafficS > 0 ? static_cast<double>(atEnd.Counts[r][w].*field - atStart.Counts[r][w].*field) / trafficS : 0;
      };
      using lossy::RelayCounts;
      constexpr auto kUp = lossy::Direction::ToTarget, kDown = lossy::Direction::FromTarget;
      state.counters["host_opp_dgram_s"] = perS(kOpponent, kDown, &RelayCounts::In);
      state.counters["host_opp_bytes_s"] = perS(kOpponent, kDown, &RelayCounts::InBytes);
      state.counters["opp_host_dgram_s"] = perS(kOpponent, kUp, &RelayCounts::In);
      state.counters["opp_host_bytes_s"] = perS(kOpponent, kUp, &RelayCounts::InBytes);
      state.counters["host_watch_dgram_s"] = perS(kWatcher, kDown, &RelayCounts::In);
      state.counters["host_watch_bytes_s"] = perS(kWatcher, kDown, &RelayCounts::InBytes);
      for (auto [name, times] : {std::pair{"host_opp", &toOpponent}, std::pair{"opp_host", &toHost}}) {
        const std::vector<int64_t> repairs = times->Repairs(atStart.At, atEnd.At);
        state.counters[std::string(name) + "_repaired"] = static_cast<double>(repairs.size());
        for (auto [q, suffix] : {std::pair{0.5, "_repair_p50"}, std::pair{0.9, "_repair_p90"}, std::pair{0.99, "_repair_p99"}})
          state.counters[std::string(name) + suffix] = Percentile(repairs, q);
        const std::vector<int64_t> gaps = times->Gaps(atStart.At, atEnd.At);
        for (auto [q, suffix] : {std::pair{0.5, "_gap_p50"}, std::pair{0.9, "_gap_p90"}, std::pair{0.99, "_gap_p99"}})
          state.counters[std::string(name) + suffix] = Percentile(gaps, q);
      }
      if (c->Link.RateBytesPerS) {
        state.counters["host_opp_qdrop_s"] = perS(kOpponent, kDown, &RelayCounts::QueueDropped);
        state.counters["opp_host_qdrop_s"] = perS(kOpponent, kUp, &RelayCounts::QueueDropped);
        state.counters["host_watch_qdrop_s"] = perS(kWatcher, kDown, &RelayCounts::QueueDropped);
      }
      state.counters["host_lost_s"] = lostAt(host);
      state.counters["opp_lost_s"] = c->Kill ? -1 : lostAt(opp);
      state.counters["watcher_lost_s"] = lostAt(watcher);
      // The host's stalls in the battle.
      int32_t longest = 0, notices = 0;
      uint32_t longestMs = 0;
      const size_t seconds = static_cast<size_t>(std::llround(std::max(battleS, 0.0)));
      std::vector<bool> stalledSecond(seconds, false), noticeSecond(seconds, false);
      auto mark = [&](std::vector<bool>& in, uint32_t from, uint32_t to) {
        for (uint32_t k = (from - host.BattleAt) / 1000; k <= (to - host.BattleAt) / 1000 && k < in.size(); ++k)
          in[k] = true;
      };
      for (const StallSpan& s : host.Stalls) {
        longest = std::max(longest, s.Passes);
        longestMs = std::max(longestMs, s.To - s.From);
        mark(stalledSecond, s.From, s.To);
        if (s.NoticeFrom == 0) continue;
        ++notices;
        mark(noticeSecond, s.NoticeFrom, s.To);
      }
      const auto stalledS = std::count(stalledSecond.begin(), stalledSecond.end(), true);
      state.counters["notice_s"] = static_cast<double>(std::count(noticeSecond.begin(), noticeSecond.end(), true));
      state.counters["stalls"] = static_cast<double>(host.Stalls.size());
      state.counters["stall_max_frames"] = longest;
      state.counters["stall_max_ms"] = longestMs;
      state.counters["notices"] = notices;
      state.counters["stalled_s"] = static_cast<double>(stalledS);
      state.counters["stalled_share"] = seconds > 0 ? static_cast<double>(stalledS) / static_cast<double>(seconds) : 0;
      // How far the opponent fell behind, while in the session.
      std::vector<int64_t> queue, behind;
      for (const Sample& s : opp.Samples) {
        if (static_cast<int32_t>(s.At - host.BattleAt) < static_cast<int32_t>(kLoadingMs)) continue;
        if (opp.LostAt != 0 && static_cast<int32_t>(s.At - opp.LostAt) >= 0) break;
        if (host.LostAt != 0 && static_cast<int32_t>(s.At - host.LostAt) >= 0) break;
        queue.push_back(s.Queue);
        if (const int64_t h = HostFrameAt(host, s.At); h >= 0) behind.push_back(h - s.Frame);
      }
      state.counters["opp_queue_max"] = queue.empty() ? -1 : static_cast<double>(*std::max_element(queue.begin(), queue.end()));
      state.counters["opp_queue_med"] = Median(queue);
      state.counters["opp_behind_max"] = behind.empty() ? -1 : static_cast<double>(*std::max_element(behind.begin(), behind.end()));
      state.counters["opp_behind_med"] = Median(behind);
      if (c->BlackoutMs) {
        const uint32_t back = held ? BackInStep(host, opp, returnAt) : 0;
        state.counters["back_in_step_s"] = back ? Seconds(returnAt, back) : -1;
      }
      if (c->Kill) {
        state.counters["noticed_s"] = host.LostAt ? Seconds(killAt, host.LostAt) : -1;
        state.counters["noticed_frames"] = host.Stalls.empty() ? 0 : host.Stalls.back().Passes;
      }
      // The same battle on every PC.
      const Comparison withOpp = c->Kill ? Comparison{} : Compare(host, opp), withWatcher = Compare(host, watcher);
      // (a watcher that lost the session before the battle has nothing to compare)
      const bool alike = withOpp.Differ == 0 && withWatcher.Differ == 0 && (withOpp.Frames > 0 || withWatcher.Frames > 0);
      state.counters["alike"] = alike ? 1 : 0;
      state.counters["frames_alike"] = static_cast<double>(c->Kill ? withWatcher.Frames : withOpp.Frames);
      state.counters["watcher_frames_alike"] = static_cast<double>(withWatcher.Frames);
      auto hashAt = [](const Record& r, int64_t f) {
        return f >= 0 && static_cast<size_t>(f) < r.Hashes.size() ? r.Hashes[static_cast<size_t>(f)] : 0;
      };
      const uint64_t endHash = hashAt(host, host.EndFrame);
      const bool sameEnd = endHash != 0 && hashAt(watcher, host.EndFrame) == endHash &&
                           (c->Kill || hashAt(opp, host.EndFrame) == endHash);
      state.counters["same_end"] = sameEnd ? 1 : 0;
      label = held ? "held" : "dropped";
      if (host.LostAt) label += "; the host dropped the opponent at " + Fixed(lostAt(host)) + " s";
      if (!c->Kill && opp.LostAt) label += "; the opponent lost the host at " + Fixed(lostAt(opp)) + " s";
      if (watcher.LostAt) label += "; the watcher lost the host at " + Fixed(lostAt(watcher)) + " s";
      label += "; " + std::string(alike ? "alike" : "differ") + (sameEnd ? ", same end" : ", other ends");
      if (withOpp.Differ || withWatcher.Differ)
        label += " (" + std::to_string(withOpp.Differ) + " and " + std::to_string(withWatcher.Differ) + " frames differ)";
    }
    label += "; relay to/from the host passed " + std::to_string(counts[0].Passed) + "/" + std::to_string(counts[1].Passed) +
             ", dropped " + std::to_string(counts[0].Dropped) + "/" + std::to_string(counts[1].Dropped);
    if (c->Link.RateBytesPerS)
      label += " (at the queue " + std::to_string(counts[0].QueueDropped) + "/" + std::to_string(counts[1].QueueDropped) + ")";
    state.SetLabel(label);
    state.SetIterationTime(std::max(1e-3, reached ? Seconds(host.BattleAt, host.EndAt) : 0.0));
    // Each case's records stay beside the others'.
    const std::filesystem::path keep = Folder().parent_path() / "net_link_runs" / (std::string(c->Name) + "_seed" + std::to_string(seed));
    std::filesystem::remove_all(keep);
    std::filesystem::create_directories(keep.parent_path());
    std::filesystem::rename(Folder(), keep);
  }
}

// Takes --name=value off the command line; `fallback` when it is not there.
long TakeFlag(int& argc, char** argv, const char* name, long fallback) {
  const std::string prefix = std::string("--") + name + "=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
      const long v = std::strtol(argv[i] + prefix.size(), nullptr, 10);
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      return v;
    }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  const long seeds = std::clamp(TakeFlag(argc, argv, "seeds", 1), 1L, 100L);
  g_battleMs = static_cast<uint32_t>(std::clamp(TakeFlag(argc, argv, "battle_s", 60), 10L, 600L) * 1000);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  net_pcs::Folder() = std::filesystem::canonical("/proc/self/exe").parent_path() / "net_link";
  virtual_desktop::StartForBenchmark(net_pcs::Desktop(), "SDL_VIDEODRIVER's driver");
  for (const LinkCase& c : kCases)
    for (long seed = 1; seed <= seeds; ++seed)
      benchmark::RegisterBenchmark((std::string("BM_NetLink/") + c.Name + "/seed:" + std::to_string(seed)).c_str(),
                                   LinkCaseRun, &c, static_cast<uint64_t>(seed))
          ->UseManualTime()
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  net_pcs::Desktop().Stop();
  return 0;
}
