// The lossy relay of the network tests, over real sockets of 127.0.0.1: a plain UDP
// socket as the target, others as its senders.
#include "fakes/lossy_relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

using lossy::Direction;
using lossy::LinkSettings;
using lossy::LossyRelay;
using Clock = std::chrono::steady_clock;

// A UDP socket on a free port of 127.0.0.1. Its packets begin with a 32-bit number.
struct UdpEnd {
  int fd = -1;
  sockaddr_in last{};            // where the last packet came from
  std::vector<uint8_t> lastBytes;  // and what it was

  UdpEnd() {
    fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~UdpEnd() { close(fd); }
  int Port() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
  }
  void SendBytes(int port, const std::vector<uint8_t>& bytes) const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  // Packet n, `size` bytes long (n, then zeros).
  static std::vector<uint8_t> Packet(uint32_t n, size_t size = sizeof(uint32_t)) {
    std::vector<uint8_t> bytes(std::max(size, sizeof n), 0);
    std::memcpy(bytes.data(), &n, sizeof n);
    return bytes;
  }
  void SendTo(int port, uint32_t n, size_t size = sizeof(uint32_t)) const { SendBytes(port, Packet(n, size)); }
  void Answer(uint32_t n) const { SendTo(ntohs(last.sin_port), n); }
  // The next packet's number, waiting up to `ms`.
  std::optional<uint32_t> Next(int ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return std::nullopt;
    lastBytes.resize(2048);
    socklen_t len = sizeof last;
    const ssize_t n = recvfrom(fd, lastBytes.data(), lastBytes.size(), 0, reinterpret_cast<sockaddr*>(&last), &len);
    if (n < static_cast<ssize_t>(sizeof(uint32_t))) return std::nullopt;
    lastBytes.resize(static_cast<size_t>(n));
    uint32_t number = 0;
    std::memcpy(&number, lastBytes.data(), sizeof number);
    return number;
  }
  // Everything that comes until `quietMs` pass with nothing.
  std::vector<uint32_t> Drain(int quietMs) {
    std::vector<uint32_t> got;
    while (auto n = Next(quietMs)) got.push_back(*n);
    return got;
  }
};

TEST(LossyRelay, ForwardsBothWaysWithASocketPerSender) {
  UdpEnd target, a, b;
  LossyRelay relay(target.Port());
  ASSERT_GT(relay.Port(), 0);
  a.SendTo(relay.Port(), 1);
  ASSERT_EQ(target.Next(2000), 1u);
  const int aSeenAs = ntohs(target.last.sin_port);
  target.Answer(10);
  EXPECT_EQ(a.Next(2000), 10u);
  b.SendTo(relay.Port(), 2);
  ASSERT_EQ(target.Next(2000), 2u);
  EXPECT_NE(ntohs(target.last.sin_port), aSeenAs);  // the target tells them apart
  target.Answer(20);
  EXPECT_EQ(b.Next(2000), 20u);
  EXPECT_FALSE(a.Next(50).has_value());
  EXPECT_EQ(relay.Counts(Direction::ToTarget).Passed, 2u);
  EXPECT_EQ(relay.Counts(Direction::FromTarget).Passed, 2u);
}

// The packets a relay with `seed` lets through of 300 numbered ones at 30 % loss.
std::set<uint32_t> Survivors(uint64_t seed) {
  UdpEnd target, sender;
  LinkSettings s;
  s.Loss = 0.3;
  LossyRelay relay(target.Port(), s, seed);
  for (uint32_t i = 0; i < 300; ++i) {
    sender.SendTo(relay.Port(), i);
    if (i % 20 == 19) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // within socket buffers
  }
  auto got = target.Drain(300);
  const auto counts = relay.Counts(Direction::ToTarget);
  EXPECT_EQ(counts.Passed + counts.Dropped, 300u);
  EXPECT_EQ(counts.Passed, got.size());
  return {got.begin(), got.end()};
}

TEST(LossyRelay, OneSeedLosesTheSamePacketsInEveryRun) {
  const auto first = Survivors(7);
  EXPECT_EQ(Survivors(7), first);
  EXPECT_NE(Survivors(8), first);
  EXPECT_GT(first.size(), 150u);  // about 210
  EXPECT_LT(first.size(), 270u);
}

TEST(LossyRelay, DelaysHoldsBackAndDuplicatesPerDirection) {
  UdpEnd target, sender;
  LinkSettings slow;
  slow.DelayMs = 150;
  LossyRelay relay(target.Port(), {}, 3);
  relay.SetLink(Direction::ToTarget, slow);
  // Nothing comes before the delay; the answer, on the other direction, is not delayed.
  const auto sent = Clock::now();
  sender.SendTo(relay.Port(), 1);
  ASSERT_EQ(target.Next(2000), 1u);
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(150));
  const auto answered = Clock::now();
  target.Answer(2);
  ASSERT_EQ(sender.Next(2000), 2u);
  EXPECT_LT(Clock::now() - answered, std::chrono::milliseconds(150));

  // Half held back: later packets overtake them; every packet twice.
  LinkSettings mixed;
  mixed.Reorder = 0.5;
  mixed.ReorderMs = 30;
  mixed.Duplicate = 1;
  relay.SetLink(Direction::ToTarget, mixed);
  for (uint32_t i = 0; i < 40; ++i) sender.SendTo(relay.Port(), i);
  const auto got = target.Drain(300);
  ASSERT_EQ(got.size(), 80u);
  EXPECT_FALSE(std::is_sorted(got.begin(), got.end()));
  for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(std::count(got.begin(), got.end(), i), 2) << i;
  const auto counts = relay.Counts(Direction::ToTarget);
  EXPECT_EQ(counts.Duplicated, 40u);
  EXPECT_GT(counts.Reordered, 0u);
  EXPECT_LT(counts.Reordered, 40u);
}

TEST(LossyRelay, NothingPassesInABlackout) {
  UdpEnd target, sender;
  LinkSettings slow;
  slow.DelayMs = 100;
  LossyRelay relay(target.Port(), slow);
  sender.SendTo(relay.Port(), 1);
  ASSERT_EQ(target.Next(2000), 1u);
  target.Answer(1);
  ASSERT_EQ(sender.Next(2000), 1u);  // the sender's way back is open too

  // A packet in the link when it goes dark is lost with it, and so are those that come.
  sender.SendTo(relay.Port(), 2);
  relay.BlackoutNow(400);
  sender.SendTo(relay.Port(), 3);
  target.Answer(3);
  EXPECT_FALSE(target.Next(300).has_value());
  EXPECT_FALSE(sender.Next(10).has_value());
  // After it, the link is as before.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  sender.SendTo(relay.Port(), 4);
  EXPECT_EQ(target.Next(2000), 4u);
  EXPECT_EQ(relay.Counts(Direction::ToTarget).Dropped, 2u);
  EXPECT_EQ(relay.Counts(Direction::FromTarget).Dropped, 1u);

  // Set for good: nothing ever passes again.
  relay.BlackoutNow(LossyRelay::kForever);
  sender.SendTo(relay.Port(), 5);
  EXPECT_FALSE(target.Next(300).has_value());
}

// Waits up to two seconds for the relay to have taken `n` packets in direction `d`.
bool TookIn(const LossyRelay& relay, Direction d, uint64_t n) {
  for (int i = 0; i < 2000 && relay.Counts(d).In < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return relay.Counts(d).In == n;
}

// A burst of 12 packets of 500 bytes on the wire (472 of payload and the headers) into a
// link of 5,000 bytes a second whose queue holds 2,000 bytes: the first four fit and
// leave one every 100 ms, the other eight are dropped at the queue. The delay and the
// loss come after the bottleneck: a packet lost there took its turn on the link.
TEST(LossyRelay, ABottleneckPassesWhatItsQueueHoldsAtItsRate) {
  constexpr size_t kPayload = 500 - lossy::kHeaderBytes;
  struct Case {
    uint32_t DelayMs;
    double Loss;
  };
  for (const Case c : {Case{0, 0}, Case{100, 0.5}}) {
    SCOPED_TRACE(c.DelayMs);
    UdpEnd target, sender;
    const LinkSettings s{.DelayMs = c.DelayMs, .Loss = c.Loss, .RateBytesPerS = 5000, .QueueBytes = 2000};
    LossyRelay relay(target.Port(), s, 5);
    const auto start = Clock::now();
    for (uint32_t i = 0; i < 12; ++i) sender.SendTo(relay.Port(), i, kPayload);
    ASSERT_TRUE(TookIn(relay, Direction::ToTarget, 12));
    auto counts = relay.Counts(Direction::ToTarget);
    EXPECT_EQ(counts.QueueDropped, 8u);
    EXPECT_EQ(counts.QueueDroppedBytes, 8 * kPayload);
    EXPECT_EQ(counts.InBytes, 12 * kPayload);
    EXPECT_GT(counts.QueuePeakBytes, 1500u);
    EXPECT_LE(counts.QueuePeakBytes, 2000u);
    if (c.Loss > 0) {
      EXPECT_GT(counts.Lost, 0u);
    }
    // Each packet that passes leaves no sooner than the bytes before it and its own
    // allow, and the delay after that.
    std::vector<uint32_t> got;
    while (got.size() + counts.Lost < 4) {
      const auto n = target.Next(2000);
      ASSERT_TRUE(n.has_value());
      got.push_back(*n);
      EXPECT_EQ(target.lastBytes.size(), kPayload);
      EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(c.DelayMs + 100 * (*n + 1))) << *n;
    }
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end()));
    EXPECT_TRUE(got.empty() || got.back() < 4);
    EXPECT_FALSE(target.Next(100).has_value());
    counts = relay.Counts(Direction::ToTarget);
    EXPECT_EQ(counts.Passed, got.size());
    EXPECT_EQ(counts.PassedBytes, got.size() * kPayload);
    EXPECT_EQ(counts.Dropped, counts.QueueDropped + counts.Lost);

    // The queue has emptied: the next packet waits only for its own bytes.
    const auto again = Clock::now();
    sender.SendTo(relay.Port(), 100, kPayload);
    ASSERT_EQ(target.Next(2000), 100u);  // (this seed does not lose it)
    EXPECT_GE(Clock::now() - again, std::chrono::milliseconds(c.DelayMs + 100));
    EXPECT_EQ(relay.Counts(Direction::ToTarget).QueueDropped, 8u);
  }
}

TEST(LossyRelay, CountsEveryPacketAndItsBytesWhileItRuns) {
  UdpEnd target, sender;
  LinkSettings slow;
  slow.DelayMs = 200;
  LossyRelay relay(target.Port(), slow, 9);
  // Taken in, not yet handed on.
  sender.SendTo(relay.Port(), 1, 10);
  ASSERT_TRUE(TookIn(relay, Direction::ToTarget, 1));
  EXPECT_EQ(relay.Counts(Direction::ToTarget).InBytes, 10u);
  EXPECT_EQ(relay.Counts(Direction::ToTarget).Passed, 0u);
  ASSERT_EQ(target.Next(2000), 1u);
  EXPECT_EQ(relay.Counts(Direction::ToTarget).Passed, 1u);
  EXPECT_EQ(relay.Counts(Direction::ToTarget).PassedBytes, 10u);
  EXPECT_EQ(relay.Counts(Direction::FromTarget).In, 0u);

  // Lost and copied, packets of 4 to 103 bytes: every one is counted once by its fate.
  relay.SetLink(Direction::ToTarget, {.Loss = 0.3, .Duplicate = 0.2});
  uint64_t sentBytes = 0;
  for (uint32_t i = 0; i < 100; ++i) {
    sender.SendTo(relay.Port(), i, 4 + i);
    sentBytes += 4 + i;
    if (i % 20 == 19) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // within socket buffers
  }
  uint64_t gotBytes = 0;
  const auto got = target.Drain(300);
  for (uint32_t n : got) gotBytes += 4 + n;
  const auto counts = relay.Counts(Direction::ToTarget);
  EXPECT_EQ(counts.In, 101u);
  EXPECT_EQ(counts.InBytes, 10 + sentBytes);
  EXPECT_EQ(counts.Passed, 1 + got.size());
  EXPECT_EQ(counts.PassedBytes, 10 + gotBytes);
  EXPECT_GT(counts.Lost, 0u);
  EXPECT_GT(counts.Duplicated, 0u);
  EXPECT_EQ(counts.Dropped, counts.Lost);
  EXPECT_EQ(counts.In + counts.Duplicated, counts.Passed + counts.Dropped);
  EXPECT_EQ(counts.QueueDropped + counts.Dark + counts.Hooked + counts.Failed + counts.Forged, 0u);
}

TEST(LossyRelay, AHookChangesOrDropsPacketsAsTheyLeave) {
  UdpEnd target, sender;
  LossyRelay relay(target.Port());
  // Odd numbers are dropped, even ones come 1000 higher with a byte more.
  relay.SetHook(Direction::ToTarget, [](std::vector<uint8_t>& bytes) {
    uint32_t n = 0;
    std::memcpy(&n, bytes.data(), sizeof n);
    if (n % 2) return false;
    bytes = UdpEnd::Packet(n + 1000, bytes.size() + 1);
    return true;
  });
  for (uint32_t i = 0; i < 10; ++i) sender.SendTo(relay.Port(), i);
  EXPECT_EQ(target.Drain(200), (std::vector<uint32_t>{1000, 1002, 1004, 1006, 1008}));
  EXPECT_EQ(relay.LastDatagram(Direction::ToTarget), UdpEnd::Packet(1008, 5));
  auto counts = relay.Counts(Direction::ToTarget);
  EXPECT_EQ(counts.Hooked, 5u);
  EXPECT_EQ(counts.Dropped, 5u);
  EXPECT_EQ(counts.PassedBytes, 25u);  // as handed on
  // The other way has no hook; without one, packets pass as they are.
  target.Answer(3);
  EXPECT_EQ(sender.Next(2000), 3u);
  relay.SetHook(Direction::ToTarget, {});
  sender.SendTo(relay.Port(), 1);
  EXPECT_EQ(target.Next(2000), 1u);
  // A hook keeps its own state from packet to packet: here every third is dropped.
  relay.SetHook(Direction::ToTarget, [seen = 0](std::vector<uint8_t>&) mutable { return ++seen % 3 != 0; });
  for (uint32_t i = 0; i < 6; ++i) sender.SendTo(relay.Port(), i);
  EXPECT_EQ(target.Drain(200), (std::vector<uint32_t>{0, 1, 3, 4}));
}

TEST(LossyRelay, ForgesPacketsAsEitherSideOfThePath) {
  UdpEnd target, a, b;
  LossyRelay relay(target.Port());
  EXPECT_FALSE(relay.Forge(Direction::ToTarget, UdpEnd::Packet(9)));  // nobody to be yet
  EXPECT_TRUE(relay.LastDatagram(Direction::ToTarget).empty());
  a.SendTo(relay.Port(), 1);
  ASSERT_EQ(target.Next(2000), 1u);
  const sockaddr_in aSeenAs = target.last;
  b.SendTo(relay.Port(), 2, 12);
  ASSERT_EQ(target.Next(2000), 2u);
  const sockaddr_in bSeenAs = target.last;
  target.Answer(20);
  ASSERT_EQ(b.Next(2000), 20u);
  EXPECT_EQ(relay.LastDatagram(Direction::ToTarget), UdpEnd::Packet(2, 12));
  EXPECT_EQ(relay.LastDatagram(Direction::FromTarget), UdpEnd::Packet(20));

  // The last packet, altered, put on the path as each sender: the target sees each
  // one's address and port.
  auto copy = relay.LastDatagram(Direction::ToTarget);
  copy[0] = 99;
  ASSERT_TRUE(relay.Forge(Direction::ToTarget, copy, 0));
  ASSERT_EQ(target.Next(2000), 99u);
  EXPECT_EQ(target.lastBytes, copy);
  EXPECT_EQ(target.last.sin_addr.s_addr, aSeenAs.sin_addr.s_addr);
  EXPECT_EQ(target.last.sin_port, aSeenAs.sin_port);
  ASSERT_TRUE(relay.Forge(Direction::ToTarget, UdpEnd::Packet(98), 1));
  ASSERT_EQ(target.Next(2000), 98u);
  EXPECT_EQ(target.last.sin_port, bSeenAs.sin_port);
  // The target's answer goes back to the sender it was forged as.
  target.Answer(55);
  EXPECT_EQ(b.Next(2000), 55u);
  EXPECT_FALSE(a.Next(50).has_value());
  // As the target, towards a sender: from the relay's port.
  ASSERT_TRUE(relay.Forge(Direction::FromTarget, UdpEnd::Packet(77), 0));
  ASSERT_EQ(a.Next(2000), 77u);
  EXPECT_EQ(ntohs(a.last.sin_port), relay.Port());
  EXPECT_FALSE(relay.Forge(Direction::ToTarget, UdpEnd::Packet(1), 2));  // no third sender

  // Forged packets are counted apart and are never the last handed on.
  const auto up = relay.Counts(Direction::ToTarget);
  EXPECT_EQ(up.Passed, 2u);
  EXPECT_EQ(up.Forged, 2u);
  EXPECT_EQ(up.ForgedBytes, 4u + 12u);
  EXPECT_EQ(relay.Counts(Direction::FromTarget).Forged, 1u);
  EXPECT_EQ(relay.LastDatagram(Direction::ToTarget), UdpEnd::Packet(2, 12));
}

}  // namespace
