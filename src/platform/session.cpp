#include "platform/session.h"

#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"

namespace net {
namespace {

// Packets of the session layer; the first byte says which.
enum WireKind : uint8_t {
  wkHello = 1,    // joiner → host: magic, version, name
  wkWelcome = 2,  // host → joiner: magic, version, your id, host id, player list
  wkRefuse = 3,   // host → joiner: magic, version, reason; the host then disconnects
  wkAdd = 4,      // host → joiners: id, name
  wkDelete = 5,   // host → joiners: id
  wkSend = 6,     // joiner → host: destination id, message
  wkDeliver = 7,  // host → joiner: sender id, message
};

enum RefuseReason : uint8_t { rrProtocol = 1, rrFull = 2, rrBadHello = 3 };

constexpr size_t kMaxWirePacket = kMaxMessageSize + 1024;
constexpr uint32_t kCloseWaitMs = 200;

void InitEnetOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) logging::Line("network: ENet could not be initialised");
    std::atexit(enet_deinitialize);
  });
}

// The longest prefix of at most `limit` bytes that does not split a UTF-8 sequence.
std::string CutUtf8(std::string_view s, size_t limit) {
  if (s.size() <= limit) return std::string(s);
  size_t end = limit;
  while (end > 0 && (static_cast<uint8_t>(s[end]) & 0xC0) == 0x80) --end;
  return std::string(s.substr(0, end));
}

void PutName(ByteWriter& w, std::string_view name) {
  std::string cut = CutUtf8(name, kMaxNameBytes);
  w.u8(static_cast<uint8_t>(cut.size()));
  w.bytes(cut.data(), cut.size());
}

bool GetName(ByteReader& r, std::string& out) {
  uint8_t n = r.u8();
  if (n > kMaxNameBytes) return false;
  auto s = r.span(n);
  if (!r.ok()) return false;
  out.assign(reinterpret_cast<const char*>(s.data()), s.size());
  return true;
}

// A message the host delivers, after its kind byte: its sender and data. False when
// it is malformed.
bool ReadDelivery(ByteReader& r, PlayerId& from, std::span<const uint8_t>& data) {
  from = r.u32();
  const size_t n = r.remaining();
  data = r.span(n);
  return r.ok() && n > 0 && n <= kMaxMessageSize && from != 0;
}

std::string AddressText(const ENetAddress& a) {
  char host[64] = {};
  if (enet_address_get_host_ip(&a, host, sizeof host) != 0) return "?";
  return std::string(host) + ":" + std::to_string(a.port);
}

}  // namespace

struct PeerInfo {
  bool Handshaken = false;
  PlayerId Id = 0;
  uint32_t ConnectedAt = 0;
  // Refused: it is let go once it has the refusal (or the join time has passed).
  bool Refused = false;
  uint32_t RefusedAt = 0;
};

// What came from the network, in the order it came, for the session to handle.
struct Arrival {
  enum Kind : uint8_t {
    Connect,     // a connection is made (the peer's stream is there)
    Disconnect,  // a connection is gone (the peer's stream is gone)
    Message,     // the next message of the peer's stream
    OldPacket,   // a packet of ENet's reliable channel: a session of version 1 speaks so
  };
  Kind What = Connect;
  ENetPeer* Peer = nullptr;
  std::vector<uint8_t> Bytes;
};

struct TDXPlay::Impl {
  ENetHost* Host = nullptr;
  ENetPeer* Server = nullptr;  // joiner: the host's peer
  uint32_t JoinStartedAt = 0;
  std::map<ENetPeer*, PeerInfo> Peers;  // host: every connected peer
  // Every connected peer's stream of session packets.
  std::map<ENetPeer*, ReliableStream> Streams;
  std::unique_ptr<evroute::FileWatch> Watch;  // on Host's socket, once asked for
  // What came and is not handled yet (what the watch's thread took in during a wait
  // among it), in order.
  std::deque<Arrival> Arrivals;
  std::mt19937 IdRandom{std::random_device{}()};
  std::vector<std::vector<uint8_t>> Scratch;  // messages or datagrams on their way

  // A connection is made: ENet's own time-outs, keep-alive and throttle are put out of
  // the way (the stream resends, keeps alive and notices silence itself; a throttle
  // below its full scale would drop the stream's datagrams).
  void Connected(ENetPeer* peer, uint32_t now) {
    enet_peer_timeout(peer, 0, kEnetNever, kEnetNever);
    enet_peer_ping_interval(peer, kEnetNever);
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    Streams.insert_or_assign(peer, ReliableStream(now, peer->roundTripTime));
  }

  // Takes in everything the network brings (waiting up to `waitMs` for the first of
  // it) and answers it at once. False when servicing the connection failed.
  bool Gather(uint32_t waitMs) {
    ENetEvent ev;
    bool ok = true;
    for (;;) {
      const int r = enet_host_service(Host, &ev, waitMs);
      waitMs = 0;
      if (r <= 0) {
        ok = r == 0;
        break;
      }
      const uint32_t now = clk::NowMs();
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
          Connected(ev.peer, now);
          Arrivals.push_back({Arrival::Connect, ev.peer, {}});
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          Streams.erase(ev.peer);
          Arrivals.push_back({Arrival::Disconnect, ev.peer, {}});
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          std::span<const uint8_t> bytes(ev.packet->data, ev.packet->dataLength);
          auto stream = Streams.find(ev.peer);
          if ((ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0) {
            Arrivals.push_back({Arrival::OldPacket, ev.peer, {bytes.begin(), bytes.end()}});
          } else if (stream != Streams.end()) {
            Scratch.clear();
            if (!stream->second.Receive(bytes, now, Scratch))
              logging::Once("session-bad-datagram", "network: dropped a malformed datagram from a peer");
            for (auto& m : Scratch) Arrivals.push_back({Arrival::Message, ev.peer, std::move(m)});
          }
          enet_packet_destroy(ev.packet);
          break;
        }
        default:
          break;
      }
    }
    FlushStreams(clk::NowMs());
    return ok;
  }

  // Queues a session packet on a peer's stream; false when it has none, or its queue
  // is full.
  bool Send(ENetPeer* peer, const std::vector<uint8_t>& packet) {
    auto it = Streams.find(peer);
    return it != Streams.end() && it->second.Queue(packet);
  }

  // Sends every stream's datagrams that are due.
  void FlushStreams(uint32_t now) {
    bool any = false;
    for (auto& [peer, stream] : Streams) {
      Scratch.clear();
      stream.Flush(now, Scratch);
      for (const auto& d : Scratch) {
        ENetPacket* p = enet_packet_create(d.data(), d.size(), ENET_PACKET_FLAG_UNSEQUENCED);
        if (p != nullptr && enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
        any = true;
      }
    }
    if (any) enet_host_flush(Host);
  }

  // A polite goodbye that ENet gives up on after a while (its own time-outs are out of
  // the way while the connection lasts).
  void Goodbye(ENetPeer* peer) {
    Streams.erase(peer);
    enet_peer_timeout(peer, 0, kGoodbyeMs, kGoodbyeMs);
    enet_peer_disconnect(peer, 0);
  }

  // Drops a peer at once, telling it (if it still listens) without waiting.
  void Cut(ENetPeer* peer) {
    Streams.erase(peer);
    enet_peer_disconnect_now(peer, 0);
  }

  static bool SendOldPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (p == nullptr) return false;
    if (enet_peer_send(peer, 0, p) != 0) {
      enet_packet_destroy(p);
      return false;
    }
    return true;
  }

  static constexpr uint32_t kEnetNever = 0xFFFFFFFFu;
  static constexpr uint32_t kGoodbyeMs = 3000;
};

TDXPlay::TDXPlay() : impl_(std::make_unique<Impl>()) {}

TDXPlay::~TDXPlay() { Shutdown(); }

const SessionPlayer* TDXPlay::FindPlayer(PlayerId id) const {
  for (const auto& p : players_)
    if (p.Id == id) return &p;
  return nullptr;
}

void TDXPlay::SetTimeouts(uint32_t lostAfterMs, uint32_t joinWithinMs) {
  lost_after_ms_ = std::max<uint32_t>(lostAfterMs, 1);
  join_within_ms_ = std::max<uint32_t>(joinWithinMs, 1);
}

bool TDXPlay::Open(std::string_view playerName, int port, std::string_view bindAddress) {
  if (opened_ || joining_ || impl_->Host != nullptr) {
    logging::Line("network: a session is already open");
    return false;
  }
  InitEnetOnce();
  ENetAddress addr{};
  addr.host = ENET_HOST_ANY;
  if (!bindAddress.empty() &&
      enet_address_set_host_ip(&addr, std::string(bindAddress).c_str()) != 0) {
    logging::Line("network: \"" + std::string(bindAddress) + "\" is not an address to open on");
    return false;
  }
  if (port == 0) port = kDefaultPort;
  if (port != kAnyFreePort && (port < 1 || port > 65535)) {
    logging::Line("network: port " + std::to_string(port) + " is out of range");
    return false;
  }
  addr.port = port == kAnyFreePort ? 0 : static_cast<enet_uint16>(port);
  // A few spare connection slots, so that a full session can still tell a late
  // joiner why it is refused.
  ENetHost* h = enet_host_create(&addr, kMaxPlayers * 2, 1, 0, 0);
  if (h == nullptr) {
    logging::Line("network: could not open a session on port " +
                  (port == kAnyFreePort ? std::string("(any)") : std::to_string(port)));
    return false;
  }
  h->maximumPacketSize = kMaxWirePacket;
  h->maximumWaitingData = 64 * kMaxWirePacket;
  ENetAddress bound{};
  enet_socket_get_address(h->socket, &bound);
  impl_->Host = h;
  impl_->Peers.clear();
  bound_port_ = bound.port;
  host_mode_ = true;
  opened_ = true;
  local_name_ = CutUtf8(playerName, kMaxNameBytes);
  do {
    local_id_ = impl_->IdRandom();
  } while (local_id_ == 0);
  host_id_ = local_id_;
  players_ = {SessionPlayer{local_id_, local_name_}};
  events_.push_back({SessionEventKind::Open, local_id_, local_name_, {}, {}});
  return true;
}

bool TDXPlay::Join(std::string_view address, int port, std::string_view playerName) {
  if (opened_ || joining_ || impl_->Host != nullptr) {
    logging::Line("network: a session is already open");
    return false;
  }
  InitEnetOnce();
  if (port == 0) port = kDefaultPort;
  if (port < 1 || port > 65535) {
    logging::Line("network: port " + std::to_string(port) + " is out of range");
    return false;
  }
  ENetAddress addr{};
  std::string addrText(address);
  if (addrText.empty() || enet_address_set_host(&addr, addrText.c_str()) != 0) {
    logging::Line("network: the host address \"" + addrText + "\" does not resolve");
    return false;
  }
  addr.port = static_cast<enet_uint16>(port);
  ENetHost* h = enet_host_create(nullptr, 1, 1, 0, 0);
  if (h == nullptr) {
    logging::Line("network: could not create a connection");
    return false;
  }
  h->maximumPacketSize = kMaxWirePacket;
  h->maximumWaitingData = 64 * kMaxWirePacket;
  ENetPeer* peer = enet_host_connect(h, &addr, 1, kSessionMagic);
  if (peer == nullptr) {
    enet_host_destroy(h);
    logging::Line("network: could not connect to " + AddressText(addr));
    return false;
  }
  enet_peer_timeout(peer, 0, join_within_ms_, join_within_ms_);
  enet_host_flush(h);
  impl_->Host = h;
  impl_->Server = peer;
  impl_->JoinStartedAt = clk::NowMs();
  host_mode_ = false;
  joining_ = true;
  local_name_ = CutUtf8(playerName, kMaxNameBytes);
  local_id_ = host_id_ = 0;
  players_.clear();
  return true;
}

void TDXPlay::Shutdown() {
  impl_->Watch.reset();  // before its socket goes
  impl_->Arrivals.clear();
  ENetHost* h = impl_->Host;
  if (h == nullptr) return;
  // What is queued goes out once; then every peer is told politely and the goodbyes
  // get a moment to get through; a peer that does not answer in time finds out by
  // the silence that follows.
  impl_->FlushStreams(clk::NowMs());
  impl_->Streams.clear();
  enet_host_flush(h);
  size_t waiting = 0;
  for (size_t i = 0; i < h->peerCount; ++i) {
    ENetPeer* p = &h->peers[i];
    if (p->state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect(p, 0);
      ++waiting;
    } else if (p->state != ENET_PEER_STATE_DISCONNECTED) {
      enet_peer_reset(p);
    }
  }
  uint32_t start = clk::NowMs();
  ENetEvent ev;
  while (waiting > 0 && clk::NowMs() - start < kCloseWaitMs) {
    int r = enet_host_service(h, &ev, 5);
    if (r < 0) break;
    if (r == 0) continue;
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT) --waiting;
  }
  enet_host_destroy(h);
  impl_->Host = nullptr;
  impl_->Server = nullptr;
  impl_->Peers.clear();
}

void TDXPlay::Close() {
  bool wasOpen = opened_;
  Shutdown();
  opened_ = false;
  joining_ = false;
  host_mode_ = false;
  bound_port_ = 0;
  players_.clear();
  // Nothing of a session that was closed here is handed out any more.
  events_.clear();
  if (wasOpen) events_.push_back({SessionEventKind::Close, 0, {}, {}, {}});
}

void TDXPlay::LoseSession(std::string_view why, JoinFailure reason) {
  logging::Line("network: " + std::string(why));
  bool wasOpen = opened_;
  bool wasJoining = joining_;
  SessionPlayer host;
  if (const SessionPlayer* hp = FindPlayer(host_id_)) host = *hp;
  Shutdown();
  opened_ = false;
  joining_ = false;
  players_.clear();
  if (wasJoining) {
    events_.push_back({SessionEventKind::JoinFailed, 0, {}, {}, std::string(why), reason});
  } else if (wasOpen) {
    // The host left with the session: the players are gone, then the session.
    if (host.Id != 0) events_.push_back({SessionEventKind::DeletePlayer, host.Id, host.Name, {}, {}});
    events_.push_back({SessionEventKind::Close, 0, {}, {}, std::string(why)});
  }
}

bool TDXPlay::SendMessage(PlayerId to, std::span<const uint8_t> data) {
  if (!opened_ || impl_->Host == nullptr) return false;
  if (data.empty() || data.size() > kMaxMessageSize) return false;
  if (to == local_id_) return false;
  if (to != kAllPlayers && FindPlayer(to) == nullptr) return false;
  bool sent = false;
  if (host_mode_) {
    ByteWriter w(data.size() + 5);
    w.u8(wkDeliver);
    w.u32(local_id_);
    w.bytes(data);
    for (auto& [peer, info] : impl_->Peers) {
      if (!info.Handshaken) continue;
      if (to != kAllPlayers && info.Id != to) continue;
      sent = impl_->Send(peer, w.data()) || sent;
    }
    if (to == kAllPlayers) sent = true;  // nobody else there is not a failure
  } else {
    ByteWriter w(data.size() + 5);
    w.u8(wkSend);
    w.u32(to);
    w.bytes(data);
    sent = impl_->Send(impl_->Server, w.data());
  }
  impl_->FlushStreams(clk::NowMs());
  return sent;
}

bool TDXPlay::Poll(SessionEvent& out) {
  Service();
  if (events_.empty()) return false;
  out = std::move(events_.front());
  events_.pop_front();
  return true;
}

bool TDXPlay::Wait(uint32_t ms) {
  if (!events_.empty()) return true;
  if (impl_->Host == nullptr) {
    clk::SleepMs(ms);
    return false;
  }
  Service(ms);
  return !events_.empty();
}

bool TDXPlay::WaitWithWindows(uint32_t ms, const QuietMessage& quiet) {
  if (!events_.empty()) ms = 0;  // one is there already
  // The streams' own times (a resend, a keep-alive, a peer falling silent) end the
  // wait too: the next look handles them.
  ms = std::min(ms, DueInMs());
  // A joiner's messages only: the host relays what it gets at once.
  const QuietMessage& kept = opened_ && !host_mode_ ? quiet : QuietMessage();
  evroute::WaitAny(ms, TrafficWatch(), [this, &kept] { return TakeIn(kept); });
  return Wait(0);
}

bool TDXPlay::TakeIn(const QuietMessage& quiet) {
  // Only the network is touched here (what came is answered at once), and only the
  // list of what came is written: the rest of the session is the waiting thread's.
  const size_t before = impl_->Arrivals.size();
  bool ends = !impl_->Gather(0);  // Service meets the failure again, and says so
  for (size_t i = before; i < impl_->Arrivals.size(); ++i) {
    const Arrival& a = impl_->Arrivals[i];
    bool kept = false;
    if (quiet && a.What == Arrival::Message) {
      ByteReader r(a.Bytes);
      PlayerId from = 0;
      std::span<const uint8_t> data;
      kept = r.u8() == wkDeliver && ReadDelivery(r, from, data) && quiet(from, data);
    }
    ends = ends || !kept;
  }
  return ends;
}

evroute::FileWatch* TDXPlay::TrafficWatch() {
  if (impl_->Host == nullptr) return nullptr;
  if (!impl_->Watch) impl_->Watch = std::make_unique<evroute::FileWatch>(static_cast<int>(impl_->Host->socket));
  return impl_->Watch.get();
}

bool TDXPlay::WantsLooks() const {
  return impl_->Host != nullptr && (impl_->Server != nullptr || !impl_->Peers.empty());
}

uint32_t TDXPlay::DueInMs() const {
  if (impl_->Host == nullptr) return kNotDue;
  const uint32_t now = clk::NowMs();
  uint32_t due = kNotDue;
  auto at = [&](uint32_t when) { due = std::min(due, MsUntil(when, now)); };
  for (const auto& [peer, stream] : impl_->Streams) {
    due = std::min(due, stream.DueInMs(now));
    at(stream.LastHeardMs() + lost_after_ms_ + 1);
  }
  if (joining_) at(impl_->JoinStartedAt + join_within_ms_ + 1);
  return due;
}

std::optional<TDXPlay::LinkState> TDXPlay::Link(PlayerId player) const {
  ENetPeer* peer = nullptr;
  if (!host_mode_ && player == host_id_) peer = impl_->Server;
  for (const auto& [p, info] : impl_->Peers)
    if (host_mode_ && info.Handshaken && info.Id == player) peer = p;
  auto it = impl_->Streams.find(peer);
  if (peer == nullptr || it == impl_->Streams.end()) return std::nullopt;
  const ReliableStream& s = it->second;
  return LinkState{s.RoundTripMs(), s.ResendAfterMs(), s.Unacknowledged(), clk::NowMs() - s.LastHeardMs()};
}

void TDXPlay::DropPeer(const Arrival& gone) {
  auto it = impl_->Peers.find(gone.Peer);
  if (it == impl_->Peers.end()) return;
  PeerInfo info = it->second;
  impl_->Peers.erase(it);
  if (!info.Handshaken) return;
  std::string name;
  if (const SessionPlayer* p = FindPlayer(info.Id)) name = p->Name;
  std::erase_if(players_, [&](const SessionPlayer& p) { return p.Id == info.Id; });
  ByteWriter w(5);
  w.u8(wkDelete);
  w.u32(info.Id);
  for (auto& [other, oinfo] : impl_->Peers)
    if (oinfo.Handshaken) impl_->Send(other, w.data());
  events_.push_back({SessionEventKind::DeletePlayer, info.Id, name, {}, {}});
}

void TDXPlay::Greet(const Arrival& hello) {
  ENetPeer* peer = hello.Peer;
  const bool oldPacket = hello.What == Arrival::OldPacket;
  PeerInfo& info = impl_->Peers[peer];
  ByteReader r(hello.Bytes);
  const uint8_t kind = r.u8();
  std::string who = AddressText(peer->address);
  uint32_t magic = r.u32();
  uint16_t version = r.u16();
  std::string name;
  bool nameOk = GetName(r, name);
  auto refuse = [&](uint8_t reason, const std::string& line) {
    logging::Line("network: refused " + who + ": " + line);
    ByteWriter w(8);
    w.u8(wkRefuse);
    w.u32(kSessionMagic);
    w.u16(kProtocolVersion);
    w.u8(reason);
    if (oldPacket) {
      // In the old peer's own terms, so that it can say why.
      Impl::SendOldPacket(peer, w.data());
      impl_->Streams.erase(peer);
      enet_peer_disconnect_later(peer, 0);
      impl_->Peers.erase(peer);
    } else {
      impl_->Send(peer, w.data());
      info.Refused = true;
      info.RefusedAt = clk::NowMs();
    }
  };
  if (kind != wkHello || !r.ok() || magic != kSessionMagic) {
    refuse(rrProtocol, "it is not a Kirameth session peer");
  } else if (version != kProtocolVersion) {
    refuse(rrProtocol, "it speaks protocol version " + std::to_string(version) +
                           ", this game speaks version " + std::to_string(kProtocolVersion));
  } else if (oldPacket) {
    refuse(rrProtocol, "it is not a Kirameth session peer");
  } else if (!nameOk) {
    refuse(rrBadHello, "its greeting is malformed");
  } else if (static_cast<int>(players_.size()) >= kMaxPlayers) {
    refuse(rrFull, "the session is full (" + std::to_string(kMaxPlayers) + " players)");
  } else {
    PlayerId id;
    do {
      id = impl_->IdRandom();
    } while (id == 0 || FindPlayer(id) != nullptr);
    name = CutUtf8(name, kMaxNameBytes);
    info.Handshaken = true;
    info.Id = id;
    players_.push_back({id, name});
    ByteWriter w(64);
    w.u8(wkWelcome);
    w.u32(kSessionMagic);
    w.u16(kProtocolVersion);
    w.u32(id);
    w.u32(local_id_);
    w.u8(static_cast<uint8_t>(players_.size()));
    for (const auto& p : players_) {
      w.u32(p.Id);
      PutName(w, p.Name);
    }
    impl_->Send(peer, w.data());
    ByteWriter add(8 + name.size());
    add.u8(wkAdd);
    add.u32(id);
    PutName(add, name);
    for (auto& [other, oinfo] : impl_->Peers)
      if (oinfo.Handshaken && other != peer) impl_->Send(other, add.data());
    events_.push_back({SessionEventKind::AddPlayer, id, name, {}, {}});
  }
}

void TDXPlay::HostHandles(const Arrival& a) {
  ENetPeer* peer = a.Peer;
  switch (a.What) {
    case Arrival::Connect:
      impl_->Peers[peer] = PeerInfo{false, 0, clk::NowMs()};
      break;
    case Arrival::Disconnect:
      DropPeer(a);
      break;
    case Arrival::OldPacket:
    case Arrival::Message: {
      auto it = impl_->Peers.find(peer);
      if (it == impl_->Peers.end() || it->second.Refused) break;  // not ours, or let go
      if (!it->second.Handshaken) {
        Greet(a);
        break;
      }
      ByteReader r(a.Bytes);
      const uint8_t kind = r.u8();
      if (a.What == Arrival::Message && kind == wkSend) {
        PlayerId from = it->second.Id;
        PlayerId to = r.u32();
        size_t n = r.remaining();
        auto payload = r.span(n);
        if (r.ok() && n > 0 && n <= kMaxMessageSize) {
          if (to == kAllPlayers || to == local_id_)
            events_.push_back({SessionEventKind::Message, from, {},
                               std::vector<uint8_t>(payload.begin(), payload.end()), {}});
          if (to != local_id_) {
            ByteWriter w(n + 5);
            w.u8(wkDeliver);
            w.u32(from);
            w.bytes(payload);
            for (auto& [other, oinfo] : impl_->Peers) {
              if (!oinfo.Handshaken || other == peer) continue;
              if (to != kAllPlayers && oinfo.Id != to) continue;
              impl_->Send(other, w.data());
            }
          }
        }
      } else {
        logging::Once("session-unknown-packet", "network: dropped an unknown packet from a player");
      }
      break;
    }
  }
}

bool TDXPlay::JoinerHandles(const Arrival& a) {
  switch (a.What) {
    case Arrival::Connect: {
      ByteWriter w(72);
      w.u8(wkHello);
      w.u32(kSessionMagic);
      w.u16(kProtocolVersion);
      PutName(w, local_name_);
      impl_->Send(a.Peer, w.data());
      return true;
    }
    case Arrival::Disconnect:
      LoseSession(joining_ ? "could not join the session: the host did not answer"
                           : "the connection to the host was lost");
      return false;
    case Arrival::OldPacket:
    case Arrival::Message:
      break;
  }
  const bool oldPacket = a.What == Arrival::OldPacket;
  ByteReader r(a.Bytes);
  uint8_t kind = r.u8();
  std::string failure;
  JoinFailure reason = JoinFailure::Other;
  if (joining_) {
    uint32_t magic = r.u32();
    uint16_t version = r.u16();
    if (!r.ok() || (kind != wkWelcome && kind != wkRefuse) || magic != kSessionMagic) {
      failure = "could not join the session: the peer is not a Kirameth host";
    } else if (version != kProtocolVersion) {
      reason = JoinFailure::OtherVersion;
      failure = "could not join the session: the host speaks protocol version " +
                std::to_string(version) + ", this game speaks version " +
                std::to_string(kProtocolVersion);
    } else if (oldPacket) {
      failure = "could not join the session: the peer is not a Kirameth host";
    } else if (kind == wkRefuse) {
      uint8_t reason = r.u8();
      failure = reason == rrFull ? "could not join the session: it is full"
                                 : "could not join the session: the host refused";
    } else {
      PlayerId me = r.u32();
      PlayerId host = r.u32();
      uint8_t count = r.u8();
      std::vector<SessionPlayer> list;
      for (int i = 0; i < count && r.ok(); ++i) {
        SessionPlayer p;
        p.Id = r.u32();
        if (!GetName(r, p.Name)) break;
        list.push_back(std::move(p));
      }
      auto has = [&](PlayerId id) {
        return std::any_of(list.begin(), list.end(),
                           [&](const SessionPlayer& p) { return p.Id == id; });
      };
      if (!r.ok() || me == 0 || host == 0 || me == host || list.size() != count ||
          count > kMaxPlayers || !has(me) || !has(host)) {
        failure = "could not join the session: the host's answer is malformed";
      } else {
        local_id_ = me;
        host_id_ = host;
        players_ = std::move(list);
        joining_ = false;
        opened_ = true;
        events_.push_back({SessionEventKind::Open, local_id_, local_name_, {}, {}});
      }
    }
  } else if (oldPacket) {
    logging::Once("session-old-packet", "network: dropped a packet of an older session from the host");
  } else if (kind == wkDeliver) {
    PlayerId from = 0;
    std::span<const uint8_t> payload;
    if (ReadDelivery(r, from, payload))
      events_.push_back({SessionEventKind::Message, from, {},
                         std::vector<uint8_t>(payload.begin(), payload.end()), {}});
  } else if (kind == wkAdd) {
    SessionPlayer p;
    p.Id = r.u32();
    if (GetName(r, p.Name) && p.Id != 0 && FindPlayer(p.Id) == nullptr &&
        static_cast<int>(players_.size()) < kMaxPlayers) {
      players_.push_back(p);
      events_.push_back({SessionEventKind::AddPlayer, p.Id, p.Name, {}, {}});
    }
  } else if (kind == wkDelete) {
    PlayerId id = r.u32();
    const SessionPlayer* p = FindPlayer(id);
    if (r.ok() && p != nullptr && id != local_id_ && id != host_id_) {
      std::string name = p->Name;
      std::erase_if(players_, [&](const SessionPlayer& q) { return q.Id == id; });
      events_.push_back({SessionEventKind::DeletePlayer, id, name, {}, {}});
    }
  }
  if (!failure.empty()) {
    LoseSession(failure, reason);
    return false;
  }
  return true;
}

void TDXPlay::Service(uint32_t waitMs) {
  if (impl_->Host == nullptr) return;
  if (!impl_->Arrivals.empty()) waitMs = 0;
  waitMs = std::min(waitMs, DueInMs());
  if (!impl_->Gather(waitMs)) logging::Once("enet-service", "network: servicing the connection failed");
  while (impl_->Host != nullptr && !impl_->Arrivals.empty()) {
    Arrival a = std::move(impl_->Arrivals.front());
    impl_->Arrivals.pop_front();
    if (host_mode_) {
      HostHandles(a);
    } else if (!JoinerHandles(a)) {
      return;  // the session is gone
    }
  }
  if (impl_->Host == nullptr) return;
  const uint32_t now = clk::NowMs();
  // A peer is lost once nothing at all has come from it for the set time (or it has
  // left so much unacknowledged that it cannot be listening).
  auto lost = [&](const ReliableStream& s) {
    return now - s.LastHeardMs() > lost_after_ms_ || s.Unacknowledged() >= kMaxQueuedMessages;
  };
  if (!host_mode_) {
    auto it = impl_->Streams.find(impl_->Server);
    if (it != impl_->Streams.end() && lost(it->second)) {
      impl_->Cut(impl_->Server);
      LoseSession(joining_ ? "could not join the session: the host did not answer"
                           : "the connection to the host was lost");
      return;
    }
    if (joining_ && now - impl_->JoinStartedAt > join_within_ms_) {
      LoseSession("could not join the session: no answer in time");
      return;
    }
  } else {
    std::vector<ENetPeer*> gone;
    for (auto& [peer, stream] : impl_->Streams)
      if (lost(stream)) gone.push_back(peer);
    for (ENetPeer* peer : gone) {
      logging::Line("network: lost the connection to " + AddressText(peer->address));
      impl_->Cut(peer);
      DropPeer(Arrival{Arrival::Disconnect, peer, {}});
    }
    for (auto it = impl_->Peers.begin(); it != impl_->Peers.end();) {
      const PeerInfo& info = it->second;
      auto stream = impl_->Streams.find(it->first);
      if (info.Refused && ((stream != impl_->Streams.end() && stream->second.Unacknowledged() == 0) ||
                           now - info.RefusedAt > join_within_ms_)) {
        impl_->Goodbye(it->first);  // it has its refusal
        it = impl_->Peers.erase(it);
      } else if (!info.Handshaken && !info.Refused && now - info.ConnectedAt > join_within_ms_) {
        impl_->Streams.erase(it->first);
        enet_peer_reset(it->first);
        it = impl_->Peers.erase(it);
      } else {
        ++it;
      }
    }
  }
  impl_->FlushStreams(now);
}

std::optional<std::array<uint8_t, 4>> FirstLocalIPv4() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::optional<std::array<uint8_t, 4>> found;
  for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    if ((a->ifa_flags & IFF_LOOPBACK) != 0 || (a->ifa_flags & IFF_UP) == 0) continue;
    auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    uint32_t v = ntohl(in->sin_addr.s_addr);
    if ((v >> 24) == 127) continue;
    found = std::array<uint8_t, 4>{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                   static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  }
  freeifaddrs(list);
  return found;
}

}  // namespace net
