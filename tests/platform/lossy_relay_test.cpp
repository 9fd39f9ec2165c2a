// The lossy relay of the network tests, over real sockets of 127.0.0.1: a plain UDP
// socket as the target, others as its senders.
#include "fakes/lossy_relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <set>
#include <thread>

namespace {

using lossy::Direction;
using lossy::LinkSettings;
using lossy::LossyRelay;
using Clock = std::chrono::steady_clock;

// A UDP socket on a free port of 127.0.0.1.
struct UdpEnd {
  int fd = -1;
  sockaddr_in last{};  // where the last packet came from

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
  void SendTo(int port, uint32_t n) const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    sendto(fd, &n, sizeof n, 0, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  void Answer(uint32_t n) const { SendTo(ntohs(last.sin_port), n); }
  // The next packet's number, waiting up to `ms`.
  std::optional<uint32_t> Next(int ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return std::nullopt;
    uint32_t n = 0;
    socklen_t len = sizeof last;
    if (recvfrom(fd, &n, sizeof n, 0, reinterpret_cast<sockaddr*>(&last), &len) != sizeof n) return std::nullopt;
    return n;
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

}  // namespace
