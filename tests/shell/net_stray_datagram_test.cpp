// Whole games over the tests' lossy relay with datagrams put on the path: a host and
// its opponent, each a process of this test program running the whole game (main
// window, frame loop, title menus, character select, a one-round battle) over a silent
// picture (net_pcs_harness.h), joined through a relay of 30 ms each way that the parent
// runs. The relay's hooks reach into ENet's packets (fakes/enet_frames.h) to the
// session's stream datagrams and alter them as a broken or hostile path would:
// - an acknowledgement of messages the opponent never had, in the middle of a blackout:
//   the session must end with a line saying why, or go on in step; it never stands;
// - input messages numbered ahead of the host's, with other keys, sent as the host:
//   the session ends rather than the two PCs playing two different battles;
// - a sound datagram that no peer's stream could send (numbered far beyond the last,
//   or acknowledging messages never sent): the side it comes to ends the session at
//   once, with a line that names it;
// - now and then a damaged byte: the datagram is dropped, said once in the log, and
//   the battle goes on alike on both PCs.
// Every battle frame's state hash is written down while the battle is a network one,
// and the parent compares the frames both PCs played. Every wait is bounded.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/enet_frames.h"
#include "fakes/lossy_relay.h"
#include "fakes/temp_dir.h"
#include "net_pcs_harness.h"
#include "platform/reliable_stream.h"

namespace {

using namespace pcs;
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

const ChildCase kChild{"NetStrayDatagrams.Child", "KIRAMETH_STRAY_"};

// What the two processes and the parent share, in a file of the test's folder mapped
// by each: how far behind the opponent is (see JoinerSlot), how far the host's battle
// is, and when the host's log said it lost its opponent (steady-clock nanoseconds, the
// same clock in every process; 0: not yet).
struct Board {
  JoinerSlot Opponent;
  std::atomic<int64_t> HostFrames;      // frames the host ran
  std::atomic<int64_t> HostBattleFrames;  // of them, frames of the network battle
  std::atomic<int64_t> HostLostOpponentAt;
};

Board* MapBoard(const std::string& folder) { return MapShared<Board>(folder + "/board"); }

// The host: opens the session, picks player 1's fighter and the stage, and fights a
// one-round match until it ends or the opponent is gone; a match played to its end is
// followed by the opponent's leaving.
void PlayHost(Pc& pc, const std::string& folder) {
  Settings.WinsPerMatch = 1;
  g_plan = {"ホスト", 0, false, 0, folder + "/port"};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.Until([] { return NetBattle == 1; }));
  ASSERT_NO_FATAL_FAILURE(HostPicksAndStarts(pc));
  const int64_t start = pc.frames;
  auto gone = [&] { return pc.Logged(kOpponentGoneText) > 0; };
  ASSERT_TRUE(pc.Until([&] { return BattleRunning == 0 || gone(); }, [&] { return Attacker(pc.frames - start); }));
  ASSERT_TRUE(pc.Until(gone));
}

// The opponent: joins through the relay, picks player 2's fighter, and fights until
// the match ends (then goes back to the title, which closes the session) or the
// session is over.
void PlayOpponent(Pc& pc, int port) {
  g_plan = {"対戦者", 1, false, port, ""};
  ASSERT_NO_FATAL_FAILURE(pc.ToNetwork());
  ASSERT_TRUE(pc.UntilLogged("<対戦者として入室しました>"));
  ASSERT_TRUE(pc.Until([&] { return pc.Selecting(); }));
  ASSERT_TRUE(
      pc.Until([&] { return pc.Top()->Confirmed[2] != 0 || pc.Top()->SelectPhase != spFighters; }, pc.TappingA()));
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
  const ChildArgs args = ReadChildArgs(kChild);
  const std::string& role = args.Role;
  if (role.empty()) GTEST_SKIP() << "one of the two PCs of the NetStrayDatagrams cases";
  const std::string& folder = args.Folder;
  Board* board = MapBoard(folder);
  ASSERT_NE(board, nullptr);
  const bool host = role == "host";
  Pc pc(kChildTime);
  pc.factory.How = {.RoundsInHeader = false, .NetworkFramesOnly = true};
  if (host) {
    pc.joiners = {{&board->Opponent}};
    pc.FrameRan = [board] {
      board->HostFrames += 1;
      if (BattleRunning == 1 && NetBattle) board->HostBattleFrames += 1;
    };
  } else {
    pc.own = &board->Opponent;
  }
  // The sandbox's capture replaced: the parent reads the lines, and the moment the host
  // lost its opponent.
  pc.CaptureLines([host, board](const std::string& line) {
    if (host && line.rfind(kHostLostText, 0) == 0 && board->HostLostOpponentAt.load() == 0)
      board->HostLostOpponentAt = SteadyNs();
  });
  ASSERT_TRUE(pc.form->DDDD1Init());
  if (host) PlayHost(pc, folder);
  else PlayOpponent(pc, args.Port);
  pc.WriteResults(folder, role);
}

// ---------------------------------------------------------------------------
// The parent: the relay and its hooks, the two PCs, and what they wrote.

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
    const int port = StartHost(kChild, children[0], folder, deadline);
    if (port > 0) {
      lossy::LinkSettings link;
      link.DelayMs = 30;
      relay = std::make_unique<lossy::LossyRelay>(port, link, 31);
      rig(*relay, *board);
      children[1].pid = Spawn(kChild, "opponent", folder, relay->Port());
    }
    WaitForChildren(children, deadline, watch);
    relay.reset();  // its hooks are the case's: they run no more
    ReportChildren(children, folder);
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

// In the middle of the battle one datagram, sealed again after it is altered, says what
// a genuine peer's stream could not, and the side it comes to ends the session with a
// line that names what came (not with its lost time); both played the same battle as far
// as both played it:
// - one of the host's datagrams to its opponent is numbered far beyond its last;
// - one of the opponent's acknowledges messages the host never sent;
// - one of the host's, from the host's address, carries its input messages numbered a
//   few ahead of the real ones and holding other keys: the opponent must not play them
//   (it says that a message came again with other bytes) rather than the two PCs
//   playing two different battles.
TEST(NetStrayDatagrams, ASoundDatagramThatContradictsEndsTheSession) {
  using lossy::Direction;
  constexpr uint32_t kAhead = 3;
  std::vector<std::vector<uint8_t>> other;  // the forged messages, while they are sealed
  auto otherKeysAhead = [&](net::Datagram& d, int64_t) {
    if (d.Messages.empty()) return false;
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
    return true;
  };
  struct Case {
    const char* what;
    Direction dir;
    // False when the datagram is not one to alter; with the host's newest message.
    std::function<bool(net::Datagram&, int64_t)> alter;
    const char* whose;  // lines: "host" or "opponent"
    const char* says;
  } cases[] = {
      {"a datagram numbered far ahead", Direction::FromTarget,
       [](net::Datagram& d, int64_t) {
         d.Number += 1u << 30;
         return true;
       },
       "opponent", "the peer's datagram numbered "},
      {"an acknowledgement of messages never sent", Direction::ToTarget,
       [](net::Datagram& d, int64_t newest) {
         d.Ack = static_cast<uint32_t>(newest + 1000);
         return true;
       },
       "host", "which was never sent"},
      {"inputs numbered ahead with other keys", Direction::FromTarget, otherKeysAhead, "opponent",
       "came again with other bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TwoPcs two;
    ASSERT_NE(two.board, nullptr);
    std::atomic<int64_t> newest{-1};
    std::atomic<bool> forged{false};
    auto rig = [&](lossy::LossyRelay& relay, Board& b) {
      Board* board = &b;
      for (Direction dir : {Direction::ToTarget, Direction::FromTarget}) {
        relay.SetHook(dir, [&, board, dir](std::vector<uint8_t>& packet) {
          EachDatagram(packet, [&](net::Datagram& d) {
            if (dir == Direction::FromTarget && !d.Messages.empty())
              newest = std::max<int64_t>(newest, d.First + static_cast<int64_t>(d.Messages.size()) - 1);
            if (dir != c.dir || forged || board->HostBattleFrames < kFramesBeforeTrouble || !c.alter(d, newest))
              return false;
            forged = true;
            return true;
          });
          return true;
        });
      }
    };
    ASSERT_TRUE(two.Play(rig, {})) << "the host did not open a session";
    EXPECT_TRUE(forged) << "no datagram was altered";
    if (!forged) continue;
    const std::string lines = two.Path(std::string(c.whose) + ".lines");
    const auto why = LinesWith(lines, std::string(c.whose) == "host" ? kHostLostText : kJoinerLostText);
    EXPECT_EQ(why.size(), 1u) << ReadText(lines);
    if (!why.empty()) {
      EXPECT_NE(why[0].find(c.says), std::string::npos) << why[0];
    }
    EXPECT_EQ(LinesWith(two.Path("opponent.log"), kSessionEndedText).size(), 1u);
    EXPECT_EQ(LinesWith(two.Path("host.log"), kOpponentGoneText).size(), 1u);
    two.ExpectBattlesAlike(kFramesAlike, false);
  }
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
