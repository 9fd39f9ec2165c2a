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
};

struct TDXPlay::Impl {
  ENetHost* Host = nullptr;
  ENetPeer* Server = nullptr;  // joiner: the host's peer
  uint32_t JoinStartedAt = 0;
  std::map<ENetPeer*, PeerInfo> Peers;  // host: every connected peer
  std::unique_ptr<evroute::FileWatch> Watch;  // on Host's socket, once asked for
  // What the watch's thread took in during a wait (TakeIn), for Service, in order.
  std::deque<ENetEvent> TakenIn;
  std::mt19937 IdRandom{std::random_device{}()};

  static bool SendPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (p == nullptr) return false;
    if (enet_peer_send(peer, 0, p) != 0) {
      enet_packet_destroy(p);
      return false;
    }
    return true;
  }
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
  enet_peer_timeout(peer, 0, lost_after_ms_, lost_after_ms_);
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
  for (ENetEvent& ev : impl_->TakenIn)
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
  impl_->TakenIn.clear();
  ENetHost* h = impl_->Host;
  if (h == nullptr) return;
  // Tell every peer politely and give the goodbyes a moment to get through; a peer
  // that does not answer in time finds out by its own timeout.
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

void TDXPlay::LoseSession(std::string_view why) {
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
    events_.push_back({SessionEventKind::JoinFailed, 0, {}, {}, std::string(why)});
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
      sent = Impl::SendPacket(peer, w.data()) || sent;
    }
    if (to == kAllPlayers) sent = true;  // nobody else there is not a failure
  } else {
    ByteWriter w(data.size() + 5);
    w.u8(wkSend);
    w.u32(to);
    w.bytes(data);
    sent = Impl::SendPacket(impl_->Server, w.data());
  }
  enet_host_flush(impl_->Host);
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
  // A joiner's messages only: the host relays what it gets at once.
  const QuietMessage& kept = opened_ && !host_mode_ ? quiet : QuietMessage();
  evroute::WaitAny(ms, TrafficWatch(), [this, &kept] { return TakeIn(kept); });
  return Wait(0);
}

bool TDXPlay::TakeIn(const QuietMessage& quiet) {
  // Only the network is touched here, and only the list of what was taken in is
  // written: the rest of the session is the waiting thread's.
  bool ends = false;
  ENetEvent ev;
  for (;;) {
    const int got = enet_host_service(impl_->Host, &ev, 0);
    if (got <= 0) {
      ends = ends || got < 0;  // Service meets the failure again, and says so
      break;
    }
    impl_->TakenIn.push_back(ev);
    bool kept = false;
    if (quiet && ev.type == ENET_EVENT_TYPE_RECEIVE) {
      ByteReader r(ev.packet->data, ev.packet->dataLength);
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

void TDXPlay::Service(uint32_t waitMs) {
  ENetEvent ev;
  if (!impl_->TakenIn.empty()) waitMs = 0;
  while (impl_->Host != nullptr) {
    if (!impl_->TakenIn.empty()) {
      ev = impl_->TakenIn.front();
      impl_->TakenIn.pop_front();
    } else {
      int r = enet_host_service(impl_->Host, &ev, waitMs);
      waitMs = 0;
      if (r < 0) {
        logging::Once("enet-service", "network: servicing the connection failed");
        break;
      }
      if (r == 0) break;
    }
    ENetPeer* peer = ev.peer;
    if (host_mode_) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          enet_peer_timeout(peer, 0, lost_after_ms_, lost_after_ms_);
          impl_->Peers[peer] = PeerInfo{false, 0, clk::NowMs()};
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
          auto it = impl_->Peers.find(peer);
          if (it != impl_->Peers.end()) {
            PeerInfo info = it->second;
            impl_->Peers.erase(it);
            if (info.Handshaken) {
              std::string name;
              if (const SessionPlayer* p = FindPlayer(info.Id)) name = p->Name;
              std::erase_if(players_, [&](const SessionPlayer& p) { return p.Id == info.Id; });
              ByteWriter w(5);
              w.u8(wkDelete);
              w.u32(info.Id);
              for (auto& [other, oinfo] : impl_->Peers)
                if (oinfo.Handshaken) Impl::SendPacket(other, w.data());
              enet_host_flush(impl_->Host);
              events_.push_back({SessionEventKind::DeletePlayer, info.Id, name, {}, {}});
            }
          }
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          ByteReader r(ev.packet->data, ev.packet->dataLength);
          auto it = impl_->Peers.find(peer);
          uint8_t kind = r.u8();
          if (it == impl_->Peers.end()) {
            // not ours
          } else if (!it->second.Handshaken) {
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
              Impl::SendPacket(peer, w.data());
              enet_peer_disconnect_later(peer, 0);
              impl_->Peers.erase(peer);
            };
            if (kind != wkHello || !r.ok() || magic != kSessionMagic) {
              refuse(rrProtocol, "it is not a Kirameth session peer");
            } else if (version != kProtocolVersion) {
              refuse(rrProtocol, "it speaks protocol version " + std::to_string(version) +
                                     ", this game speaks version " +
                                     std::to_string(kProtocolVersion));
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
              it->second.Handshaken = true;
              it->second.Id = id;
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
              Impl::SendPacket(peer, w.data());
              ByteWriter add(8 + name.size());
              add.u8(wkAdd);
              add.u32(id);
              PutName(add, name);
              for (auto& [other, oinfo] : impl_->Peers)
                if (oinfo.Handshaken && other != peer) Impl::SendPacket(other, add.data());
              events_.push_back({SessionEventKind::AddPlayer, id, name, {}, {}});
            }
          } else if (kind == wkSend) {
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
                  Impl::SendPacket(other, w.data());
                }
              }
            }
          } else {
            logging::Once("session-unknown-packet", "network: dropped an unknown packet from a player");
          }
          enet_packet_destroy(ev.packet);
          enet_host_flush(impl_->Host);
          break;
        }
        default:
          break;
      }
    } else {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          ByteWriter w(72);
          w.u8(wkHello);
          w.u32(kSessionMagic);
          w.u16(kProtocolVersion);
          PutName(w, local_name_);
          Impl::SendPacket(peer, w.data());
          enet_host_flush(impl_->Host);
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
          LoseSession(joining_ ? "could not join the session: the host did not answer"
                               : "the connection to the host was lost");
          return;
        case ENET_EVENT_TYPE_RECEIVE: {
          ByteReader r(ev.packet->data, ev.packet->dataLength);
          uint8_t kind = r.u8();
          std::string failure;
          if (joining_) {
            uint32_t magic = r.u32();
            uint16_t version = r.u16();
            if (!r.ok() || (kind != wkWelcome && kind != wkRefuse) || magic != kSessionMagic) {
              failure = "could not join the session: the peer is not a Kirameth host";
            } else if (version != kProtocolVersion) {
              failure = "could not join the session: the host speaks protocol version " +
                        std::to_string(version) + ", this game speaks version " +
                        std::to_string(kProtocolVersion);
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
          enet_packet_destroy(ev.packet);
          if (!failure.empty()) {
            LoseSession(failure);
            return;
          }
          break;
        }
        default:
          break;
      }
    }
  }
  if (impl_->Host == nullptr) return;
  uint32_t now = clk::NowMs();
  if (joining_ && now - impl_->JoinStartedAt > join_within_ms_) {
    LoseSession("could not join the session: no answer in time");
    return;
  }
  if (host_mode_) {
    for (auto it = impl_->Peers.begin(); it != impl_->Peers.end();) {
      if (!it->second.Handshaken && now - it->second.ConnectedAt > join_within_ms_) {
        enet_peer_reset(it->first);
        it = impl_->Peers.erase(it);
      } else {
        ++it;
      }
    }
  }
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
