// Several of the session's stream datagrams in one UDP datagram, as ENet packs them: a
// joined player's own socket sends them to the host (through the tests' relay, which
// sends what it is given from the player's address), and what the host hands out of
// them is bounded as one stream datagram's messages are.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "fakes/enet_frames.h"
#include "fakes/lossy_relay.h"
#include "platform/bytes.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"
#include "platform/session.h"

namespace {

using lossy::Direction;
using lossy::LossyRelay;
using net::SessionEvent;
using net::SessionEventKind;
using net::TDXPlay;
using Clock = std::chrono::steady_clock;

// A player's message for the host as the session carries it: kind 6, the receiver's
// id (4 bytes), the message; 32 bytes in all.
constexpr uint8_t kSendKind = 6;
constexpr size_t kMessageBytes = 32;

std::vector<uint8_t> ForTheHost(net::PlayerId host) {
  ByteWriter w(kMessageBytes);
  w.u8(kSendKind);
  w.u32(host);
  w.zeros(kMessageBytes - w.size());
  return w.take();
}

// The host, and a player joined through the relay whose datagrams the tap looks at:
// it keeps the last that carried a stream datagram, and the most any handed out.
struct Joined {
  TDXPlay host, player;
  std::mutex mutex;
  std::vector<uint8_t> last;
  size_t mostLoad = 0;
  std::unique_ptr<LossyRelay> relay;  // (its thread taps: it goes before what the tap writes)
  size_t handedOut = 0;               // the player's messages the host handed out

  bool Start() {
    if (!host.Open("host", net::kAnyFreePort, "127.0.0.1")) return false;
    relay = std::make_unique<LossyRelay>(host.BoundPort());
    relay->SetTap(Direction::ToTarget, [this](const std::vector<uint8_t>& packet) {
      const auto commands = enetframes::UnsequencedPayloads(packet);
      if (commands.empty()) return;
      size_t load = 0;
      for (const auto& c : commands) load += net::DatagramLoad(enetframes::DataOf(packet, c));
      std::lock_guard lock(mutex);
      last = packet;
      mostLoad = std::max(mostLoad, load);
    });
    if (!player.Join("127.0.0.1", relay->Port(), "player")) return false;
    for (const auto end = Clock::now() + std::chrono::seconds(10); Clock::now() < end;) {
      Poll();
      if (host.Players().size() == 2 && player.Players().size() == 2) break;
    }
    // What is owed each way goes, and is acknowledged.
    for (const auto end = Clock::now() + std::chrono::milliseconds(300); Clock::now() < end;) Poll();
    return host.Players().size() == 2 && player.Opened();
  }

  void Poll() {
    SessionEvent ev;
    while (host.Poll(ev))
      if (ev.Kind == SessionEventKind::Message && ev.Player == player.LocalPlayerId()) ++handedOut;
    while (player.Poll(ev)) {}
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // One UDP datagram from the player with the ENet head of its last, carrying stream
  // datagrams of `counts` messages each (one message, again and again), following on
  // from the last the player's stream sent: as its own stream would number them.
  std::vector<uint8_t> Packed(const std::vector<size_t>& counts) {
    std::vector<uint8_t> sent;
    {
      std::lock_guard lock(mutex);
      sent = last;
    }
    const auto commands = enetframes::UnsequencedPayloads(sent);
    if (commands.empty()) return {};
    const enetframes::Unsequenced& lastCommand = commands.back();
    net::Datagram d;
    std::vector<uint8_t> scratch;
    if (!net::ReadDatagram(enetframes::DataOf(sent, lastCommand), d, scratch)) return {};
    uint32_t group = enetframes::Big16(sent, lastCommand.CommandAt + offsetof(ENetProtocolSendUnsequenced, unsequencedGroup));
    uint32_t next = d.First + static_cast<uint32_t>(d.Messages.size());
    const std::vector<uint8_t> message = ForTheHost(player.HostPlayerId());
    std::vector<uint8_t> packet(sent.begin(), sent.begin() + static_cast<ptrdiff_t>(commands.front().CommandAt));
    for (size_t count : counts) {
      net::Datagram more;
      more.Number = ++d.Number;
      more.Ack = d.Ack;
      more.Stamp = d.Stamp;
      more.Held = net::kNoEcho;
      more.First = next;
      more.Messages.assign(count, message);
      next += static_cast<uint32_t>(count);
      const std::vector<uint8_t> bytes = net::WriteDatagram(more);
      packet.push_back(int{ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED} | int{ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED});
      packet.push_back(0);                     // channel
      enetframes::PutBig(packet, 0, 2);        // reliable sequence number
      enetframes::PutBig(packet, ++group, 2);  // unsequenced group
      enetframes::PutBig(packet, static_cast<uint32_t>(bytes.size()), 2);
      packet.insert(packet.end(), bytes.begin(), bytes.end());
    }
    return packet;
  }
};

// One UDP datagram hands out at the most what one stream datagram may, however many
// stream datagrams it packs: up to the bound it is taken whole; beyond it, it is dropped
// whole as malformed, with the line for one, and the player's session goes on.
TEST(PackedDatagrams, WhatOneUdpDatagramHandsOutIsBounded) {
  constexpr size_t kFull = net::kMaxDatagramLoad / kMessageBytes;  // messages of one datagram at the most
  static_assert(kFull <= net::kStreamWindow);
  struct Case {
    const char* what;
    std::vector<size_t> counts;  // the messages of each stream datagram
    bool taken;
  };
  const Case cases[] = {
      {"one full datagram", {kFull}, true},
      {"two half ones", {kFull / 2, kFull / 2}, true},
      {"two half ones and a message", {kFull / 2, kFull / 2 + 1}, false},
      {"52 full ones", std::vector<size_t>(52, kFull), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    logging::ResetOnce();
    logging::SetSink([&](const std::string& l) { lines.push_back(l); });
    Joined j;
    ASSERT_TRUE(j.Start());
    const std::vector<uint8_t> packet = j.Packed(c.counts);
    ASSERT_FALSE(packet.empty()) << "no datagram of the player's came through the relay";
    ASSERT_LE(packet.size(), size_t{ENET_PROTOCOL_MAXIMUM_MTU});
    ASSERT_TRUE(j.relay->Forge(Direction::ToTarget, packet));
    const size_t messages = std::accumulate(c.counts.begin(), c.counts.end(), size_t{0});
    for (const auto end = Clock::now() + std::chrono::milliseconds(500); Clock::now() < end && j.handedOut < messages;)
      j.Poll();
    std::printf("%s: %zu bytes handed out %zu bytes\n", c.what, packet.size(), j.handedOut * kMessageBytes);
    const bool said =
        std::find(lines.begin(), lines.end(), "network: dropped a damaged or malformed datagram from a peer") !=
        lines.end();
    if (c.taken) {
      EXPECT_EQ(j.handedOut, messages);
      EXPECT_FALSE(said);
    } else {
      EXPECT_EQ(j.handedOut, 0u);
      EXPECT_TRUE(said);
      // Nothing of it was taken: the player's own next message is the one the host expects.
      EXPECT_TRUE(j.player.SendMessage(j.player.HostPlayerId(), std::vector<uint8_t>{1}));
      for (const auto end = Clock::now() + std::chrono::seconds(2); Clock::now() < end && j.handedOut == 0;) j.Poll();
      EXPECT_EQ(j.handedOut, 1u);
    }
    EXPECT_EQ(j.host.Players().size(), 2u);
    logging::SetSink({});
  }
}

// A player's own burst of chat lines, more than one stream datagram hands out (256 of
// them at once, alike: 19,712 bytes in a few bytes each), goes in UDP datagrams that each
// hand out no more than one stream datagram may, and reaches the host whole.
TEST(PackedDatagrams, APlayersOwnBurstGoesWithinTheBound) {
  Joined j;
  ASSERT_TRUE(j.Start());
  std::vector<uint8_t> line(72, 'a');
  for (size_t i = 0; i < net::kStreamWindow; ++i) ASSERT_TRUE(j.player.SendMessage(j.player.HostPlayerId(), line));
  for (const auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end && j.handedOut < net::kStreamWindow;)
    j.Poll();
  EXPECT_EQ(j.handedOut, net::kStreamWindow);
  std::lock_guard lock(j.mutex);
  EXPECT_LE(j.mostLoad, net::kMaxDatagramLoad);
  std::printf("the most one of the player's UDP datagrams handed out: %zu bytes\n", j.mostLoad);
}

}  // namespace
