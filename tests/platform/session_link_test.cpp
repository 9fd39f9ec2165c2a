// Sessions over a lossy link: the host on 127.0.0.1, its joiners through the lossy
// relay (delay, jitter, loss, blackouts), all in this process on one thread that runs
// a lockstep of the game's kind in real time, sixty frames a second: the host sends
// its input every frame unless its opponent's last input is more than kLagLimit frames
// old (it stalls); the opponent plays one frame for each of the host's inputs it has
// (as fast as it can while it is behind) and sends its own input every fifth frame; a
// watcher follows the host's inputs. Every input carries its number, so each side
// checks that nothing is lost, repeated or reordered. Then a host and a joiner alone
// over such a link, one of them leaving. Every run is bounded in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fakes/lossy_relay.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"
#include "platform/session.h"

namespace {

using lossy::LinkSettings;
using lossy::LossyRelay;
using net::SessionEvent;
using net::SessionEventKind;
using net::TDXPlay;
using Clock = std::chrono::steady_clock;

constexpr int kLagLimit = 20;        // the host's NetLagLimit
constexpr int kResendEvery = 5;      // the opponent sends at least every fifth frame
constexpr auto kFrame = std::chrono::microseconds(16667);

// An input message of the game's size with a running number in it.
std::vector<uint8_t> Input(uint32_t n) {
  ByteWriter w(12);
  w.u32(0);
  w.u16(1);
  w.u32(n);
  w.u16(0);
  return w.take();
}
std::optional<uint32_t> InputNumber(const std::vector<uint8_t>& data) {
  ByteReader r(data);
  r.skip(6);
  const uint32_t n = r.u32();
  if (!r.ok() || data.size() != 12) return std::nullopt;
  return n;
}
// A chat line of the game's size with a running number in its text.
std::vector<uint8_t> Line(uint32_t n) {
  ByteWriter w(72);
  w.u32(0);
  w.u16(2);
  w.u8(4);
  w.u32(n);
  w.zeros(72 - w.size());
  return w.take();
}
std::optional<uint32_t> LineNumber(const std::vector<uint8_t>& data) {
  ByteReader r(data);
  const bool line = r.u32() == 0 && r.u16() == 2 && r.u8() == 4;
  const uint32_t n = r.u32();
  if (!r.ok() || !line || data.size() != 72) return std::nullopt;
  return n;
}

// One side's view of the numbered inputs that came to it from the player whose inputs
// it takes, and of what else came: chat lines, and the others' other messages.
struct Inbox {
  uint32_t Next = 0;  // the number expected next
  int OutOfOrder = 0;
  std::vector<uint32_t> Lines;  // the chat lines that came, by number
  size_t Others = 0;            // the other players' other messages
  // True when `ev` is an input of `from`'s (each in turn).
  bool Take(const SessionEvent& ev, net::PlayerId from) {
    if (ev.Kind != SessionEventKind::Message) return false;
    if (auto n = LineNumber(ev.Data)) {
      Lines.push_back(*n);
      return false;
    }
    if (ev.Player != from) {
      ++Others;
      return false;
    }
    auto n = InputNumber(ev.Data);
    if (!n || *n != Next) ++OutOfOrder;
    if (n) Next = *n + 1;
    return true;
  }
};

class Lockstep {
 public:
  TDXPlay host, opponent, watcher;
  std::unique_ptr<LossyRelay> opponentLink, watcherLink;
  Inbox hostIn, opponentIn, watcherIn;
  int64_t hostFrames = 0, opponentFrames = 0;
  uint32_t opponentSent = 0;
  int lag = 0;
  int sinceSent = 0;
  bool hostStalled = false;
  Clock::time_point stalledSince{}, lastFrame = Clock::now();
  Clock::duration longestStall{};
  std::vector<std::string> losses;  // every session event that ends a session or a player
  std::function<void()> eachFrame;  // what a case does besides, every frame
  // What a case sees of each event as it is polled (who polled it: "host", "opponent",
  // "watcher").
  std::function<void(const char* who, const SessionEvent&)> eachEvent;

  // Opens the host and joins the opponent (and the watcher, if asked) through relays
  // of their own with these settings; false when the joins did not complete.
  bool Start(const LinkSettings& link, bool withWatcher, uint32_t lostAfterMs = 10000) {
    for (TDXPlay* s : {&host, &opponent, &watcher}) s->SetTimeouts(lostAfterMs, 10000);
    if (!host.Open("host", net::kAnyFreePort, "127.0.0.1")) return false;
    opponentLink = std::make_unique<LossyRelay>(host.BoundPort(), link, 11);
    if (!opponent.Join("127.0.0.1", opponentLink->Port(), "opponent")) return false;
    if (withWatcher) {
      watcherLink = std::make_unique<LossyRelay>(host.BoundPort(), link, 12);
      if (!watcher.Join("127.0.0.1", watcherLink->Port(), "watcher")) return false;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    const size_t players = withWatcher ? 3 : 2;
    while (Clock::now() < deadline) {
      Poll();
      if (host.Players().size() == players && opponent.Opened() && (!withWatcher || watcher.Opened())) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    lastFrame = Clock::now();
    return host.Players().size() == players && opponent.Opened() && (!withWatcher || watcher.Opened());
  }

  // Joins `other` straight to the host (no relay), frames going on, until it is in
  // (bounded); false when it is not.
  bool JoinStraight(TDXPlay& other, const char* name) {
    if (!other.Join("127.0.0.1", host.BoundPort(), name)) return false;
    for (const auto end = Clock::now() + std::chrono::seconds(10); !other.Opened() && Clock::now() < end;) {
      Frame();
      SessionEvent ev;
      while (other.Poll(ev)) {}
    }
    return other.Opened();
  }

  void Poll() {
    SessionEvent ev;
    while (host.Poll(ev)) {
      if (hostIn.Take(ev, opponent.LocalPlayerId())) lag = 0;
      Note("host", ev);
    }
    while (opponent.Poll(ev)) {
      opponentIn.Take(ev, host.LocalPlayerId());
      Note("opponent", ev);
    }
    while (watcher.Poll(ev)) {
      watcherIn.Take(ev, host.LocalPlayerId());
      Note("watcher", ev);
    }
  }

  // One frame's time of both loops.
  void Frame() {
    lastFrame += std::chrono::duration_cast<Clock::duration>(kFrame);
    std::this_thread::sleep_until(lastFrame);
    Poll();
    const auto now = Clock::now();
    if (++lag > kLagLimit) {
      if (!hostStalled) stalledSince = now;
      hostStalled = true;
      longestStall = std::max(longestStall, now - stalledSince);
    } else {
      hostStalled = false;
      host.SendMessage(net::kAllPlayers, Input(static_cast<uint32_t>(hostFrames++)));
    }
    if (eachFrame) eachFrame();
    // The opponent catches up without waiting, sending as it goes.
    while (opponentFrames < static_cast<int64_t>(opponentIn.Next)) {
      ++opponentFrames;
      if (++sinceSent >= kResendEvery) {
        sinceSent = 0;
        opponent.SendMessage(opponent.HostPlayerId(), Input(opponentSent++));
      }
    }
  }

  // Frames for `d`.
  void Run(Clock::duration d) {
    const auto end = Clock::now() + d;
    while (Clock::now() < end) Frame();
  }

  // With nothing new sent, polls until every input sent has come (bounded); false
  // when some did not.
  bool Settle(Clock::duration limit) {
    const auto end = Clock::now() + limit;
    auto done = [&] {
      return opponentIn.Next == hostFrames && hostIn.Next == opponentSent &&
             (watcherLink == nullptr || watcherIn.Next == hostFrames);
    };
    while (!done() && Clock::now() < end) {
      Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  // Nobody lost a player or the session, and once what is on its way has come (within
  // `limit`), every input came once and in order.
  void ExpectAllCameInOrder(Clock::duration limit) {
    EXPECT_TRUE(Settle(limit));
    EXPECT_EQ(losses, std::vector<std::string>{});
    EXPECT_EQ(hostIn.OutOfOrder, 0);
    EXPECT_EQ(opponentIn.OutOfOrder, 0);
    EXPECT_EQ(watcherIn.OutOfOrder, 0);
  }

  // Both sides in step: the host runs and the opponent has played all but what is on
  // its way; frames until then (bounded), false when it did not come.
  bool UntilInStep(Clock::duration limit, Clock::time_point& when) {
    const auto end = Clock::now() + limit;
    const int64_t from = hostFrames;
    while (Clock::now() < end) {
      Frame();
      if (!hostStalled && hostFrames >= from + 2 * kLagLimit && hostFrames - opponentFrames <= kLagLimit) {
        when = Clock::now();
        return true;
      }
    }
    return false;
  }

 private:
  void Note(const char* who, const SessionEvent& ev) {
    if (eachEvent) eachEvent(who, ev);
    if (ev.Kind == SessionEventKind::Close || ev.Kind == SessionEventKind::DeletePlayer)
      losses.push_back(std::string(who) + (ev.Kind == SessionEventKind::Close ? " closed: " : " lost a player ") +
                       ev.Name + ev.Text);
  }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// At 150 ms each way and 15 % of the packets lost, the lockstep goes on for the whole
// run: no session or player is lost, every input comes once and in order, and the
// host never waits long for its opponent (a loss costs about a round trip).
TEST(SessionOverALossyLink, HoldsAtLongDelayAndHeavyLoss) {
  LinkSettings link;
  link.DelayMs = 150;
  link.Loss = 0.15;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, true));
  ls.Run(std::chrono::seconds(30));
  ls.ExpectAllCameInOrder(std::chrono::seconds(5));
  EXPECT_LT(Seconds(ls.longestStall), 2.0);
  EXPECT_GT(ls.hostFrames, 30 * 60 / 2);  // frames played: the host did not stand still for long
}

// After a blackout of 5 s, and then one of 8 s, of the opponent's link (30 ms ± 10 ms
// each way, 1 % lost), both sides are back in step within 2 s of the link's return.
TEST(SessionOverALossyLink, BackInStepSoonAfterBlackouts) {
  LinkSettings link;
  link.DelayMs = 30;
  link.JitterMs = 10;
  link.Loss = 0.01;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, true));
  ls.Run(std::chrono::seconds(3));
  for (int ms : {5000, 8000}) {
    SCOPED_TRACE(::testing::Message() << "a blackout of " << ms << " ms");
    ls.opponentLink->BlackoutNow(static_cast<uint32_t>(ms));
    const auto back = Clock::now() + std::chrono::milliseconds(ms);
    ls.Run(std::chrono::milliseconds(ms));
    EXPECT_TRUE(ls.hostStalled);
    Clock::time_point inStep;
    ASSERT_TRUE(ls.UntilInStep(std::chrono::seconds(6), inStep));
    EXPECT_LT(Seconds(inStep - back), 2.0);
    ls.Run(std::chrono::seconds(2));
  }
  ls.ExpectAllCameInOrder(std::chrono::seconds(5));
}

// An opponent cut off for good (a killed game, a pulled cable) is noticed by the host,
// and the host by it, once nothing at all has come for the set 10 s: not sooner, and
// within 11 s.
TEST(SessionOverALossyLink, AKilledPeerIsNoticedAfterTheSetSilence) {
  LinkSettings link;
  link.DelayMs = 30;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, false));
  ls.Run(std::chrono::seconds(2));
  ASSERT_EQ(ls.losses, std::vector<std::string>{});
  const auto cut = Clock::now();
  ls.opponentLink->BlackoutNow(LossyRelay::kForever);
  std::optional<double> hostNoticed, opponentNoticed;
  while ((!hostNoticed || !opponentNoticed) && Clock::now() < cut + std::chrono::seconds(15)) {
    ls.Frame();
    if (!hostNoticed && ls.host.Players().size() == 1) hostNoticed = Seconds(Clock::now() - cut);
    if (!opponentNoticed && !ls.opponent.Opened()) opponentNoticed = Seconds(Clock::now() - cut);
  }
  ASSERT_TRUE(hostNoticed && opponentNoticed);
  EXPECT_GE(*hostNoticed, 9.9);
  EXPECT_LE(*hostNoticed, 11.0);
  EXPECT_GE(*opponentNoticed, 9.9);
  EXPECT_LE(*opponentNoticed, 11.0);
  EXPECT_EQ(ls.losses.size(), 3u);  // the host lost its opponent; the opponent the host and its session
}

// A slow peer that lives (1.5 s each way, a quarter of the packets lost) is never
// taken for lost, with the silence allowed cut to 4 s to keep the run short.
TEST(SessionOverALossyLink, ASlowLivingPeerIsNeverLost) {
  LinkSettings link;
  link.DelayMs = 30;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, true, 4000));
  LinkSettings slow;
  slow.DelayMs = 1500;
  slow.JitterMs = 100;
  slow.Loss = 0.25;
  ls.opponentLink->SetBoth(slow);
  ls.watcherLink->SetBoth(slow);
  ls.Run(std::chrono::seconds(20));
  // Nothing new goes while it settles: what is lost goes again a resend time (over 3 s
  // here) later, and a quarter of each way is lost.
  ls.ExpectAllCameInOrder(std::chrono::seconds(30));
  EXPECT_GT(ls.hostFrames, 2 * kLagLimit);  // it went on, slowly
}

// The opponent's game reads nothing for 900 ms (a battle's load) while the host plays on,
// at 150 ms each way. Once it reads again, neither side takes the time its datagrams lay
// unread for time on the network: the round trip each measures, and so the resend time,
// stays within 20 % of what it was, for the 1.5 s after the pause and at its end.
TEST(SessionOverALossyLink, TimeUnreadIsNotTakenForTheNetworks) {
  LinkSettings link;
  link.DelayMs = 150;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, false));
  ls.Run(std::chrono::seconds(5));
  const net::PlayerId opponentId = ls.opponent.LocalPlayerId(), hostId = ls.opponent.HostPlayerId();
  ASSERT_TRUE(ls.host.Link(opponentId) && ls.opponent.Link(hostId));
  const uint32_t hostBefore = ls.host.Link(opponentId)->ResendAfterMs;
  const uint32_t opponentBefore = ls.opponent.Link(hostId)->ResendAfterMs;
  // The load: the host's frames alone.
  for (const auto end = Clock::now() + std::chrono::milliseconds(900); Clock::now() < end;) {
    ls.lastFrame += std::chrono::duration_cast<Clock::duration>(kFrame);
    std::this_thread::sleep_until(ls.lastFrame);
    SessionEvent ev;
    while (ls.host.Poll(ev)) ls.hostIn.Take(ev, opponentId);
    ls.host.SendMessage(net::kAllPlayers, Input(static_cast<uint32_t>(ls.hostFrames++)));
  }
  uint32_t hostMost = 0, opponentMost = 0;
  for (const auto end = Clock::now() + std::chrono::milliseconds(1500); Clock::now() < end;) {
    ls.Frame();
    if (auto l = ls.host.Link(opponentId)) hostMost = std::max(hostMost, l->ResendAfterMs);
    if (auto l = ls.opponent.Link(hostId)) opponentMost = std::max(opponentMost, l->ResendAfterMs);
  }
  std::printf("resend time before / most after the pause: host %u / %u ms, opponent %u / %u ms\n", hostBefore,
              hostMost, opponentBefore, opponentMost);
  EXPECT_LE(hostMost, hostBefore * 6 / 5);
  EXPECT_LE(opponentMost, opponentBefore * 6 / 5);
  ls.ExpectAllCameInOrder(std::chrono::seconds(5));
}

// A player who joined sends messages to all in a loop, as fast as its link to the host
// carries them, for 6 s, straight to the host, while the host and its opponent play over a
// 120 ms link and a watcher follows over another; meanwhile the opponent chats to all
// as a person does, a line every 300 ms. What the host passes on of the flood is held to
// what each link carries: the honest players stay in the session, every input comes
// once and in order without the host standing still for long, every chat line reaches
// the watcher, and what the flooder sent beyond is not passed on, with a line that names
// it. Short messages and long ones.
TEST(SessionFlood, AFloodDropsOnlyItsSurplus) {
  for (size_t size : {size_t{8}, size_t{1000}}) {
    SCOPED_TRACE(::testing::Message() << size << "-byte messages");
    std::vector<std::string> log;
    logging::SetSink([&](const std::string& line) { log.push_back(line); });
    logging::ResetOnce();
    LinkSettings link;
    link.DelayMs = 120;
    Lockstep ls;
    ASSERT_TRUE(ls.Start(link, true));
    TDXPlay flooder;
    const std::vector<uint8_t> flood(size, 0x5A);
    size_t flooded = 0;
    uint32_t lines = 0;
    int frame = 0;
    bool flooding = false;
    ls.eachFrame = [&] {
      SessionEvent ev;
      while (flooder.Poll(ev)) {}
      if (!flooding) return;
      // As fast as its own link to the host carries them (more would make it lose the host).
      auto room = [&] {
        const auto link = flooder.Link(flooder.HostPlayerId());
        return link && link->Unacknowledged < net::kMaxQueuedMessages / 2;
      };
      for (int i = 0; i < 400 && room() && flooder.SendMessage(net::kAllPlayers, flood); ++i) ++flooded;
      if (++frame % 18 == 0) {
        ASSERT_TRUE(ls.opponent.SendMessage(net::kAllPlayers, Line(lines++)));
      }
    };
    ASSERT_TRUE(ls.JoinStraight(flooder, "flooder"));
    flooding = true;
    ls.Run(std::chrono::seconds(6));
    flooding = false;
    ls.Run(std::chrono::seconds(1));
    ls.ExpectAllCameInOrder(std::chrono::seconds(5));
    EXPECT_LT(Seconds(ls.longestStall), 2.0);
    EXPECT_GT(ls.hostFrames, 7 * 60 / 2);
    ASSERT_EQ(ls.watcherIn.Lines.size(), lines);
    for (uint32_t n = 0; n < lines; ++n) EXPECT_EQ(ls.watcherIn.Lines[n], n);
    std::printf("%zu-byte messages: the flooder sent %zu, the host took %zu, the watcher %zu; the host's longest stall "
                "%.0f ms\n",
                size, flooded, ls.hostIn.Others, ls.watcherIn.Others, 1000 * Seconds(ls.longestStall));
    EXPECT_GT(ls.hostIn.Others, 0u);
    EXPECT_GT(ls.watcherIn.Others, 0u);
    EXPECT_LT(ls.watcherIn.Others, flooded);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("\"flooder\"") != std::string::npos &&
                                                              l.find("sends more than") != std::string::npos; }),
              1);
    logging::SetSink({});
  }
}

// A flooder leaves while the host holds all it may of its flood for the opponent (16 KiB
// that the opponent's link, 60 ms each way, has not carried yet). The host's inputs go
// on reaching the opponent at their pace: they never wait behind what the flooder left.
// What the host held of it follows as the opponent's link carries it, and the leave
// after the last of it.
TEST(SessionFlood, AFloodersLeaveHoldsUpNoInputs) {
  std::vector<std::string> log;
  logging::SetSink([&](const std::string& line) { log.push_back(line); });
  logging::ResetOnce();
  LinkSettings link;
  link.DelayMs = 60;
  Lockstep ls;
  ASSERT_TRUE(ls.Start(link, false));
  TDXPlay flooder;
  ASSERT_TRUE(ls.JoinStraight(flooder, "flooder"));
  const net::PlayerId flooderId = flooder.LocalPlayerId();
  // The opponent's view: when the host's inputs last came on, the longest wait for them
  // (in each of the two times), the flood that came, and when its leave came.
  bool leaving = false;
  uint32_t inputs = ls.opponentIn.Next;
  Clock::time_point inputAt = Clock::now();
  Clock::duration longestWhileFlooding{}, longestAfterTheLeave{};
  size_t floodCame = 0;
  std::optional<size_t> floodBeforeTheLeave;
  Clock::time_point leftAt, leaveCameAt;
  ls.eachEvent = [&](const char* who, const SessionEvent& ev) {
    if (std::string_view(who) != "opponent" || ev.Player != flooderId) return;
    if (ev.Kind == SessionEventKind::Message) ++floodCame;
    if (ev.Kind == SessionEventKind::DeletePlayer) {
      floodBeforeTheLeave = floodCame;
      leaveCameAt = Clock::now();
    }
  };
  const std::vector<uint8_t> flood(8, 0x5A);
  ls.eachFrame = [&] {
    if (ls.opponentIn.Next != inputs) {
      const auto now = Clock::now();
      Clock::duration& longest = leaving ? longestAfterTheLeave : longestWhileFlooding;
      longest = std::max(longest, now - inputAt);
      inputAt = now;
      inputs = ls.opponentIn.Next;
    }
    if (leaving) return;
    SessionEvent ev;
    while (flooder.Poll(ev)) {}
    for (int i = 0; i < 40 && flooder.SendMessage(net::kAllPlayers, flood); ++i) {}
  };
  ls.Run(std::chrono::seconds(2));
  // All the host may hold of it waits: the flooder sent more than that.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("\"flooder\"") != std::string::npos && l.find("sends more than") != std::string::npos;
  }));
  leaving = true;
  leftAt = Clock::now();
  auto left = std::async(std::launch::async, [&] { flooder.Close(); });
  ls.Run(std::chrono::milliseconds(2500));
  left.wait();
  while (!floodBeforeTheLeave && Clock::now() < leftAt + std::chrono::seconds(20)) ls.Frame();
  ls.Run(std::chrono::milliseconds(500));
  std::printf("the host's inputs at the opponent waited at the longest %.0f ms while the flood came, %.0f ms after "
              "its leave; %zu of the flood's messages came, the leave about %.1f s after the flooder left\n",
              1000 * Seconds(longestWhileFlooding), 1000 * Seconds(longestAfterTheLeave), floodCame,
              floodBeforeTheLeave ? Seconds(leaveCameAt - leftAt) : -1.0);
  EXPECT_LT(Seconds(longestAfterTheLeave), 0.3);
  ASSERT_TRUE(floodBeforeTheLeave) << "the flooder's leave did not reach the opponent";
  EXPECT_GT(*floodBeforeTheLeave, 0u);
  EXPECT_EQ(floodCame, *floodBeforeTheLeave) << "some of the flood came after the leave";
  EXPECT_EQ(ls.opponentIn.OutOfOrder, 0);
  logging::SetSink({});
}

// Leaving. The leaver's last messages go before it does, and the leave itself reaches
// the other side soon even where a third of the packets are lost; a leaver whose peer
// is dead does not wait for it long.

// A host and one joiner through a relay of their own (these settings, this seed),
// joined; each case then drives them. The host is polled on this thread; what the
// joiner does on leaving (a Close that waits for acknowledgements) runs on another, as
// it would on its own PC.
struct LeavingPair {
  TDXPlay host, joiner;
  std::unique_ptr<LossyRelay> link;
  std::vector<SessionEvent> hostEvents;

  bool Start(const LinkSettings& settings, uint64_t seed) {
    if (!host.Open("host", net::kAnyFreePort, "127.0.0.1")) return false;
    link = std::make_unique<LossyRelay>(host.BoundPort(), settings, seed);
    if (!joiner.Join("127.0.0.1", link->Port(), "joiner")) return false;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    SessionEvent ev;
    while (Clock::now() < deadline && !(host.Players().size() == 2 && joiner.Opened())) {
      while (host.Poll(ev)) {}
      while (joiner.Poll(ev)) {}
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return host.Players().size() == 2 && joiner.Opened();
  }

  // Polls the host until `done` (bounded); false when it did not come.
  bool HostUntil(Clock::duration limit, const std::function<bool()>& done) {
    const auto end = Clock::now() + limit;
    SessionEvent ev;
    while (!done() && Clock::now() < end) {
      host.Wait(5);
      while (host.Poll(ev)) hostEvents.push_back(ev);
    }
    return done();
  }
};

// A joiner sends a message and leaves at once, over 50 ms each way with 30 % of the
// packets lost: the host gets the message, then the player leaves, within 3 s of the
// leaving (well before the 10 s a silent peer is kept), whatever the losses.
TEST(SessionLeaving, TheLastMessageAndTheLeaveArriveOverALossyLink) {
  LinkSettings lossyLink;
  lossyLink.DelayMs = 50;
  lossyLink.Loss = 0.3;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    LeavingPair pair;
    ASSERT_TRUE(pair.Start(lossyLink, seed));
    const std::vector<uint8_t> last = Input(77);
    ASSERT_TRUE(pair.joiner.SendMessage(pair.joiner.HostPlayerId(), last));
    const auto left = Clock::now();
    auto leaving = std::async(std::launch::async, [&] { pair.joiner.Close(); });
    const bool gone = pair.HostUntil(std::chrono::seconds(5), [&] { return pair.host.Players().size() == 1; });
    leaving.wait();
    EXPECT_TRUE(gone) << "the player was still there 5 s after leaving";
    if (gone) {
      EXPECT_LT(Seconds(Clock::now() - left), 3.0);
    }
    // The message, before the player's leaving.
    auto message = std::find_if(pair.hostEvents.begin(), pair.hostEvents.end(),
                                [](const SessionEvent& e) { return e.Kind == SessionEventKind::Message; });
    auto leave = std::find_if(pair.hostEvents.begin(), pair.hostEvents.end(),
                              [](const SessionEvent& e) { return e.Kind == SessionEventKind::DeletePlayer; });
    ASSERT_NE(message, pair.hostEvents.end()) << "the last message did not come";
    EXPECT_EQ(message->Data, last);
    EXPECT_LT(message - pair.hostEvents.begin(), leave - pair.hostEvents.begin());
  }
}

// A joiner leaves a battle as a player does (Esc), long after it joined, while the host
// plays its frames (polled every 16 ms). On a clean link its Close waits only until the
// leave is acknowledged, far less than the second it waits at the most; over 50 ms with
// 30 % lost, within that second (and ENet's goodbye). The host hears of it either way.
// The leaver's waits are written out (RecordProperty) as figures.
TEST(SessionLeaving, TheLeaverWaitsOnlyUntilItsLeaveIsAcknowledged) {
  struct Case {
    const char* name;
    uint32_t delayMs;
    double loss;
    std::vector<uint64_t> seeds;
    bool onTheAcknowledgement;  // its wait ends on the acknowledgement, not on the second
    uint32_t joinWithinMs;      // the host's time for a join (short on a clean link, so
                                // that the battle is long past it soon)
  };
  const std::vector<Case> cases = {
      {"clean", 0, 0.0, {1, 2, 3}, true, 300},
      {"30ms", 30, 0.0, {1, 2, 3}, true, 300},
      {"50ms30%", 50, 0.3, {1, 2, 3, 4, 5, 6, 7, 8}, false, 10000},
  };
  for (const Case& c : cases) {
    std::string waits;
    for (uint64_t seed : c.seeds) {
      SCOPED_TRACE(::testing::Message() << c.name << ", seed " << seed);
      LinkSettings link;
      link.DelayMs = c.delayMs;
      link.Loss = c.loss;
      LeavingPair pair;
      pair.host.SetTimeouts(10000, c.joinWithinMs);
      ASSERT_TRUE(pair.Start(link, seed));
      // Some time into the battle: past the time a join takes.
      pair.HostUntil(std::chrono::milliseconds(std::min<uint32_t>(c.joinWithinMs, 1000) + 300), [] { return false; });
      const auto left = Clock::now();
      std::atomic<bool> closed{false};
      std::chrono::steady_clock::duration waited{};
      std::thread leaving([&] {
        pair.joiner.Close();
        waited = Clock::now() - left;
        closed = true;
      });
      SessionEvent ev;
      for (auto frame = Clock::now(); !closed && Clock::now() - left < std::chrono::seconds(5);) {
        frame += std::chrono::duration_cast<Clock::duration>(kFrame);
        std::this_thread::sleep_until(frame);
        while (pair.host.Poll(ev)) pair.hostEvents.push_back(ev);
      }
      leaving.join();
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(waited).count();
      waits += (waits.empty() ? "" : " ") + std::to_string(ms);
      EXPECT_TRUE(pair.HostUntil(std::chrono::seconds(3), [&] { return pair.host.Players().size() == 1; }));
      if (c.onTheAcknowledgement) {
        EXPECT_LT(ms, 1000) << "the leaver waited out its whole second";
      } else {
        EXPECT_LT(ms, 1000 + 250) << "the second and ENet's goodbye";
      }
    }
    ::testing::Test::RecordProperty(std::string("leaver_wait_ms_") + c.name, waits);
    std::printf("leaver's wait, %s: %s ms\n", c.name, waits.c_str());
  }
}

// A side that leaves while the other is dead (its link dark for good, a message of its
// own unacknowledged) waits for it about a second at the most: the joiner leaving its
// host, and the host ending the session under its joiner.
TEST(SessionLeaving, ClosingTowardsADeadPeerTakesAboutASecond) {
  LinkSettings link;
  link.DelayMs = 30;
  for (bool hostCloses : {false, true}) {
    SCOPED_TRACE(hostCloses ? "the host ends the session" : "the joiner leaves");
    LeavingPair pair;
    ASSERT_TRUE(pair.Start(link, 5));
    pair.link->BlackoutNow(LossyRelay::kForever);
    TDXPlay& closing = hostCloses ? pair.host : pair.joiner;
    ASSERT_TRUE(closing.SendMessage(hostCloses ? net::kAllPlayers : pair.joiner.HostPlayerId(), Input(1)));
    const auto start = Clock::now();
    closing.Close();
    EXPECT_LT(Seconds(Clock::now() - start), 1.5);
  }
}

// Joins through a link of 150 ms each way that loses 15 % of the packets: each goes in
// (the host answers again what asks again, and a joiner asks again while unanswered),
// and a leave frees the host's slot for the next.
TEST(SessionOverALossyLink, JoinsGoIn) {
  TDXPlay host;
  ASSERT_TRUE(host.Open("host", net::kAnyFreePort, "127.0.0.1"));
  LinkSettings link;
  link.DelayMs = 150;
  link.Loss = 0.15;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    LossyRelay relay(host.BoundPort(), link, seed);
    TDXPlay joiner;
    ASSERT_TRUE(joiner.Join("127.0.0.1", relay.Port(), "joiner"));
    SessionEvent ev;
    std::string failed;
    while (joiner.Joining()) {
      while (host.Poll(ev)) {
      }
      joiner.Wait(2);
      while (joiner.Poll(ev))
        if (ev.Kind == SessionEventKind::JoinFailed) failed = ev.Text;
    }
    EXPECT_TRUE(joiner.Opened()) << failed;
    std::thread leaving([&] { joiner.Close(); });
    for (int i = 0; i < 2000 && host.Players().size() > 1; ++i) {
      host.Wait(2);
      while (host.Poll(ev)) {
      }
    }
    leaving.join();
  }
}

}  // namespace
