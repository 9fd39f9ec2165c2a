// The session over loopback: several sessions in this one process, each on a port
// the system chooses. Every wait is a poll loop with a bounded count.
#include "platform/session.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "fakes/enet_frames.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"

namespace {

using net::SessionEvent;
using net::SessionEventKind;
using net::TDXPlay;

constexpr int kMaxPolls = 4000;  // with 1 ms sleeps: a few seconds at the most

// Collects the events of several sessions while polling all of them.
struct Net {
  std::vector<TDXPlay*> all;
  std::map<TDXPlay*, std::vector<SessionEvent>> got;
  std::function<void()> extra;  // serviced too (raw ENet peers of some tests)

  void PollOnce() {
    for (TDXPlay* s : all) {
      SessionEvent ev;
      while (s->Poll(ev)) got[s].push_back(ev);
    }
    if (extra) extra();
  }
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < kMaxPolls; ++i) {
      PollOnce();
      if (done()) return true;
      clk::SleepMs(1);
    }
    return false;
  }
  size_t Count(TDXPlay* s, SessionEventKind k) {
    size_t n = 0;
    for (auto& e : got[s]) n += e.Kind == k;
    return n;
  }
  std::vector<SessionEvent> Take(TDXPlay* s, SessionEventKind k) {
    std::vector<SessionEvent> out, rest;
    for (auto& e : got[s]) (e.Kind == k ? out : rest).push_back(e);
    got[s] = rest;
    return out;
  }
};

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return b; }

class SessionTest : public ::testing::Test {
 protected:
  TDXPlay host;
  Net net;

  void OpenHost() {
    ASSERT_TRUE(host.Open("ホスト", net::kAnyFreePort, "127.0.0.1"));
    ASSERT_GT(host.BoundPort(), 0);
    net.all.push_back(&host);
    ASSERT_TRUE(net.Until([&] { return net.Count(&host, SessionEventKind::Open) == 1; }));
  }
  void JoinAndWait(TDXPlay& j, const std::string& name) {
    net.all.push_back(&j);
    ASSERT_TRUE(j.Join("127.0.0.1", host.BoundPort(), name));
    EXPECT_TRUE(j.Joining());
    ASSERT_TRUE(net.Until([&] { return net.Count(&j, SessionEventKind::Open) == 1; }));
  }
};

TEST_F(SessionTest, JoinersLearnIdsListAndArrivals) {
  OpenHost();
  EXPECT_TRUE(host.IsHost());
  EXPECT_NE(host.LocalPlayerId(), 0u);
  EXPECT_EQ(host.HostPlayerId(), host.LocalPlayerId());
  ASSERT_EQ(host.Players().size(), 1u);

  TDXPlay a, b;
  JoinAndWait(a, "対戦者");
  JoinAndWait(b, "観戦者");
  ASSERT_TRUE(net.Until([&] {
    return net.Count(&host, SessionEventKind::AddPlayer) == 2 &&
           net.Count(&a, SessionEventKind::AddPlayer) == 1;
  }));
  EXPECT_FALSE(a.IsHost());
  EXPECT_TRUE(a.Opened());
  EXPECT_EQ(a.HostPlayerId(), host.LocalPlayerId());
  EXPECT_EQ(b.HostPlayerId(), host.LocalPlayerId());
  EXPECT_NE(a.LocalPlayerId(), 0u);
  EXPECT_NE(a.LocalPlayerId(), b.LocalPlayerId());
  EXPECT_NE(a.LocalPlayerId(), host.LocalPlayerId());

  // Everyone sees the same list: the host first, then in the order of joining.
  for (TDXPlay* s : {&host, &a, &b}) {
    ASSERT_EQ(s->Players().size(), 3u);
    EXPECT_EQ(s->Players()[0].Name, "ホスト");
    EXPECT_EQ(s->Players()[1].Name, "対戦者");
    EXPECT_EQ(s->Players()[2].Name, "観戦者");
    EXPECT_EQ(s->Players()[1].Id, a.LocalPlayerId());
  }
  auto added = net.Take(&a, SessionEventKind::AddPlayer);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].Player, b.LocalPlayerId());
  EXPECT_EQ(added[0].Name, "観戦者");
  // Nobody is told about itself or about those already there when it joined.
  EXPECT_EQ(net.Count(&b, SessionEventKind::AddPlayer), 0u);
}

TEST_F(SessionTest, MessagesAreOrderedAndCarryTheTrueSender) {
  OpenHost();
  TDXPlay a, b;
  JoinAndWait(a, "a");
  JoinAndWait(b, "b");
  net.Until([&] { return net.Count(&a, SessionEventKind::AddPlayer) == 1; });

  // A joiner's message to all reaches the host and the other joiner, not itself.
  for (uint8_t i = 0; i < 50; ++i) ASSERT_TRUE(a.SendMessage(net::kAllPlayers, Bytes({i, 7})));
  ASSERT_TRUE(net.Until([&] {
    return net.Count(&host, SessionEventKind::Message) == 50 &&
           net.Count(&b, SessionEventKind::Message) == 50;
  }));
  for (TDXPlay* s : {&host, &b}) {
    auto msgs = net.Take(s, SessionEventKind::Message);
    for (uint8_t i = 0; i < 50; ++i) {
      EXPECT_EQ(msgs[i].Player, a.LocalPlayerId());
      EXPECT_EQ(msgs[i].Data, Bytes({i, 7}));
    }
  }
  EXPECT_EQ(net.Count(&a, SessionEventKind::Message), 0u);

  // To one player only: from the host, and from a joiner through the host.
  ASSERT_TRUE(host.SendMessage(b.LocalPlayerId(), Bytes({1})));
  ASSERT_TRUE(a.SendMessage(b.LocalPlayerId(), Bytes({2})));
  ASSERT_TRUE(b.SendMessage(host.LocalPlayerId(), Bytes({3})));
  ASSERT_TRUE(net.Until([&] {
    return net.Count(&b, SessionEventKind::Message) == 2 &&
           net.Count(&host, SessionEventKind::Message) == 1;
  }));
  auto atB = net.Take(&b, SessionEventKind::Message);
  EXPECT_EQ(atB[0].Player, host.LocalPlayerId());
  EXPECT_EQ(atB[1].Player, a.LocalPlayerId());
  EXPECT_EQ(atB[1].Data, Bytes({2}));
  EXPECT_EQ(net.Take(&host, SessionEventKind::Message)[0].Player, b.LocalPlayerId());
  net.PollOnce();
  EXPECT_EQ(net.Count(&a, SessionEventKind::Message), 0u);

  // Sends that cannot go anywhere are refused.
  EXPECT_FALSE(a.SendMessage(a.LocalPlayerId(), Bytes({1})));
  EXPECT_FALSE(a.SendMessage(12345, Bytes({1})));
  EXPECT_FALSE(a.SendMessage(net::kAllPlayers, {}));
  EXPECT_FALSE(a.SendMessage(net::kAllPlayers, std::vector<uint8_t>(net::kMaxMessageSize + 1)));
  TDXPlay closed;
  EXPECT_FALSE(closed.SendMessage(net::kAllPlayers, Bytes({1})));
}

// Waiting services the network: it comes back with the event that arrived (the
// frame loop waits so between frames), and without a session it only sleeps.
TEST_F(SessionTest, WaitComesBackWithTheNextEvent) {
  OpenHost();
  TDXPlay a;
  JoinAndWait(a, "a");
  ASSERT_TRUE(net.Until([&] { return net.Count(&host, SessionEventKind::AddPlayer) == 1; }));
  net.PollOnce();

  for (TDXPlay* to : {&host, &a}) {
    TDXPlay* from = to == &host ? &a : &host;
    ASSERT_TRUE(from->SendMessage(to->LocalPlayerId(), Bytes({9, 8})));
    bool came = false;
    for (int i = 0; i < 100 && !came; ++i) came = to->Wait(50);
    ASSERT_TRUE(came);
    EXPECT_TRUE(to->Wait(50));  // still queued
    SessionEvent ev;
    ASSERT_TRUE(to->Poll(ev));
    EXPECT_EQ(ev.Kind, SessionEventKind::Message);
    EXPECT_EQ(ev.Data, Bytes({9, 8}));
  }
  TDXPlay none;
  EXPECT_FALSE(none.Wait(1));
}

TEST_F(SessionTest, LeavingAndHostClosing) {
  OpenHost();
  TDXPlay a, b;
  JoinAndWait(a, "a");
  JoinAndWait(b, "b");
  net::PlayerId aId = a.LocalPlayerId();

  a.Close();
  EXPECT_FALSE(a.Opened());
  ASSERT_TRUE(net.Until([&] {
    return net.Count(&host, SessionEventKind::DeletePlayer) == 1 &&
           net.Count(&b, SessionEventKind::DeletePlayer) == 1;
  }));
  EXPECT_EQ(net.Take(&host, SessionEventKind::DeletePlayer)[0].Player, aId);
  auto gone = net.Take(&b, SessionEventKind::DeletePlayer);
  EXPECT_EQ(gone[0].Player, aId);
  EXPECT_EQ(gone[0].Name, "a");
  EXPECT_EQ(host.Players().size(), 2u);
  EXPECT_EQ(b.Players().size(), 2u);
  EXPECT_EQ(net.Count(&a, SessionEventKind::Close), 1u);
  EXPECT_TRUE(host.Opened());

  // The host ends the session: the joiner loses the host, then the session.
  net::PlayerId hostId = host.LocalPlayerId();
  host.Close();
  ASSERT_TRUE(net.Until([&] { return net.Count(&b, SessionEventKind::Close) == 1; }));
  EXPECT_FALSE(b.Opened());
  auto events = net.got[&b];
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].Kind, SessionEventKind::DeletePlayer);
  EXPECT_EQ(events[events.size() - 2].Player, hostId);
  EXPECT_EQ(net.Count(&host, SessionEventKind::Close), 1u);
  // Both can open again afterwards.
  EXPECT_TRUE(host.Open("again", net::kAnyFreePort, "127.0.0.1"));
}

// A joiner sends the others a burst, more than the host passes on to a player at once
// (it holds the rest until that player has what went before), and leaves at once: the
// other joiner gets every message of it, in order, and then its leaving.
TEST_F(SessionTest, ABurstThenALeaveReachTheOthersInOrder) {
  OpenHost();
  TDXPlay a, b;
  JoinAndWait(a, "a");
  JoinAndWait(b, "b");
  ASSERT_TRUE(net.Until([&] { return net.Count(&a, SessionEventKind::AddPlayer) == 1; }));
  const net::PlayerId aId = a.LocalPlayerId();
  net.all = {&host, &b};
  for (uint8_t i = 0; i < 200; ++i) ASSERT_TRUE(a.SendMessage(net::kAllPlayers, Bytes({i, 1, 2, 3, 4, 5, 6, 7})));
  std::atomic<bool> closed{false};
  std::thread leaving([&] {
    a.Close();
    closed = true;
  });
  const bool left = net.Until([&] { return closed && net.Count(&b, SessionEventKind::DeletePlayer) == 1; });
  leaving.join();
  ASSERT_TRUE(left);
  std::vector<SessionEvent> fromA;
  for (const SessionEvent& e : net.got[&b])
    if (e.Player == aId) fromA.push_back(e);
  ASSERT_EQ(fromA.size(), 201u);
  for (uint8_t i = 0; i < 200; ++i) {
    EXPECT_EQ(fromA[i].Kind, SessionEventKind::Message);
    EXPECT_EQ(fromA[i].Data, Bytes({i, 1, 2, 3, 4, 5, 6, 7}));
  }
  EXPECT_EQ(fromA[200].Kind, SessionEventKind::DeletePlayer);
}

// A player leaves and another joins while the host only takes in what comes, handling
// none of it (as while its game waits): ENet gives the new peer the slot the leaver had.
// Once the host handles it all, the leaver is gone from the list and the new player is
// admitted.
TEST_F(SessionTest, ALeaveAndAJoinTakenInBeforeEitherIsHandled) {
  OpenHost();
  TDXPlay a, b;
  JoinAndWait(a, "a");
  const net::PlayerId aId = a.LocalPlayerId();
  net.all = {&b};
  net.extra = [&] { host.TakeInOnly(); };
  std::atomic<bool> closed{false};
  std::thread leaving([&] {
    a.Close();
    closed = true;
  });
  for (int i = 0; i < kMaxPolls && !closed; ++i) {
    host.TakeInOnly();
    clk::SleepMs(1);
  }
  leaving.join();
  for (int i = 0; i < 300; ++i) net.PollOnce(), clk::SleepMs(1);  // ENet's goodbye
  ASSERT_TRUE(b.Join("127.0.0.1", host.BoundPort(), "b"));
  for (int i = 0; i < 500; ++i) net.PollOnce(), clk::SleepMs(1);  // b connects and greets
  EXPECT_EQ(host.Players().size(), 2u);  // nothing handled yet
  net.all = {&host, &b};
  net.extra = nullptr;
  ASSERT_TRUE(net.Until([&] { return net.Count(&b, SessionEventKind::Open) == 1; })) << "b was never admitted";
  ASSERT_EQ(host.Players().size(), 2u);
  EXPECT_EQ(host.Players()[1].Name, "b");
  auto gone = net.Take(&host, SessionEventKind::DeletePlayer);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].Player, aId);
  EXPECT_EQ(net.Count(&host, SessionEventKind::AddPlayer), 2u);  // a, then b
}

TEST_F(SessionTest, AtMostSevenPlayers) {
  OpenHost();
  std::vector<std::unique_ptr<TDXPlay>> joiners;
  for (int i = 0; i < net::kMaxPlayers - 1; ++i) {
    joiners.push_back(std::make_unique<TDXPlay>());
    JoinAndWait(*joiners.back(), "p" + std::to_string(i));
  }
  TDXPlay late;
  net.all.push_back(&late);
  ASSERT_TRUE(late.Join("127.0.0.1", host.BoundPort(), "late"));
  ASSERT_TRUE(net.Until([&] { return net.Count(&late, SessionEventKind::JoinFailed) == 1; }));
  EXPECT_NE(net.got[&late][0].Text.find("full"), std::string::npos);
  EXPECT_EQ(net.got[&late][0].Reason, net::JoinFailure::Other);
  EXPECT_FALSE(late.Opened());
  EXPECT_EQ(host.Players().size(), 7u);
}

// A bare ENet peer that speaks whatever the test makes it say: session packets on the
// session's stream, in datagrams of version 2's stream, or on ENet's reliable channel
// (as sessions of version 1 did).
struct RawPeer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  std::optional<net::ReliableStream> stream;
  std::vector<std::vector<uint8_t>> received;     // from the stream
  std::vector<std::vector<uint8_t>> receivedOld;  // from the reliable channel
  std::vector<std::vector<uint8_t>> receivedOlder;  // message 0 of version 2's datagrams
  bool connected = false, disconnected = false;

  explicit RawPeer(bool listen) {
    enet_initialize();
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = 0;
    host = enet_host_create(listen ? &a : nullptr, 4, 1, 0, 0);
  }
  ~RawPeer() {
    if (host) enet_host_destroy(host);
  }
  int Port() {
    ENetAddress a{};
    enet_socket_get_address(host->socket, &a);
    return a.port;
  }
  void Connect(int port) {
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = static_cast<enet_uint16>(port);
    peer = enet_host_connect(host, &a, 1, net::kSessionMagic);
  }
  void Send(const std::vector<uint8_t>& b) {
    ASSERT_TRUE(stream.has_value());
    ASSERT_TRUE(stream->Queue(b));
    Flush();
  }
  // As message 0 of version 2's stream, acknowledging the peer's message 0.
  void SendOlder(const std::vector<uint8_t>& b) {
    Put(net::WriteOlderDatagram(receivedOlder.empty() ? 0 : 1, clk::NowMs(), b), ENET_PACKET_FLAG_UNSEQUENCED);
    enet_host_flush(host);
  }
  void SendOld(const std::vector<uint8_t>& b) {
    Put(b, ENET_PACKET_FLAG_RELIABLE);
    enet_host_flush(host);
  }
  void Flush() {
    if (!stream) return;
    std::vector<std::vector<uint8_t>> out;
    stream->Flush(clk::NowMs(), out);
    for (const auto& d : out) Put(d, ENET_PACKET_FLAG_UNSEQUENCED);
    enet_host_flush(host);
  }
  void Put(const std::vector<uint8_t>& b, uint32_t flags) {
    ENetPacket* p = enet_packet_create(b.data(), b.size(), flags);
    if (enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);  // the peer has gone
  }
  void Service() {
    ENetEvent ev;
    while (host && enet_host_service(host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) {
        connected = true;
        peer = ev.peer;
        enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        stream.emplace(clk::NowMs(), peer->roundTripTime);
      }
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        std::span<const uint8_t> bytes(ev.packet->data, ev.packet->dataLength);
        if (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) {
          receivedOld.emplace_back(bytes.begin(), bytes.end());
        } else if (std::span<const uint8_t> m; net::ReadOlderDatagram(bytes, m)) {
          receivedOlder.emplace_back(m.begin(), m.end());
        } else if (stream) {
          EXPECT_EQ(stream->Receive(bytes, clk::NowMs(), received), net::ReliableStream::Intake::Taken);
        }
        enet_packet_destroy(ev.packet);
      }
    }
    if (host) Flush();
  }
  // Vanishes without a goodbye.
  void Vanish() {
    enet_host_destroy(host);
    host = nullptr;
  }
};

TEST_F(SessionTest, JoinFailsWhenNobodyAnswers) {
  // A port that is taken but never answered.
  RawPeer silent(true);
  TDXPlay j;
  j.SetTimeouts(300, 300);
  net.all.push_back(&j);
  ASSERT_TRUE(j.Join("127.0.0.1", silent.Port(), "j"));
  ASSERT_TRUE(net.Until([&] { return net.Count(&j, SessionEventKind::JoinFailed) == 1; }));
  EXPECT_EQ(net.got[&j][0].Reason, net::JoinFailure::Other);
  EXPECT_EQ(net.Count(&j, SessionEventKind::Open), 0u);
  EXPECT_EQ(net.Count(&j, SessionEventKind::Close), 0u);
  EXPECT_FALSE(j.Opened());
  EXPECT_FALSE(j.Joining());
  EXPECT_FALSE(j.Join("", 1, "j"));
}

std::vector<uint8_t> Hello(uint32_t magic, uint16_t version, std::string_view name) {
  ByteWriter w;
  w.u8(1);
  w.u32(magic);
  w.u16(version);
  w.u8(static_cast<uint8_t>(name.size()));
  w.bytes(name.data(), name.size());
  return w.take();
}

// A peer of another game or version is told why, in its own terms: a session of
// version 1 over ENet's reliable channel, one of version 2 in its stream's datagrams,
// anything else on the stream.
TEST_F(SessionTest, HostRefusesOtherGamesAndVersions) {
  OpenHost();
  enum Channel { kStream, kOld, kOlder };
  struct Case {
    const char* what;
    std::vector<uint8_t> hello;
    Channel channel;
    const char* logged;
  } cases[] = {
      {"a session of version 1", Hello(net::kSessionMagic, 1, "v"), kOld, "protocol version 1,"},
      {"a session of version 2", Hello(net::kSessionMagic, 2, "v"), kOlder, "protocol version 2,"},
      {"other version", Hello(net::kSessionMagic, net::kProtocolVersion + 1, "v"), kStream, "protocol version 4"},
      {"other magic", Hello(0x12345678, net::kProtocolVersion, "m"), kStream, "not a Kirameth"},
      {"garbage", {9, 9, 9}, kStream, "not a Kirameth"},
      {"garbage on the old channel", {9, 9, 9}, kOld, "not a Kirameth"},
      {"garbage of version 2's", {9, 9, 9}, kOlder, "not a Kirameth"},
      {"this version on the old channel", Hello(net::kSessionMagic, net::kProtocolVersion, "o"), kOld,
       "not a Kirameth"},
      {"name too long", Hello(net::kSessionMagic, net::kProtocolVersion, std::string(200, 'x')), kStream,
       "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    logging::SetSink([&](const std::string& l) { lines.push_back(l); });
    RawPeer raw(false);
    net.extra = [&] { raw.Service(); };
    raw.Connect(host.BoundPort());
    ASSERT_TRUE(net.Until([&] { return raw.connected; }));
    if (c.channel == kOld) raw.SendOld(c.hello);
    else if (c.channel == kOlder) raw.SendOlder(c.hello);
    else raw.Send(c.hello);
    // (a peer of version 2 leaves once it has its refusal, as that version does)
    ASSERT_TRUE(net.Until([&] { return raw.disconnected || !raw.receivedOlder.empty(); }));
    logging::SetSink({});
    const auto& answers = c.channel == kOld ? raw.receivedOld : c.channel == kOlder ? raw.receivedOlder : raw.received;
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0], 3);  // the refusal
    ByteReader r(answers[0]);
    r.u8();
    EXPECT_EQ(r.u32(), net::kSessionMagic);
    EXPECT_EQ(r.u16(), net::kProtocolVersion);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_EQ(host.Players().size(), 1u);
    EXPECT_EQ(net.Count(&host, SessionEventKind::AddPlayer), 0u);
    net.extra = nullptr;
  }
}

// The host's answer that a joiner of this version cannot take: from a host of version
// 1 (which refuses the stream it does not know, on its reliable channel), or from one
// of a later version, which welcomes it or refuses it. Either way the join fails for
// the version, and says so.
TEST_F(SessionTest, JoinerRefusesAHostOfAnotherVersion) {
  enum Channel { kStream, kOld, kOlder };
  struct Case {
    const char* what;
    uint16_t version;
    bool refuses;     // a refusal, else a welcome
    Channel channel;  // kOld: ENet's reliable channel, as version 1 spoke; kOlder: version 2's stream
  } cases[] = {{"version 1, refusing", 1, true, kOld},
               {"version 2, refusing", 2, true, kOlder},
               {"version 7, welcoming", 7, false, kStream},
               {"version 7, refusing", 7, true, kStream}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawPeer fake(true);
    TDXPlay j;
    net.all = {&j};
    net.got.clear();
    net.extra = [&] { fake.Service(); };
    std::vector<std::string> lines;
    logging::SetSink([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(j.Join("127.0.0.1", fake.Port(), "j"));
    // The greeting on the stream, and in version 2's terms for a host of that version.
    ASSERT_TRUE(net.Until([&] { return !fake.received.empty() && !fake.receivedOlder.empty(); }));
    EXPECT_EQ(fake.received[0], Hello(net::kSessionMagic, net::kProtocolVersion, "j"));
    EXPECT_EQ(fake.receivedOlder[0], Hello(net::kSessionMagic, net::kProtocolVersion, "j"));
    ByteWriter w;
    w.u8(c.refuses ? 3 : 2);
    w.u32(net::kSessionMagic);
    w.u16(c.version);
    if (c.refuses) {
      w.u8(1);  // for the protocol
    } else {
      w.u32(5);
      w.u32(6);
      w.u8(0);
    }
    if (c.channel == kOld) fake.SendOld(w.take());
    else if (c.channel == kOlder) fake.SendOlder(w.take());
    else fake.Send(w.take());
    ASSERT_TRUE(net.Until([&] { return net.Count(&j, SessionEventKind::JoinFailed) == 1; }));
    logging::SetSink({});
    const std::string said = "protocol version " + std::to_string(c.version) + ",";
    EXPECT_NE(net.got[&j][0].Text.find(said), std::string::npos) << net.got[&j][0].Text;
    EXPECT_EQ(net.got[&j][0].Reason, net::JoinFailure::OtherVersion);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(said), std::string::npos);
    EXPECT_FALSE(j.Opened());
    net.extra = nullptr;
  }
}

TEST_F(SessionTest, AHostThatVanishesClosesTheSession) {
  RawPeer fake(true);
  TDXPlay j;
  j.SetTimeouts(300, 2000);
  net.all.push_back(&j);
  net.extra = [&] { fake.Service(); };
  ASSERT_TRUE(j.Join("127.0.0.1", fake.Port(), "j"));
  ASSERT_TRUE(net.Until([&] { return !fake.received.empty(); }));
  ByteWriter w;
  w.u8(2);
  w.u32(net::kSessionMagic);
  w.u16(net::kProtocolVersion);
  w.u32(5);  // you
  w.u32(6);  // the host
  w.u8(2);
  w.u32(6);
  w.u8(1);
  w.u8('H');
  w.u32(5);
  w.u8(1);
  w.u8('j');
  fake.Send(w.take());
  ASSERT_TRUE(net.Until([&] { return j.Opened(); }));
  EXPECT_EQ(j.HostPlayerId(), 6u);
  EXPECT_EQ(j.LocalPlayerId(), 5u);
  net.extra = nullptr;
  fake.Vanish();
  ASSERT_TRUE(net.Until([&] { return net.Count(&j, SessionEventKind::Close) == 1; }));
  EXPECT_FALSE(j.Opened());
  auto deleted = net.Take(&j, SessionEventKind::DeletePlayer);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].Player, 6u);
  EXPECT_EQ(deleted[0].Name, "H");
}

// Datagrams from senders that are no peers of the session's: a plain UDP socket on
// 127.0.0.1 that sends what it is given to the host's port and counts what comes back
// (it never answers).
struct Stranger {
  int fd = -1;
  size_t gotDatagrams = 0, gotBytes = 0;

  Stranger() {
    fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0) bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~Stranger() {
    if (fd >= 0) close(fd);
  }
  Stranger(const Stranger&) = delete;
  Stranger& operator=(const Stranger&) = delete;
  bool SendTo(int port, const std::vector<uint8_t>& bytes) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
           static_cast<ssize_t>(bytes.size());
  }
  void Count() {
    uint8_t buffer[65536];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) >= 0;) ++gotDatagrams, gotBytes += static_cast<size_t>(n);
  }
};

// The datagrams the kernel dropped for this process's UDP socket bound to `port` (its
// filter's verdicts among them): none when no such socket is open.
std::optional<uint32_t> SocketDrops(int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    int fd = -1;
    try {
      fd = std::stoi(entry.path().filename().string());
    } catch (const std::exception&) {
      continue;
    }
    int type = 0;
    socklen_t typeSize = sizeof type;
    sockaddr_in a{};
    socklen_t size = sizeof a;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeSize) != 0 || type != SOCK_DGRAM ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0 || a.sin_family != AF_INET ||
        ntohs(a.sin_port) != port)
      continue;
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t memorySize = sizeof memory;
    if (getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &memorySize) != 0) return std::nullopt;
    return memory[SK_MEMINFO_DROPS];
  }
  return std::nullopt;
}

// Polls for `ms` milliseconds.
void PollFor(Net& net, uint32_t ms) {
  for (const uint32_t start = clk::NowMs(); clk::NowMs() - start < ms;) {
    net.PollOnce();
    clk::SleepMs(1);
  }
}

// Every slot of the host taken by connections that never complete: requests for a
// connection never answered (sockets that closed at once, or a source someone claimed),
// or connections that never greet. A player who joins 0.3 s later goes in, within the
// time a join has; and each claimed source got no more bytes back than its request had.
TEST(SessionDoor, UnfinishedConnectionsKeepNoPlayerOut) {
  constexpr int kSlots = net::kMaxPlayers * 2;
  struct Case {
    const char* what;
    bool handshakes;  // ENet's handshake done, no greeting; else requests only
  } cases[] = {{"requests never answered", false}, {"connections that never greet", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDXPlay host;
    ASSERT_TRUE(host.Open("ホスト", net::kAnyFreePort, "127.0.0.1"));
    Net net;
    net.all = {&host};
    std::vector<std::unique_ptr<Stranger>> requesters;
    std::vector<std::unique_ptr<RawPeer>> silent;
    std::mt19937 ids(7);
    for (int i = 0; i < kSlots; ++i) {
      if (c.handshakes) {
        silent.push_back(std::make_unique<RawPeer>(false));
        silent.back()->Connect(host.BoundPort());
      } else {
        requesters.push_back(std::make_unique<Stranger>());
        ASSERT_TRUE(requesters.back()->SendTo(host.BoundPort(), enetframes::ConnectRequest(ids(), net::kSessionMagic)));
      }
    }
    net.extra = [&] {
      for (auto& s : silent) s->Service();
    };
    if (c.handshakes) {
      ASSERT_TRUE(net.Until([&] {
        return std::all_of(silent.begin(), silent.end(), [](const auto& s) { return s->connected; });
      }));
    }
    PollFor(net, 300);

    TDXPlay player;
    player.SetTimeouts(10000, 3000);
    net.all.push_back(&player);
    ASSERT_TRUE(player.Join("127.0.0.1", host.BoundPort(), "対戦者"));
    ASSERT_TRUE(net.Until([&] { return player.Opened() || !player.Joining(); }));
    EXPECT_TRUE(player.Opened()) << (net.got[&player].empty() ? "" : net.got[&player][0].Text);
    EXPECT_EQ(host.Players().size(), 2u);

    // Long enough for ENet's own repeats of its answer (0.5, 1.5 and 3.5 s after it).
    PollFor(net, 4000);
    for (auto& r : requesters) {
      r->Count();
      EXPECT_LE(r->gotBytes, enetframes::ConnectRequest(0, 0).size()) << r->gotDatagrams << " datagrams";
    }
  }
}

// A datagram of 511 empty commands from a sender that is no peer comes after the joiner's
// answer, both unread for 800 ms (as while the host's game is busy): the host still takes
// the answer's arrival from when it came, not from when it read it. Its round trip stays
// that of loopback, and the joiner counts as heard from when its answer came.
TEST_F(SessionTest, ASenderThatIsNoPeerChangesNoArrivalTime) {
  OpenHost();
  TDXPlay j;
  JoinAndWait(j, "j");
  const net::PlayerId jId = j.LocalPlayerId();
  for (uint8_t i = 0; i < 20; ++i) {
    ASSERT_TRUE(host.SendMessage(jId, Bytes({i})));
    ASSERT_TRUE(net.Until([&] { return net.Count(&j, SessionEventKind::Message) == i + 1u; }));
    PollFor(net, 40);  // the answer
  }
  ASSERT_TRUE(host.Link(jId));
  const uint32_t roundTrip = host.Link(jId)->RoundTripMs;

  Stranger stranger;
  const uint32_t sent = clk::NowMs();
  ASSERT_TRUE(host.SendMessage(jId, Bytes({99})));
  net.all = {&j};  // the host reads nothing now
  PollFor(net, 100);  // the joiner has it, and its answer is on the way
  const std::vector<uint8_t> wipe = enetframes::EmptyUnsequencedCommands(0, 511);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(stranger.SendTo(host.BoundPort(), wipe));
  while (clk::NowMs() - sent < 800) clk::SleepMs(5);
  SessionEvent ev;
  while (host.Poll(ev)) {
  }
  const auto link = host.Link(jId);
  ASSERT_TRUE(link);
  EXPECT_LE(link->RoundTripMs, roundTrip + 20);
  EXPECT_GE(link->SilentMs, 500u);
}

// Datagrams that are no session's, sent to the host while a player is joined: each is
// dropped without servicing the connection failing, and the session goes on. Those
// longer than ENet reads whole never reach it: the socket's filter drops them, and
// only them (ENet would ignore one of its full length as well, so the socket's count
// of drops tells where the filter's edge is).
TEST_F(SessionTest, StrayDatagramsAreDroppedAndTheSessionGoesOn) {
  OpenHost();
  TDXPlay j;
  JoinAndWait(j, "j");
  std::mt19937 random(3);
  std::vector<uint8_t> noise(300);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool filtered;  // dropped by the socket's filter before ENet reads it
  } cases[] = {
      {"empty", {}, false},
      {"random bytes", noise, false},
      {"as long as ENet reads at the most", std::vector<uint8_t>(4096, 0x41), false},
      {"a byte longer than ENet reads", std::vector<uint8_t>(4097, 0x41), true},
      {"65,000 bytes", std::vector<uint8_t>(65000, 0x5A), true},
      {"commands for the joined player's slot", enetframes::EmptyUnsequencedCommands(0, 511), false},
  };
  Stranger stranger;
  const std::optional<uint32_t> dropsAtStart = SocketDrops(host.BoundPort());
  ASSERT_TRUE(dropsAtStart);
  uint32_t filtered = 0;
  uint8_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    logging::ResetOnce();
    logging::SetSink([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(stranger.SendTo(host.BoundPort(), c.bytes));
    filtered += c.filtered;
    PollFor(net, 50);
    ASSERT_TRUE(j.SendMessage(host.LocalPlayerId(), Bytes({++n})));
    ASSERT_TRUE(host.SendMessage(j.LocalPlayerId(), Bytes({n})));
    ASSERT_TRUE(net.Until([&] {
      return net.Count(&host, SessionEventKind::Message) == n && net.Count(&j, SessionEventKind::Message) == n;
    }));
    logging::SetSink({});
    for (const auto& l : lines) EXPECT_EQ(l.find("failed"), std::string::npos) << l;
    EXPECT_EQ(SocketDrops(host.BoundPort()).value_or(0) - *dropsAtStart, filtered);
  }
  EXPECT_EQ(host.Players().size(), 2u);
}

// Every end of a player's connection says why on every PC. A host whose game does not
// run for a while (stopped, as by SIGSTOP) finds on its return that its players gave up
// on it: each one it loses so gets a line, as it did on the joiners'.
TEST_F(SessionTest, AHostBackFromAFreezeSaysWhyItsPlayersAreGone) {
  host.SetTimeouts(500, 3000);
  OpenHost();
  TDXPlay opponent, watcher;
  for (TDXPlay* s : {&opponent, &watcher}) s->SetTimeouts(500, 3000);
  JoinAndWait(opponent, "対戦者");
  JoinAndWait(watcher, "観戦者");
  std::mutex mutex;
  std::vector<std::string> lines;
  logging::SetSink([&](const std::string& l) {
    std::lock_guard lock(mutex);
    lines.push_back(l);
  });
  net.all = {&opponent, &watcher};  // the host is frozen
  ASSERT_TRUE(net.Until([&] { return !opponent.Opened() && !watcher.Opened(); }));
  std::vector<std::string> joinersSaid;
  {
    std::lock_guard lock(mutex);
    joinersSaid.swap(lines);
  }
  EXPECT_EQ(joinersSaid.size(), 2u);
  net.all = {&host};
  ASSERT_TRUE(net.Until([&] { return host.Players().size() == 1; }));
  PollFor(net, 100);
  logging::SetSink({});
  size_t said = 0;
  for (const auto& l : lines) said += l.rfind("network: lost the connection to 127.0.0.1:", 0) == 0;
  EXPECT_EQ(said, 2u) << ::testing::PrintToString(lines);
}

// The host leaves (its window closed) while its players' games read nothing for longer
// than it waits for its leave to be acknowledged (a watcher waiting, a battle loading):
// when they read again, ENet's goodbye has come behind the leave, and ENet drops what
// the connection still held unread, the leave with it. Each still says the host left.
TEST_F(SessionTest, PlayersThatReadTheHostsLeaveLateStillSayTheHostLeft) {
  OpenHost();
  TDXPlay opponent, watcher;
  JoinAndWait(opponent, "対戦者");
  JoinAndWait(watcher, "観戦者");
  ASSERT_TRUE(net.Until([&] { return host.Players().size() == 3 && watcher.Players().size() == 3; }));
  std::vector<std::string> lines;
  logging::SetSink([&](const std::string& l) { lines.push_back(l); });
  host.Close();  // waits for acknowledgements that do not come, then says goodbye
  net.all = {&opponent, &watcher};
  ASSERT_TRUE(net.Until([&] { return !opponent.Opened() && !watcher.Opened(); }));
  logging::SetSink({});
  for (TDXPlay* s : {&opponent, &watcher}) {
    const auto closed = net.Take(s, SessionEventKind::Close);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].Text, "the host left the session");
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "network: the host left the session"), 2)
      << ::testing::PrintToString(lines);
}

TEST(LocalAddress, IsNeverALoopbackAddress) {
  auto a = net::FirstLocalIPv4();
  if (a) {
    EXPECT_NE((*a)[0], 127);
  }
}

}  // namespace
