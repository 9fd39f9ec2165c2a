// The session's stream between two peers on a simulated wire with a clock of the
// test's own: datagrams lost, copied and held back by a seeded generator, one pass of
// each peer every 16 ms as the game's frames service the network.
#include "platform/reliable_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "../../fuzz/stream_pair.h"
#include "platform/bytes.h"

namespace {

using net::ReliableStream;
using Intake = net::ReliableStream::Intake;
using Messages = std::vector<std::vector<uint8_t>>;

// One direction of the wire.
struct Wire {
  std::mt19937 Random{1};
  double Loss = 0, Copies = 0;
  uint32_t DelayMs = 20, JitterMs = 0;
  bool Dark = false;
  size_t LoseNext = 0;  // datagrams to lose, the next ones put on the wire
  std::multimap<uint32_t, std::vector<uint8_t>> InFlight;  // by the time they arrive
  size_t Sent = 0, Bytes = 0;
  size_t Carrying = 0;  // datagrams sent with messages in them

  void Put(uint32_t now, const Messages& datagrams) {
    for (const auto& d : datagrams) {
      ++Sent;
      Bytes += d.size();
      EXPECT_LE(d.size(), net::kMaxDatagram);
      net::Datagram read;
      std::vector<uint8_t> scratch;
      EXPECT_TRUE(net::ReadDatagram(d, read, scratch));
      if (!read.Messages.empty()) ++Carrying;
      const double lost = std::uniform_real_distribution<>(0, 1)(Random);
      const double copied = std::uniform_real_distribution<>(0, 1)(Random);
      const uint32_t jitter = std::uniform_int_distribution<uint32_t>(0, JitterMs)(Random);
      if (LoseNext > 0) {
        --LoseNext;
        continue;
      }
      if (Dark || lost < Loss) continue;
      InFlight.emplace(now + DelayMs + jitter, d);
      if (copied < Copies) InFlight.emplace(now + DelayMs + JitterMs - jitter, d);
    }
  }
  // Takes in what has arrived by `now`, each datagram with the time it arrived.
  void Arrive(uint32_t now, ReliableStream& to, Messages& delivered) {
    while (!InFlight.empty() && InFlight.begin()->first <= now) {
      EXPECT_EQ(to.Receive(InFlight.begin()->second, InFlight.begin()->first, delivered), Intake::Taken);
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
  bool APaused = false;  // A is not serviced: what comes to it waits to be read

  // One pass of each peer; A queues `fromA` first.
  void Tick(const std::vector<std::vector<uint8_t>>& fromA = {}) {
    for (const auto& m : fromA) EXPECT_TRUE(A.Queue(m));
    AtoB.Arrive(Now, B, AtB);
    Messages out;
    if (!APaused) {
      BtoA.Arrive(Now, A, BtA);
      const bool due = A.DueInMs(Now) == 0;
      A.Flush(Now, out);
      EXPECT_EQ(due, !out.empty());  // Flush acts exactly on Next's reckoning
      EXPECT_LE(out.size(), net::kMaxDatagramsPerFlush);
      AtoB.Put(Now, out);
      out.clear();
    }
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
    EXPECT_EQ(p.A.StuckForMs(p.Now), 0u);
  }
}

// A lost message goes again on its own account only once about a round trip has
// passed since it last went, however long the round trip, and then at that pace for as
// long as it is lost, never at a growing one. The round trip read is its mean under
// jitter, not its fastest datagrams'.
TEST(ReliableStream, ResendsAfterARoundTripAsMeasured) {
  struct Case {
    uint32_t delay, jitter;  // one way: delay + 0..jitter
  } cases[] = {{5, 0}, {60, 0}, {150, 0}, {2000, 0}, {150, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.delay << " ms + 0.." << c.jitter << " each way");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = c.delay;
    p.AtoB.JitterMs = p.BtoA.JitterMs = c.jitter;
    for (int frame = 0; frame < 1200; ++frame) p.Tick({Numbered(frame)});
    // What comes is taken in at the next pass: up to a pass more each way.
    const uint32_t mean = 2 * c.delay + c.jitter;
    EXPECT_GE(p.A.RoundTripMs(), mean - c.jitter / 5);
    EXPECT_LE(p.A.RoundTripMs(), mean + 2 * 16 + c.jitter / 5);
    EXPECT_GE(p.A.ResendAfterMs(), std::max(mean, net::kMinResendMs));

    // The link goes dark with a message unacknowledged: it goes again every resend
    // time for as long as the dark lasts.
    for (int i = 0; i < 2000 && p.A.Unacknowledged() > 0; ++i) p.Tick();
    p.AtoB.Dark = p.BtoA.Dark = true;
    p.Tick({Numbered(9999)});
    const size_t before = p.AtoB.Sent;
    const uint32_t from = p.Now;
    while (p.Now - from < 30000) p.Tick();
    const size_t resends = p.AtoB.Sent - before;
    const uint32_t rto = p.A.ResendAfterMs();
    // (keep-alives go too while the resend time is longer than theirs)
    const uint32_t each = std::min(rto, net::kKeepAliveMs);
    EXPECT_GE(resends, 30000 / (each + 16));
    EXPECT_LE(resends, 30000 / each + 1);
  }
}

// Only what is new asks for an answer: a peer that only receives answers every second
// datagram that brings new messages; two peers that both send every frame send one
// datagram a frame each, the acknowledgements riding along; an empty datagram is never
// answered, and a peer whose answers are lost answers the copies that come at most
// once a resend time.
TEST(ReliableStream, AnswersOnlyWhatIsNew) {
  {
    SCOPED_TRACE("one way");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = 30;
    p.AtoB.JitterMs = p.BtoA.JitterMs = 20;
    for (int frame = 0; frame < 1000; ++frame) p.Tick({Numbered(frame)});
    EXPECT_LE(p.AtoB.Sent, 1000u + 5);
    EXPECT_LE(p.BtoA.Sent, 1000u / 2 + 5);
    EXPECT_EQ(p.BtoA.Carrying, 0u);
  }
  {
    SCOPED_TRACE("both ways");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = 30;
    p.AtoB.JitterMs = p.BtoA.JitterMs = 20;
    for (int frame = 0; frame < 1000; ++frame) {
      ASSERT_TRUE(p.B.Queue(Numbered(frame)));
      p.Tick({Numbered(frame)});
    }
    EXPECT_LE(p.AtoB.Sent, 1000u + 5);
    EXPECT_LE(p.BtoA.Sent, 1000u + 5);
  }
  {
    SCOPED_TRACE("the answers lost");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = 50;
    for (int frame = 0; frame < 100; ++frame) p.Tick({Numbered(frame)});
    for (int i = 0; i < 100; ++i) p.Tick();
    p.BtoA.Loss = 1;
    p.Tick({Numbered(100)});
    const size_t a = p.AtoB.Sent, b = p.BtoA.Sent;
    const uint32_t from = p.Now;
    while (p.Now - from < 10000) p.Tick();
    const size_t resends = p.AtoB.Sent - a, answers = p.BtoA.Sent - b;
    EXPECT_GE(resends, 10000u / (p.A.ResendAfterMs() + 16) - 1);
    EXPECT_LE(answers, resends + 1);
    EXPECT_LE(answers, 10000u / p.B.ResendAfterMs() + 2);
  }
  {
    SCOPED_TRACE("left alone");
    Pair p;
    EXPECT_EQ(p.B.DueInMs(p.Now), net::kNotDue);  // nobody heard yet: nothing to keep alive
    ASSERT_TRUE(p.A.Queue(Numbered(1)));
    EXPECT_EQ(p.A.DueInMs(p.Now), 0u);
    for (int i = 0; i < 20; ++i) p.Tick();
    EXPECT_EQ(p.A.Unacknowledged(), 0u);
    // One datagram each way a keep-alive time, nothing else.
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
}

// The game's inputs over a slow, lossy link: every unacknowledged one rides in each
// datagram, packed, so a loss is repaired by the next datagram and the stream stays
// small: a datagram a frame one way, an answer for every other the other way.
TEST(ReliableStream, PacksTheInputsItCarries) {
  Pair p;
  p.AtoB.DelayMs = p.BtoA.DelayMs = 150;
  p.AtoB.Loss = p.BtoA.Loss = 0.15;
  std::mt19937 keys(7);
  std::vector<uint8_t> input = {7, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // as the host relays one
  Messages sent;
  const int frames = 3750;  // a minute
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 8 == 0) input[11] = static_cast<uint8_t>(keys() & 0x0F), input[13] = static_cast<uint8_t>(keys() & 0x0F);
    sent.push_back(input);
    p.Tick({input});
  }
  for (int i = 0; i < 200 && p.A.Unacknowledged() > 0; ++i) p.Tick();
  ASSERT_EQ(p.AtB, sent);
  const double seconds = frames * 16 / 1000.0;
  EXPECT_LE(p.AtoB.Sent / seconds, 64);
  EXPECT_LE(p.BtoA.Sent / seconds, 33);
  // Stream bytes only: ENet adds 12 to each datagram, IP and UDP 28 more.
  EXPECT_LE((p.AtoB.Bytes + 12 * p.AtoB.Sent) / seconds, 5000);
}

// The opponent's input goes when it changes or every fifth frame, the host's every
// frame. A lost input of the opponent's goes again with the datagram of its next pass,
// whatever sends it (its acknowledgement of the host's inputs, or one of its own where
// nothing else would go), not with its next input or once its resend time has passed;
// the same when that one is lost too, a pass later. The opponent's datagrams for an
// input, where nothing else comes its way, are no more than that.
TEST(ReliableStream, ALostMessageGoesAgainAtTheNextPass) {
  struct Case {
    const char* what;
    bool hostSends;  // B sends an input every frame (else only answers)
    size_t lost;     // datagrams lost in a row, the input's first on
  } cases[] = {
      {"the host's inputs coming", true, 1},
      {"nothing coming its way", false, 1},
      {"nothing coming its way, its first repeat lost too", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;  // A the opponent, B the host
    p.AtoB.DelayMs = p.BtoA.DelayMs = 150;
    std::map<uint32_t, uint32_t> lostAt;  // the lost inputs, by number: when they were queued
    std::vector<uint32_t> arrivedAt;      // every input of A's: when B handed it out
    uint32_t inputs = 0;
    for (int frame = 0; frame < 1000; ++frame) {
      if (c.hostSends) {
        ASSERT_TRUE(p.B.Queue(Numbered(frame)));
      }
      Messages fromA;
      if (frame % 5 == 0) {
        // Lost at each place in the run of the host's inputs that B's answers follow.
        if (frame >= 200 && frame % 100 < 25 && (frame / 100) % 5 == (frame % 100) / 5) {
          lostAt[inputs] = p.Now;
          p.AtoB.LoseNext = c.lost;
        }
        fromA.push_back(Numbered(inputs++));
      }
      p.Tick(fromA);
      while (arrivedAt.size() < p.AtB.size()) arrivedAt.push_back(p.Now - 16);
    }
    ASSERT_EQ(lostAt.size(), 8u);
    ASSERT_GT(arrivedAt.size(), lostAt.rbegin()->first);
    for (const auto& [n, at] : lostAt) {
      SCOPED_TRACE(::testing::Message() << "input " << n);
      // One way, a pass for each datagram lost, and up to a pass before B reads it.
      EXPECT_LE(arrivedAt[n] - at, 150 + c.lost * 16 + 16);
    }
    if (!c.hostSends) {
      // Each input goes once and again at its next two passes: three datagrams.
      EXPECT_LE(p.AtoB.Sent, inputs * 3);
    }
  }
}

// A lone message (a chat line, a menu choice) goes once on a fast link, answered once:
// its resend time counts the time the peer holds its answer.
TEST(ReliableStream, ALoneMessageGoesOnceOnAFastLink) {
  for (uint32_t delay : {1u, 5u, 10u}) {
    SCOPED_TRACE(::testing::Message() << delay << " ms each way");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = delay;
    for (uint32_t n = 0; n < 30; ++n) {
      p.Tick({Numbered(n)});
      for (int pass = 0; pass < 15; ++pass) p.Tick();
    }
    EXPECT_EQ(p.AtB.size(), 30u);
    EXPECT_EQ(p.AtoB.Carrying, 30u);
    EXPECT_EQ(p.AtoB.Sent, 30u);
    EXPECT_EQ(p.BtoA.Sent, 30u);
  }
}

// A stream left unserviced for a while (a battle's load) reads what came meanwhile with
// the times it arrived: its round trip, and its peer's, stay what they were, and so does
// the resend time of each (within a fifth).
TEST(ReliableStream, APauseUnservicedLeavesTheResendTime) {
  for (uint32_t pause : {300u, 500u, 900u}) {
    SCOPED_TRACE(::testing::Message() << "unserviced " << pause << " ms");
    Pair p;
    p.AtoB.DelayMs = p.BtoA.DelayMs = 150;
    int frame = 0;
    auto both = [&] {
      ASSERT_TRUE(p.B.Queue(Numbered(frame)));
      p.Tick(p.APaused ? Messages{} : Messages{Numbered(frame)});
      ++frame;
    };
    while (frame < 500) both();
    const uint32_t a = p.A.ResendAfterMs(), b = p.B.ResendAfterMs();
    p.APaused = true;
    for (const uint32_t from = p.Now; p.Now - from < pause;) both();
    p.APaused = false;
    for (const uint32_t from = p.Now; p.Now - from < 3000;) {
      both();
      ASSERT_NEAR(p.A.ResendAfterMs(), a, a / 5.0) << "A, " << p.Now - from << " ms on";
      ASSERT_NEAR(p.B.ResendAfterMs(), b, b / 5.0) << "B, " << p.Now - from << " ms on";
    }
  }
}

// After a blackout, a backlog larger than a datagram drains a bounded burst at a time,
// within a few round trips of the wire's return.
TEST(ReliableStream, DrainsABacklogInBoundedBursts) {
  Pair p;
  p.AtoB.DelayMs = p.BtoA.DelayMs = 30;
  p.Tick();
  p.AtoB.Dark = p.BtoA.Dark = true;
  std::mt19937 bytes(3);
  Messages queued;
  for (int frame = 0; frame < 300; ++frame) {
    Messages two;
    for (int i = 0; i < 2; ++i) {
      std::vector<uint8_t> m(200);
      for (auto& b : m) b = static_cast<uint8_t>(bytes());  // nothing to pack
      two.push_back(m);
      queued.push_back(std::move(m));
    }
    p.Tick(two);
  }
  ASSERT_EQ(p.A.Unacknowledged(), queued.size());
  p.AtoB.Dark = p.BtoA.Dark = false;
  const uint32_t back = p.Now;
  while (p.AtB.size() < queued.size() && p.Now - back < 5000) p.Tick();
  ASSERT_EQ(p.AtB, queued);
  EXPECT_LT(p.Now - back, 1500u);
}

// A backlog of long messages that code to a few bytes each (copies of the one before)
// goes in datagrams whose messages stay within what a peer reads of one.
TEST(ReliableStream, PutsNoMoreInADatagramThanAPeerReads) {
  Pair p;
  std::vector<uint8_t> changed(net::kMaxStreamMessage, 7);
  changed[500] = 8;
  Messages queued(150, std::vector<uint8_t>(net::kMaxStreamMessage, 7));
  for (int i = 0; i < 100; ++i) queued.push_back(i % 2 ? changed : queued.front());
  p.Tick(queued);
  for (int i = 0; i < 200 && p.AtB.size() < queued.size(); ++i) p.Tick();
  EXPECT_EQ(p.AtB, queued);  // (every datagram read whole on the way: Wire)
}

TEST(ReliableStream, QueueIsBounded) {
  ReliableStream s(0, 100);
  EXPECT_FALSE(s.Queue({}));
  EXPECT_FALSE(s.Queue(std::vector<uint8_t>(net::kMaxStreamMessage + 1)));
  for (size_t i = 0; i < net::kMaxQueuedMessages; ++i) ASSERT_TRUE(s.Queue(Numbered(1)));
  EXPECT_FALSE(s.Queue(Numbered(1)));
  EXPECT_EQ(s.Unacknowledged(), net::kMaxQueuedMessages);
}

// A datagram's messages come back as they went, however they are coded: copies of the
// one before, a few bytes changed, or as they are.
TEST(ReliableStream, DatagramsReadAsTheyWereWritten) {
  const std::vector<uint8_t> a(17, 1), longest(net::kMaxStreamMessage, 9);
  std::vector<uint8_t> b = a, many = a, wide(300, 5), wider = wide;
  b[3] = 2;
  for (size_t i = 0; i < many.size(); i += 2) many[i] = 0x55;  // too many changes to pay
  for (size_t i = 0; i < wider.size(); i += 2) wider[i] = 6;   // 150 changes: more than a code holds
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> messages;
  } cases[] = {
      {"none", {}},
      {"one", {a}},
      {"copies, more than one code counts", std::vector<std::vector<uint8_t>>(200, a)},
      {"a byte changed, and back", {a, b, a, b, b, a}},
      {"many bytes changed", {a, many, a}},
      {"other lengths", {a, longest, a, {3}, {3}}},
      {"changes beyond one code", {wide, wider, wide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net::Datagram d{.Number = 7, .Ack = 8, .Stamp = 9, .Echo = 10, .Held = 11, .First = 12, .Messages = {}};
    for (const auto& m : c.messages) d.Messages.emplace_back(m);
    const std::vector<uint8_t> bytes = net::WriteDatagram(d);
    net::Datagram read;
    std::vector<uint8_t> scratch;
    ASSERT_TRUE(net::ReadDatagram(bytes, read, scratch));
    EXPECT_EQ(read.Number, 7u);
    EXPECT_EQ(read.Ack, 8u);
    EXPECT_EQ(read.Stamp, 9u);
    EXPECT_EQ(read.Echo, 10u);
    EXPECT_EQ(read.Held, 11u);
    EXPECT_EQ(read.First, 12u);
    ASSERT_EQ(read.Messages.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_EQ(std::vector<uint8_t>(read.Messages[i].begin(), read.Messages[i].end()), c.messages[i]) << i;
  }
}

// The datagram of a stream as the tests make it: header fields, then code bytes given
// as they are, the checksum made right.
std::vector<uint8_t> Raw(uint32_t ack, uint16_t count, uint32_t first, const std::vector<uint8_t>& codes,
                         uint32_t number = 1) {
  ByteWriter w;
  w.u8(net::kDatagramTag);
  w.u32(0);
  w.u32(number);
  w.u32(ack);
  w.u32(1000);
  w.u32(0);
  w.u16(net::kNoEcho);
  w.u16(count);
  w.u32(first);
  for (uint8_t c : codes) w.u8(c);
  std::vector<uint8_t> d = w.take();
  net::SealDatagram(d);
  return d;
}

// A datagram that is not what a peer's stream sends changes nothing: not the messages
// handed out, not the time the peer was last heard from, not what is acknowledged.
TEST(ReliableStream, AMalformedOrDamagedDatagramChangesNothing) {
  ReliableStream a(1000, 100);
  ASSERT_TRUE(a.Queue(Numbered(0)));
  ASSERT_TRUE(a.Queue(Numbered(1)));
  Messages out;
  a.Flush(1000, out);
  ASSERT_EQ(out.size(), 1u);
  const std::vector<uint8_t> good = out[0];
  auto flipped = [&](size_t at) {
    std::vector<uint8_t> d = good;
    d[at] ^= 0x10;
    return d;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(n)); };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // The longest message as it is, then copies of it or of it with a byte changed: a
  // datagram of some 1,100 bytes that would hand out far more.
  auto longest = [](std::initializer_list<uint8_t> after) {
    std::vector<uint8_t> codes = {0, 0xCC, 0x08};  // 1,100 (LEB128)
    codes.insert(codes.end(), net::kMaxStreamMessage, 0x33);
    codes.insert(codes.end(), after);
    return codes;
  };
  static_assert(net::kMaxStreamMessage == 1100);
  struct Case {
    const char* what;
    std::vector<uint8_t> datagram;
  } cases[] = {
      {"empty", {}},
      {"the older version's", net::WriteOlderDatagram(0, 1000, Numbered(0))},
      {"a header cut short", cut(10)},
      {"a message cut short", cut(good.size() - 1)},
      {"a byte left over", longer},
      {"a damaged header", flipped(10)},
      {"a damaged message", flipped(good.size() - 3)},
      {"a damaged checksum", flipped(2)},
      {"more messages counted than there are", Raw(0, 3, 0, {0, 2, 1, 2, 1})},
      {"a byte left over, checksum right", Raw(0, 1, 0, {0, 2, 1, 2, 1})},
      {"a message of no bytes", Raw(0, 1, 0, {0, 0})},
      {"a message longer than any", Raw(0, 1, 0, {0, 0xFF, 0x7F})},
      {"a copy of nothing", Raw(0, 1, 0, {1})},
      {"more copies than counted", Raw(0, 2, 0, {0, 1, 5, 2})},
      {"a change beyond the message", Raw(0, 2, 0, {0, 2, 1, 2, 0x80, 2, 9})},
      {"two changes at one place", Raw(0, 2, 0, {0, 2, 1, 2, 0x81, 1, 9, 0, 9})},
      {"copies adding up beyond what a datagram carries", Raw(0, 256, 0, longest({0x7F, 0x7F, 1}))},
      {"changes adding up beyond what a datagram carries",
       Raw(0, 8, 0, longest({0x80, 0, 1, 0x80, 0, 2, 0x80, 0, 3, 0x80, 0, 4, 0x80, 0, 5, 0x80, 0, 6, 0x80, 0, 7}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReliableStream b(1000, 100);
    ASSERT_TRUE(b.Queue(Numbered(0)));  // one message out, not yet sent
    Messages got;
    EXPECT_EQ(b.Receive(c.datagram, 2000, got), Intake::Dropped);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(b.LastHeardMs(), 1000u);
    EXPECT_FALSE(b.Heard());
    EXPECT_EQ(b.Unacknowledged(), 1u);
    // The real one is still taken whole.
    ASSERT_EQ(b.Receive(good, 2000, got), Intake::Taken);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], Numbered(1));
  }
}

// What a sound datagram says that contradicts the peer's stream is a fault, not a
// datagram to take: an acknowledgement that goes back from a later datagram (an earlier
// one overtaken is fine), a message number that comes again with other bytes (the same
// bytes are a copy), an acknowledgement of messages never sent, messages numbered beyond
// the window, a datagram numbered far beyond the peer's last.
TEST(ReliableStream, AContradictionIsAFault) {
  // B has acknowledged A's messages 0..2 in its datagram 5.
  auto withThree = [] {
    ReliableStream a(1000, 100);
    for (uint32_t n = 0; n < 3; ++n) EXPECT_TRUE(a.Queue(Numbered(n)));
    Messages out, got;
    a.Flush(1000, out);
    EXPECT_EQ(a.Receive(Raw(3, 0, 0, {}, 5), 1100, got), Intake::Taken);
    EXPECT_EQ(a.Unacknowledged(), 0u);
    return a;
  };
  auto carrying = [](uint32_t first, const std::vector<uint8_t>& m, uint32_t number) {
    std::vector<uint8_t> codes = {0, static_cast<uint8_t>(m.size())};
    codes.insert(codes.end(), m.begin(), m.end());
    return Raw(3, 1, first, codes, number);
  };
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> before;  // taken first
    std::vector<uint8_t> datagram;
    Intake expected;
    const char* says;
  } cases[] = {
      {"an acknowledgement back, later", {}, Raw(1, 0, 0, {}, 6), Intake::Fault, "asked again for message 1"},
      {"an acknowledgement back, overtaken", {}, Raw(1, 0, 0, {}, 4), Intake::Taken, ""},
      {"a message handed out, other bytes", {carrying(0, Numbered(0), 6)}, carrying(0, Numbered(9), 7),
       Intake::Fault, "message 0 came again with other bytes"},
      {"a message handed out, again", {carrying(0, Numbered(0), 6)}, carrying(0, Numbered(0), 7), Intake::Taken, ""},
      {"a message waiting, other bytes", {carrying(2, Numbered(2), 6)}, carrying(2, Numbered(8), 7), Intake::Fault,
       "message 2 came again"},
      {"a message waiting, again", {carrying(2, Numbered(2), 6)}, carrying(2, Numbered(2), 7), Intake::Taken, ""},
      {"an acknowledgement of messages never sent", {}, Raw(4, 0, 0, {}, 6), Intake::Fault,
       "acknowledged message 3, which was never sent"},
      {"the last message the window holds", {}, carrying(net::kStreamWindow - 1, Numbered(1), 6), Intake::Taken,
       ""},
      {"a message beyond the window", {}, carrying(net::kStreamWindow, Numbered(1), 6), Intake::Fault,
       "message 256 came beyond the window"},
      {"a message far beyond the window", {}, carrying(0x40000000, Numbered(1), 6), Intake::Fault,
       "beyond the window"},
      {"a datagram numbered far ahead", {}, Raw(3, 0, 0, {}, 5 + 0x40000000), Intake::Fault,
       "datagram numbered 1073741829"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReliableStream a = withThree();
    Messages got;
    for (const auto& d : c.before) ASSERT_EQ(a.Receive(d, 1200, got), Intake::Taken);
    const size_t handed = got.size();
    EXPECT_EQ(a.Receive(c.datagram, 1300, got), c.expected);
    EXPECT_NE(a.FaultText().find(c.says), std::string::npos) << a.FaultText();
    if (c.expected == Intake::Fault) {
      EXPECT_EQ(got.size(), handed);  // nothing taken
    }
  }
}

// Messages that came ahead of a missing one wait for it; how long they have waited is
// what tells a gap that a genuine peer would have filled long ago.
TEST(ReliableStream, AGapLeftOpenIsSeen) {
  ReliableStream a(1000, 100);
  Messages got;
  auto carrying = [](uint32_t first, uint32_t number) { return Raw(0, 1, first, {0, 2, 7, 7}, number); };
  ASSERT_EQ(a.Receive(carrying(2, 1), 1000, got), Intake::Taken);  // 0 and 1 missing
  EXPECT_EQ(a.StuckForMs(1000), 0u);
  EXPECT_EQ(a.StuckForMs(6000), 5000u);
  ASSERT_EQ(a.Receive(carrying(0, 2), 6000, got), Intake::Taken);  // 0 comes: it moves on
  EXPECT_EQ(a.StuckForMs(9000), 3000u);
  ASSERT_EQ(a.Receive(carrying(1, 3), 9000, got), Intake::Taken);
  EXPECT_EQ(a.StuckForMs(20000), 0u);
  EXPECT_EQ(got.size(), 3u);
}

// The version before this one's greeting, as a host of this version reads it and a
// joiner of this version writes it.
TEST(ReliableStream, TheOlderDatagramCarriesAGreeting) {
  const std::vector<uint8_t> hello = Numbered(4, 20);
  std::span<const uint8_t> m;
  const std::vector<uint8_t> older = net::WriteOlderDatagram(1, 5, hello);
  ASSERT_TRUE(net::ReadOlderDatagram(older, m));
  EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.end()), hello);
  std::vector<uint8_t> cut = net::WriteOlderDatagram(1, 5, hello);
  cut.pop_back();
  EXPECT_FALSE(net::ReadOlderDatagram(cut, m));
  EXPECT_FALSE(net::ReadOlderDatagram(net::WriteDatagram({}), m));
}

// Two streams over a wire that seeded inputs drive as a fuzzer would (the same harness
// as the fuzzer's): every genuine datagram taken, each message once and in order, all
// of it there once the wire is clean.
TEST(ReliableStream, HoldsWhateverTheWireDoes) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> input(64 + random() % 2000);
    for (auto& b : input) b = static_cast<uint8_t>(random());
    const std::string fault = stream_pair::Run(input.data(), input.size());
    ASSERT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
  }
}

}  // namespace
