// The session's stream between two peers on a simulated wire with a clock of the
// test's own: datagrams lost, copied and held back by a seeded generator, one pass of
// each peer every 16 ms as the game's frames service the network.
#include "platform/reliable_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/bytes.h"

namespace {

using net::ReliableStream;
using Messages = std::vector<std::vector<uint8_t>>;

// One direction of the wire.
struct Wire {
  std::mt19937 Random{1};
  double Loss = 0, Copies = 0;
  uint32_t DelayMs = 20, JitterMs = 0;
  bool Dark = false;
  std::multimap<uint32_t, std::vector<uint8_t>> InFlight;  // by the time they arrive
  size_t Sent = 0;

  void Put(uint32_t now, const Messages& datagrams) {
    for (const auto& d : datagrams) {
      ++Sent;
      EXPECT_LE(d.size(), net::kMaxDatagram);
      const double lost = std::uniform_real_distribution<>(0, 1)(Random);
      const double copied = std::uniform_real_distribution<>(0, 1)(Random);
      const uint32_t jitter = std::uniform_int_distribution<uint32_t>(0, JitterMs)(Random);
      if (Dark || lost < Loss) continue;
      InFlight.emplace(now + DelayMs + jitter, d);
      if (copied < Copies) InFlight.emplace(now + DelayMs + JitterMs - jitter, d);
    }
  }
  void Arrive(uint32_t now, ReliableStream& to, Messages& delivered) {
    while (!InFlight.empty() && InFlight.begin()->first <= now) {
      EXPECT_TRUE(to.Receive(InFlight.begin()->second, now, delivered));
      InFlight.erase(InFlight.begin());
    }
  }
};

std::vector<uint8_t> Numbered(uint32_t n, size_t size = 12) {
  std::vector<uint8_t> m(size, 0xEE);
  m[0] = static_cast<uint8_t>(n);
  m[1] = static_cast<uint8_t>(n >> 8);
  return m;
}

// Two peers, A and B, and the wire between them.
struct Pair {
  uint32_t Now = 1000;
  ReliableStream A{1000, 100}, B{1000, 100};
  Wire AtoB, BtoA;
  Messages AtB, BtA;  // what each has handed out

  // One pass of each peer; A queues `fromA` first.
  void Tick(const std::vector<std::vector<uint8_t>>& fromA = {}) {
    for (const auto& m : fromA) EXPECT_TRUE(A.Queue(m));
    AtoB.Arrive(Now, B, AtB);
    BtoA.Arrive(Now, A, BtA);
    Messages out;
    A.Flush(Now, out);
    EXPECT_LE(out.size(), net::kMaxDatagramsPerFlush);
    AtoB.Put(Now, out);
    out.clear();
    B.Flush(Now, out);
    BtoA.Put(Now, out);
    Now += 16;
  }
};

// Every message comes once and in order, both ways, however the wire treats the
// datagrams; the messages of the game's kind: a small one every frame one way, every
// fifth frame the other, a long one now and then.
TEST(ReliableStream, HandsOutEveryMessageOnceAndInOrder) {
  struct Case {
    const char* what;
    double loss, copies;
    uint32_t delay, jitter;
  } cases[] = {
      {"a clean wire", 0, 0, 20, 0},
      {"a third lost", 0.33, 0, 150, 0},
      {"copied and overtaking", 0.05, 0.3, 40, 60},
      {"most lost, slow", 0.7, 0.1, 300, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    for (Wire* w : {&p.AtoB, &p.BtoA}) {
      w->Loss = c.loss;
      w->Copies = c.copies;
      w->DelayMs = c.delay;
      w->JitterMs = c.jitter;
    }
    uint32_t toB = 0, toA = 0;
    for (int frame = 0; frame < 1500; ++frame) {
      Messages m = {Numbered(toB++, frame % 100 == 0 ? net::kMaxStreamMessage : 12)};
      if (frame % 5 == 0) {
        ASSERT_TRUE(p.B.Queue(Numbered(toA++)));
      }
      p.Tick(m);
    }
    for (int i = 0; i < 2000 && (p.A.Unacknowledged() > 0 || p.B.Unacknowledged() > 0); ++i) p.Tick();
    ASSERT_EQ(p.AtB.size(), toB);
    ASSERT_EQ(p.BtA.size(), toA);
    for (uint32_t n = 0; n < toB; ++n) ASSERT_EQ(p.AtB[n], Numbered(n, n % 100 == 0 ? net::kMaxStreamMessage : 12));
    for (uint32_t n = 0; n < toA; ++n) ASSERT_EQ(p.BtA[n], Numbered(n));
    EXPECT_EQ(p.A.Unacknowledged(), 0u);
    EXPECT_EQ(p.B.Unacknowledged(), 0u);
  }
}

// A lost message costs about a round trip: the resend time follows the measured round
// trip, within its bounds, and however often the same message is lost it is sent again
// at that pace, never at a growing one.
TEST(ReliableStream, ResendsAtTheMeasuredRoundTripNeverLater) {
  for (uint32_t delay : {5u, 60u, 150u, 2000u}) {
    SCOPED_TRACE(::testing::Message() << delay << " ms each way");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = delay;
    for (int frame = 0; frame < 600; ++frame) p.Tick({Numbered(frame)});
    // What comes is taken in at the next pass: up to a pass more each way.
    EXPECT_GE(p.A.RoundTripMs(), 2 * delay);
    EXPECT_LE(p.A.RoundTripMs(), 2 * delay + 2 * 16);
    EXPECT_GE(p.A.ResendAfterMs(), std::clamp(2 * delay, net::kMinResendMs, net::kMaxResendMs));
    EXPECT_LE(p.A.ResendAfterMs(), std::clamp(2 * delay + 2 * 16 + 40, net::kMinResendMs, net::kMaxResendMs));

    // The link goes dark with a message unacknowledged: it goes again every resend
    // time for as long as the dark lasts.
    for (int i = 0; i < 2000 && p.A.Unacknowledged() > 0; ++i) p.Tick();
    p.AtoB.Dark = p.BtoA.Dark = true;
    p.Tick({Numbered(9999)});
    const size_t before = p.AtoB.Sent;
    const uint32_t from = p.Now;
    while (p.Now - from < 30000) p.Tick();
    const size_t resends = p.AtoB.Sent - before;
    EXPECT_GE(resends, 30000 / (p.A.ResendAfterMs() + 16));
    EXPECT_LE(resends, 30000 / p.A.ResendAfterMs() + 1);
  }
}

// What came is acknowledged at once; a peer that has been heard from hears something
// at least every kKeepAliveMs, and an empty datagram asks for no answer.
TEST(ReliableStream, AcknowledgesAtOnceAndKeepsAlive) {
  Pair p;
  EXPECT_EQ(p.B.DueInMs(p.Now), net::kNotDue);  // nobody heard yet: nothing to keep alive
  ASSERT_TRUE(p.A.Queue(Numbered(1)));
  EXPECT_EQ(p.A.DueInMs(p.Now), 0u);
  size_t answers = 0;
  while (p.AtB.empty()) {
    answers = p.BtoA.Sent;
    p.Tick();
  }
  EXPECT_EQ(p.BtoA.Sent, answers + 1);  // in the pass that took the message in
  for (int i = 0; i < 2; ++i) p.Tick();  // its way back
  EXPECT_EQ(p.A.Unacknowledged(), 0u);

  // Left alone: one empty datagram each way a keep-alive time, nothing else.
  for (int i = 0; i < 10; ++i) p.Tick();
  const size_t a = p.AtoB.Sent, b = p.BtoA.Sent;
  const uint32_t from = p.Now;
  while (p.Now - from < 10 * net::kKeepAliveMs) {
    EXPECT_LE(p.A.DueInMs(p.Now), net::kKeepAliveMs);
    p.Tick();
  }
  EXPECT_NEAR(static_cast<double>(p.AtoB.Sent - a), 10, 1);
  EXPECT_NEAR(static_cast<double>(p.BtoA.Sent - b), 10, 1);
  EXPECT_LT(p.Now - p.A.LastHeardMs(), net::kKeepAliveMs + 100);
  EXPECT_TRUE(p.AtB.size() == 1 && p.BtA.empty());
}

// After a blackout, a backlog larger than a datagram drains a bounded burst at a time,
// within a few round trips of the wire's return.
TEST(ReliableStream, DrainsABacklogInBoundedBursts) {
  Pair p;
  p.AtoB.DelayMs = p.BtoA.DelayMs = 30;
  p.Tick();
  p.AtoB.Dark = p.BtoA.Dark = true;
  uint32_t n = 0;
  for (int frame = 0; frame < 300; ++frame) p.Tick({Numbered(n++, 200), Numbered(n++, 200)});
  ASSERT_EQ(p.A.Unacknowledged(), n);
  p.AtoB.Dark = p.BtoA.Dark = false;
  const uint32_t back = p.Now;
  while (p.AtB.size() < n && p.Now - back < 5000) p.Tick();
  ASSERT_EQ(p.AtB.size(), n);
  EXPECT_LT(p.Now - back, 1000u);
  for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(p.AtB[i], Numbered(i, 200));
}

TEST(ReliableStream, QueueIsBounded) {
  ReliableStream s(0, 100);
  EXPECT_FALSE(s.Queue({}));
  EXPECT_FALSE(s.Queue(std::vector<uint8_t>(net::kMaxStreamMessage + 1)));
  for (size_t i = 0; i < net::kMaxQueuedMessages; ++i) ASSERT_TRUE(s.Queue(Numbered(1)));
  EXPECT_FALSE(s.Queue(Numbered(1)));
  EXPECT_EQ(s.Unacknowledged(), net::kMaxQueuedMessages);
}

// A datagram that is not what a peer's stream sends changes nothing: not the messages
// handed out, not the time the peer was last heard from, not what is acknowledged.
TEST(ReliableStream, AMalformedDatagramChangesNothing) {
  // A real datagram from A carrying its messages 0 and 1 to B; the header is 16 bytes
  // (tag, acknowledgement, stamp, echo, held, count), each message 6 (number, length)
  // before its bytes.
  ReliableStream a(1000, 100);
  ASSERT_TRUE(a.Queue(Numbered(0)));
  ASSERT_TRUE(a.Queue(Numbered(1)));
  Messages out;
  a.Flush(1000, out);
  ASSERT_EQ(out.size(), 1u);
  const std::vector<uint8_t> good = out[0];
  ASSERT_EQ(good.size(), 16u + 2 * (6 + 12));
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> d = good;
    std::copy(bytes.begin(), bytes.end(), d.begin() + static_cast<ptrdiff_t>(at));
    return d;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)); };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> datagram;
  } cases[] = {
      {"empty", {}},
      {"another tag", with(0, {0x00})},
      {"a header cut short", cut(10)},
      {"a message cut short", cut(good.size() - 1)},
      {"more messages counted than there are", with(15, {3})},
      {"a byte left over", longer},
      {"a message of no bytes", with(20, {0, 0})},
      {"a message longer than any", with(20, {0xFF, 0xFF})},
      {"a message far beyond the window", with(16, {0, 0, 0, 0x40})},
      {"an acknowledgement of what was never sent", with(1, {5, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReliableStream b(1000, 100);
    Messages got;
    EXPECT_FALSE(b.Receive(c.datagram, 2000, got));
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(b.LastHeardMs(), 1000u);
    EXPECT_FALSE(b.Heard());
    EXPECT_EQ(b.DueInMs(2000), net::kNotDue);  // nothing owed
    // The real one is still taken whole.
    ASSERT_TRUE(b.Receive(good, 2000, got));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], Numbered(1));
  }
}

}  // namespace
