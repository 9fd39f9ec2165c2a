// The network session over ENet: the session's packets, the connections' streams, the
// session's public operations, greeting and refusal, and what the host and a joiner do
// with what comes. ENet's own datagrams and handshakes are in session_enet.cpp, the
// host's relay in session_relay.cpp.
#include "platform/session.h"

#include <enet/enet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/log.h"
#include "platform/reliable_stream.h"
#include "platform/session_parts.h"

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
  wkLeave = 8,    // either way: the sender leaves the session (the last it sends)
};

enum RefuseReason : uint8_t { rrProtocol = 1, rrFull = 2, rrBadHello = 3 };

// The word ENet's goodbye carries from a PC that leaves the session (its leave was sent
// before it): the other side reads the end as that leave even when ENet dropped the
// leave unread with the rest of what the connection still held.
constexpr enet_uint32 kLeavingWord = 1;

constexpr uint32_t kCloseWaitMs = 200;
// How long a PC that leaves waits for its last messages to be acknowledged.
constexpr uint32_t kLeaveWaitMs = 1000;
// How often ENet is looked at while a handshake or a goodbye of its own goes on (its
// resends of those are its own).
constexpr uint32_t kEnetLookMs = 50;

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

// "10 s", "2.5 s".
std::string Seconds(uint32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, ms % 1000 == 0 ? "%.0f s" : "%.1f s", ms / 1000.0);
  return text;
}

std::string AddressText(const ENetAddress& a) {
  char host[64] = {};
  if (enet_address_get_host_ip(&a, host, sizeof host) != 0) return "?";
  return std::string(host) + ":" + std::to_string(a.port);
}

}  // namespace

// Every datagram of the stream goes whole as one ENet packet: a packet longer than ENet's
// fragment length would go as reliable fragments, which a session reads as version 1's.
static_assert(kMaxDatagram <= ENET_HOST_DEFAULT_MTU - sizeof(ENetProtocolHeader) - sizeof(ENetProtocolSendFragment),
              "a stream datagram must fit one ENet packet unfragmented");

uint32_t TDXPlay::Impl::Connected(ENetPeer* peer, uint32_t now) {
  enet_peer_timeout(peer, 0, kEnetNever, kEnetNever);
  enet_peer_ping_interval(peer, kEnetNever);
  enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
  if (++LastConnection == 0) ++LastConnection;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(LastConnection));
  PeerRecord& record = Peers[LastConnection];
  record.Peer = peer;
  record.Address = peer->address;
  record.Stream.emplace(now, peer->roundTripTime);
  record.ConnectedAt = now;
  return LastConnection;
}

bool TDXPlay::Impl::Gather(uint32_t waitMs) {
  gathering = this;
  ENetEvent ev;
  for (;;) {
    errno = 0;
    const int r = enet_host_service(Host, &ev, waitMs);
    waitMs = 0;
    if (Admitting) {
      LookAtHandshakes(*Host, clk::NowMs());
    } else {
      RequestAgain(clk::NowMs());
    }
    if (r <= 0) {
      if (r < 0)
        Failure = errno != 0 ? "its socket: " + std::error_code(errno, std::generic_category()).message()
                             : "ENet could not read what came whole";
      gathering = nullptr;
      return r == 0;
    }
    const uint32_t now = clk::NowMs();
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT:
        Arrivals.push_back({Arrival::Connect, Connected(ev.peer, now), {}});
        break;
      case ENET_EVENT_TYPE_DISCONNECT: {
        const uint32_t connection = ConnectionOf(ev.peer);
        Arrivals.push_back({Arrival::Disconnect, connection, {}, ev.data});
        // The connection is gone, and its slot may take a new peer: nothing more goes
        // on it (the session lets the record go when it handles this).
        ev.peer->data = nullptr;
        if (PeerRecord* record = RecordOf(connection)) {
          record->Stream.reset();
          record->Peer = nullptr;
        }
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        const std::span<const uint8_t> bytes(ev.packet->data, ev.packet->dataLength);
        Take(ConnectionOf(ev.peer), bytes, (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0,
             Came.Take(bytes, now));
        enet_packet_destroy(ev.packet);
        break;
      }
      default:
        break;
    }
  }
}

void TDXPlay::Impl::Take(uint32_t connection, std::span<const uint8_t> bytes, bool reliable, uint32_t cameAt) {
  PeerRecord* record = RecordOf(connection);
  if (record == nullptr) return;
  if (reliable) {
    Arrivals.push_back({Arrival::OldPacket, connection, {bytes.begin(), bytes.end()}});
    return;
  }
  if (!record->Stream) return;
  ReliableStream& stream = *record->Stream;
  if (!bytes.empty() && bytes[0] == kOlderDatagramTag) {
    std::span<const uint8_t> greeting;
    if (ReadOlderDatagram(bytes, greeting))
      Arrivals.push_back({Arrival::OlderGreeting, connection, {greeting.begin(), greeting.end()}});
    return;
  }
  Scratch.clear();
  switch (stream.Receive(bytes, cameAt, Scratch)) {
    case ReliableStream::Intake::Taken:
      for (auto& m : Scratch) Arrivals.push_back({Arrival::Message, connection, std::move(m)});
      break;
    case ReliableStream::Intake::Dropped:
      SayDropped();
      break;
    case ReliableStream::Intake::Fault: {
      const std::string& why = stream.FaultText();
      Arrivals.push_back({Arrival::Broken, connection, {why.begin(), why.end()}});
      record->Stream.reset();  // nothing more is taken from it
      break;
    }
  }
}

bool TDXPlay::Impl::Send(PeerRecord& record, const std::vector<uint8_t>& packet) {
  return record.Stream && record.Stream->Queue(packet);
}

bool TDXPlay::Impl::Send(ENetPeer* peer, const std::vector<uint8_t>& packet) {
  PeerRecord* record = RecordOf(peer);
  return record != nullptr && Send(*record, packet);
}

void TDXPlay::Impl::SendDatagram(ENetPeer* peer, const std::vector<uint8_t>& d) {
  ENetPacket* p = enet_packet_create(d.data(), d.size(), ENET_PACKET_FLAG_UNSEQUENCED);
  if (p != nullptr && enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
}

void TDXPlay::Impl::SayDropped() {
  logging::Once("session-bad-datagram", "network: dropped a damaged or malformed datagram from a peer");
}

void TDXPlay::Impl::SendEach(ENetPeer* peer, const std::vector<std::vector<uint8_t>>& datagrams) {
  for (const auto& d : datagrams) {
    SendDatagram(peer, d);
    enet_host_flush(Host);
  }
}

void TDXPlay::Impl::AnswerNow(PeerRecord& record, uint32_t now) {
  if (!record.Stream) return;
  Scratch.clear();
  record.Stream->AnswerNow();
  record.Stream->Flush(now, Scratch);
  SendEach(record.Peer, Scratch);
}

void TDXPlay::Impl::FlushStreams(uint32_t now) {
  for (auto& [connection, record] : Peers) {
    if (!record.Stream) continue;
    Scratch.clear();
    record.Stream->Flush(now, Scratch);
    SendEach(record.Peer, Scratch);
  }
}

uint32_t TDXPlay::Impl::StreamsDueInMs(uint32_t now) const {
  uint32_t due = kNotDue;
  for (const auto& [connection, record] : Peers)
    if (record.Stream) due = std::min(due, record.Stream->DueInMs(now));
  return due;
}

bool TDXPlay::Impl::EnetBusy() const {
  for (size_t i = 0; i < Host->peerCount; ++i) {
    const ENetPeer& p = Host->peers[i];
    if (p.state != ENET_PEER_STATE_DISCONNECTED && p.state != ENET_PEER_STATE_CONNECTED) return true;
    if (p.state == ENET_PEER_STATE_CONNECTED && !enet_list_empty(&p.sentReliableCommands)) return true;
  }
  return false;
}

bool TDXPlay::Impl::AllDelivered() const {
  return std::all_of(Peers.begin(), Peers.end(), [](const auto& p) {
    return !p.second.Stream || p.second.Stream->Unacknowledged() == 0;
  });
}

void TDXPlay::Impl::Goodbye(ENetPeer* peer) {
  enet_peer_timeout(peer, 0, kGoodbyeMs, kGoodbyeMs);
  enet_peer_disconnect(peer, 0);
}

bool TDXPlay::Impl::SendOldPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes) {
  ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (p == nullptr) return false;
  if (enet_peer_send(peer, 0, p) != 0) {
    enet_packet_destroy(p);
    return false;
  }
  return true;
}

TDXPlay::TDXPlay() : impl_(std::make_unique<Impl>()) {}

TDXPlay::~TDXPlay() { Shutdown(true); }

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
  Impl::Prepare(h);
  ENetAddress bound{};
  enet_socket_get_address(h->socket, &bound);
  impl_->Host = h;
  impl_->Peers.clear();
  impl_->Admitting = true;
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
  Impl::Prepare(h);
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
  impl_->JoinStartedAt = impl_->RequestedAt = clk::NowMs();
  host_mode_ = false;
  joining_ = true;
  local_name_ = CutUtf8(playerName, kMaxNameBytes);
  local_id_ = host_id_ = 0;
  players_.clear();
  return true;
}

void TDXPlay::Shutdown(bool deliverFirst) {
  impl_->Watch.reset();  // before its socket goes
  ENetHost* h = impl_->Host;
  if (h == nullptr) {
    impl_->Arrivals.clear();
    return;
  }
  // What is queued goes out, and (when leaving) is resent as the streams would until
  // the peers have it all, the leave last, or kLeaveWaitMs has passed; what comes
  // meanwhile only answers that.
  const uint32_t leaving = clk::NowMs();
  std::vector<uint32_t> told;  // the connections the leave went to
  if (deliverFirst) {
    const std::vector<uint8_t> bye = {wkLeave};
    for (auto& [connection, record] : impl_->Peers)
      if (record.State == PeerState::Joined || (record.Peer == impl_->Server && opened_))
        if (impl_->Send(record, bye)) told.push_back(connection);
  }
  impl_->FlushStreams(leaving);
  while (deliverFirst && !impl_->AllDelivered()) {
    const uint32_t spent = clk::NowMs() - leaving;
    if (spent >= kLeaveWaitMs) break;
    if (!impl_->Gather(std::min(StreamsNeed().InMs, kLeaveWaitMs - spent))) break;
    impl_->FlushStreams(clk::NowMs());
  }
  impl_->Arrivals.clear();
  // What came last is acknowledged now: nothing goes after this (a host that left, or
  // refused this one, is answered).
  for (auto& [connection, record] : impl_->Peers) impl_->AnswerNow(record, clk::NowMs());
  // A peer that has the leave acknowledged, or that left itself, knows: its
  // connection ends at once. Every other peer is told politely and the goodbyes get a
  // moment to get through; a peer that does not answer in time finds out by the
  // silence that follows. The goodbye of a PC that leaves says so (kLeavingWord).
  const enet_uint32 word = deliverFirst ? kLeavingWord : 0;
  for (auto& [connection, record] : impl_->Peers) {
    const bool knows = record.State == PeerState::Left ||
                       (std::find(told.begin(), told.end(), connection) != told.end() && record.Stream &&
                        record.Stream->Unacknowledged() == 0);
    if (knows && record.Peer != nullptr && record.Peer->state == ENET_PEER_STATE_CONNECTED)
      enet_peer_disconnect_now(record.Peer, word);
    record.Stream.reset();
  }
  enet_host_flush(h);
  size_t waiting = 0;
  for (size_t i = 0; i < h->peerCount; ++i) {
    ENetPeer* p = &h->peers[i];
    if (p->state == ENET_PEER_STATE_CONNECTED) {
      enet_peer_disconnect(p, word);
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
  impl_->Admitting = false;
  impl_->Handshakes.clear();
}

void TDXPlay::Close() {
  bool wasOpen = opened_;
  Shutdown(true);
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
  Shutdown(false);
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
    for (auto& [connection, record] : impl_->Peers) {
      if (record.State != PeerState::Joined) continue;
      if (to != kAllPlayers && record.Id != to) continue;
      sent = impl_->Send(record, w.data()) || sent;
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
  if (!events_.empty()) return Wait(0);  // one is there already
  const uint32_t start = clk::NowMs();
  // A joiner's messages only: the host relays what it gets at once.
  const QuietMessage& kept = opened_ && !host_mode_ ? quiet : QuietMessage();
  const std::function<bool()> look = [this, &kept] { return TakeIn(kept); };
  const std::function<uint32_t()> streams = [this] { return StreamsNeed().InMs; };
  for (;;) {
    // What the streams need (an acknowledgement or a resend due, a keep-alive) the
    // watch's thread meets as it comes, this thread asleep; what the session itself
    // needs (a peer falling silent, a join running out, a peer to let go) ends a slice
    // of the wait. (Where the socket cannot be watched, both end a slice.)
    const uint32_t now = clk::NowMs();
    const uint32_t left = ms == evroute::kNoLimit ? evroute::kNoLimit : ms - std::min(ms, now - start);
    evroute::FileWatch* watch = TrafficWatch();
    const bool watched = watch != nullptr && watch->Watching();
    const uint32_t slice = std::min(left, (watched ? OwnNeed() : Next()).InMs);
    impl_->WaitLimited = slice != evroute::kNoLimit;
    impl_->WaitEndsAt = now + slice;
    const bool came = evroute::WaitAny(slice, watch, look, streams);
    impl_->WaitLimited = false;
    if (came || impl_->Host == nullptr || (ms != evroute::kNoLimit && clk::NowMs() - start >= ms)) return Wait(0);
    // A time came: what the streams need goes as the watch would send it (what came
    // and was held stays held); what the session needs ends the wait.
    if (TakeIn(kept) || OwnNeed().InMs == 0) return Wait(0);
  }
}

bool TDXPlay::TakeIn(const QuietMessage& quiet) {
  // Only the network is touched here (what came is answered at once), and only the
  // list of what came is written: the rest of the session is the waiting thread's.
  const size_t before = impl_->Arrivals.size();
  bool ends = !impl_->Gather(0);  // Service meets the failure again, and says so
  const uint32_t now = clk::NowMs();
  impl_->FlushStreams(now);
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
  // What came may have made the session itself need this thread sooner than the wait
  // would end (a refused peer that has its refusal, to be let go), or let what the host
  // holds to relay go on.
  if (impl_->WaitLimited && MsUntil(impl_->WaitEndsAt, now) > OwnNeed().InMs) ends = true;
  if (host_mode_ && impl_->HeldMayPass()) ends = true;
  return ends;
}

void TDXPlay::TakeInOnly() {
  if (impl_->Host != nullptr) TakeIn({});
}

evroute::FileWatch* TDXPlay::TrafficWatch() {
  if (impl_->Host == nullptr) return nullptr;
  if (!impl_->Watch) impl_->Watch = std::make_unique<evroute::FileWatch>(static_cast<int>(impl_->Host->socket));
  return impl_->Watch.get();
}

TDXPlay::Need TDXPlay::StreamsNeed() const {
  if (impl_->Host == nullptr) return {};
  const uint32_t now = clk::NowMs();
  uint32_t due = impl_->StreamsDueInMs(now);
  if (impl_->EnetBusy()) due = std::min(due, kEnetLookMs);
  return {due, due == kNotDue ? Need::Nothing : Need::Stream};
}

TDXPlay::Need TDXPlay::OwnNeed() const {
  Need need;
  if (impl_->Host == nullptr) return need;
  const uint32_t now = clk::NowMs();
  auto at = [&](uint32_t when, Need::Reason why) {
    if (const uint32_t in = MsUntil(when, now); in < need.InMs) need = {in, why};
  };
  for (const auto& [connection, record] : impl_->Peers) {
    if (record.Stream) {
      at(record.Stream->LastHeardMs() + lost_after_ms_ + 1, Need::Silence);
      if (const uint32_t stuck = record.Stream->StuckForMs(now); stuck > 0) at(now + lost_after_ms_ + 1 - stuck, Need::Silence);
    }
    if (!host_mode_) continue;
    switch (record.State) {
      case PeerState::Greeting: at(record.ConnectedAt + join_within_ms_ + 1, Need::LetGo); break;
      case PeerState::Refused:
        if (record.Stream && record.Stream->Unacknowledged() == 0) at(now, Need::LetGo);
        at(record.LetGoFrom + join_within_ms_ + 1, Need::LetGo);
        break;
      case PeerState::RefusedOlder: at(record.LetGoFrom + join_within_ms_ + 1, Need::LetGo); break;
      case PeerState::Left: at(record.LetGoFrom + kLeaveWaitMs + 1, Need::LetGo); break;
      case PeerState::Joined: break;
    }
  }
  if (joining_) {
    at(impl_->JoinStartedAt + join_within_ms_ + 1, Need::JoinTime);
    if (const ReliableStream* s = impl_->StreamOf(impl_->Server)) at(impl_->OlderHelloAt + s->ResendAfterMs(), Need::JoinTime);
  }
  return need;
}

TDXPlay::Need TDXPlay::Next() const {
  const Need streams = StreamsNeed(), own = OwnNeed();
  return own.InMs < streams.InMs ? own : streams;
}

std::optional<TDXPlay::LinkState> TDXPlay::Link(PlayerId player) const {
  const ReliableStream* s = nullptr;
  if (!host_mode_ && player == host_id_) s = impl_->StreamOf(impl_->Server);
  for (const auto& [connection, record] : impl_->Peers)
    if (host_mode_ && record.State == PeerState::Joined && record.Id == player && record.Stream) s = &*record.Stream;
  if (s == nullptr) return std::nullopt;
  return LinkState{s->RoundTripMs(), s->ResendAfterMs(), s->Unacknowledged(), clk::NowMs() - s->LastHeardMs()};
}

void TDXPlay::DropPeer(uint32_t connection) {
  auto it = impl_->Peers.find(connection);
  if (it == impl_->Peers.end()) return;
  const bool joined = it->second.State == PeerState::Joined;
  const PlayerId id = it->second.Id;
  impl_->Forget(it);
  if (joined) RemovePlayer(id);
}

void TDXPlay::RemovePlayer(PlayerId id) {
  std::string name;
  if (const SessionPlayer* p = FindPlayer(id)) name = p->Name;
  std::erase_if(players_, [&](const SessionPlayer& p) { return p.Id == id; });
  ByteWriter w(5);
  w.u8(wkDelete);
  w.u32(id);
  impl_->RelayLeave(id, w.data());
  events_.push_back({SessionEventKind::DeletePlayer, id, name, {}, {}});
}

void TDXPlay::LosePeer(uint32_t connection, std::string_view why) {
  if (!host_mode_) {
    LoseSession(joining_ ? "could not join the session: " + std::string(why)
                         : "the connection to the host was lost: " + std::string(why));
    return;
  }
  PeerRecord* record = impl_->RecordOf(connection);
  if (record == nullptr) return;
  ENetPeer* peer = record->Peer;
  logging::Line("network: lost the connection to " + AddressText(record->Address) + ": " + std::string(why));
  DropPeer(connection);
  if (peer != nullptr) enet_peer_disconnect_now(peer, 0);  // telling it, if it still listens, without waiting
}

namespace {

// A refusal as the session sends it: the magic, this version and why.
std::vector<uint8_t> Refusal(uint8_t reason) {
  ByteWriter w(8);
  w.u8(wkRefuse);
  w.u32(kSessionMagic);
  w.u16(kProtocolVersion);
  w.u8(reason);
  return w.take();
}

std::vector<uint8_t> Hello(std::string_view name) {
  ByteWriter w(72);
  w.u8(wkHello);
  w.u32(kSessionMagic);
  w.u16(kProtocolVersion);
  PutName(w, name);
  return w.take();
}

}  // namespace

void TDXPlay::Greet(const Arrival& hello) {
  PeerRecord& record = *impl_->RecordOf(hello.Connection);
  ENetPeer* peer = record.Peer;
  ByteReader r(hello.Bytes);
  const uint8_t kind = r.u8();
  const std::string who = AddressText(peer->address);
  const uint32_t magic = r.u32();
  const uint16_t version = r.u16();
  std::string name;
  const bool nameOk = GetName(r, name);
  auto refuse = [&](uint8_t reason, const std::string& line) {
    logging::Line("network: refused " + who + ": " + line);
    const std::vector<uint8_t> refusal = Refusal(reason);
    if (hello.What == Arrival::OldPacket) {
      // In the old peer's own terms, so that it can say why.
      Impl::SendOldPacket(peer, refusal);
      enet_peer_disconnect_later(peer, 0);
      impl_->Forget(hello.Connection);
    } else {
      impl_->Send(record, refusal);
      record.State = PeerState::Refused;
      record.LetGoFrom = clk::NowMs();
    }
  };
  if (kind != wkHello || !r.ok() || magic != kSessionMagic) {
    refuse(rrProtocol, "it is not a Kirameth session peer");
  } else if (version != kProtocolVersion) {
    refuse(rrProtocol, "it speaks protocol version " + std::to_string(version) +
                           ", this game speaks version " + std::to_string(kProtocolVersion));
  } else if (hello.What == Arrival::OldPacket) {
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
    record.State = PeerState::Joined;
    record.Id = id;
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
    impl_->Send(record, w.data());
    ByteWriter add(8 + name.size());
    add.u8(wkAdd);
    add.u32(id);
    PutName(add, name);
    for (auto& [other, orecord] : impl_->Peers)
      if (orecord.State == PeerState::Joined && other != hello.Connection) impl_->Send(orecord, add.data());
    events_.push_back({SessionEventKind::AddPlayer, id, name, {}, {}});
  }
}

// A greeting in version 2's terms: a peer of that version is refused in them, as often
// as it asks; this version's own joiners greet so too (for a host of that version), and
// are greeted on their own stream.
void TDXPlay::GreetOlder(const Arrival& hello) {
  PeerRecord* found = impl_->RecordOf(hello.Connection);
  if (found == nullptr || found->Peer == nullptr ||
      (found->State != PeerState::Greeting && found->State != PeerState::RefusedOlder))
    return;
  PeerRecord& record = *found;
  ByteReader r(hello.Bytes);
  const uint8_t kind = r.u8();
  const uint32_t magic = r.u32();
  const uint16_t version = r.u16();
  if (kind == wkHello && r.ok() && magic == kSessionMagic && version == kProtocolVersion) return;
  if (record.State != PeerState::RefusedOlder) {
    logging::Line("network: refused " + AddressText(record.Peer->address) + ": " +
                  (kind == wkHello && r.ok() && magic == kSessionMagic
                       ? "it speaks protocol version " + std::to_string(version) +
                             ", this game speaks version " + std::to_string(kProtocolVersion)
                       : std::string("it is not a Kirameth session peer")));
    record.State = PeerState::RefusedOlder;
    record.LetGoFrom = clk::NowMs();
  }
  Impl::SendDatagram(record.Peer, WriteOlderDatagram(1, clk::NowMs(), Refusal(rrProtocol)));
}

void TDXPlay::HostHandles(const Arrival& a) {
  PeerRecord* record = impl_->RecordOf(a.Connection);
  switch (a.What) {
    case Arrival::Connect:
      break;
    case Arrival::Disconnect:
      // A player's connection that ends with no leave: its side gave up on this one (or
      // its session was closed).
      if (record != nullptr && record->State == PeerState::Joined && a.Word != kLeavingWord) {
        LosePeer(a.Connection, "it ended the connection without leaving");
      } else {
        DropPeer(a.Connection);
      }
      break;
    case Arrival::Broken:
      if (record != nullptr) LosePeer(a.Connection, std::string(a.Bytes.begin(), a.Bytes.end()));
      break;
    case Arrival::OlderGreeting:
      GreetOlder(a);
      break;
    case Arrival::OldPacket:
    case Arrival::Message: {
      if (record == nullptr) break;  // not ours
      if (record->State == PeerState::Greeting) {
        if (record->Peer != nullptr) Greet(a);  // else it is gone already
        break;
      }
      if (record->State != PeerState::Joined) break;  // let go
      ByteReader r(a.Bytes);
      const uint8_t kind = r.u8();
      if (a.What == Arrival::Message && kind == wkLeave) {
        record->State = PeerState::Left;
        record->LetGoFrom = clk::NowMs();
        impl_->AnswerNow(*record, record->LetGoFrom);
        RemovePlayer(record->Id);
      } else if (a.What == Arrival::Message && kind == wkSend) {
        PlayerId from = record->Id;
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
            bool surplus = false;
            for (auto& [other, orecord] : impl_->Peers) {
              if (orecord.State != PeerState::Joined || other == a.Connection) continue;
              if (to != kAllPlayers && orecord.Id != to) continue;
              surplus = !impl_->Relay(orecord, from, w.data()) || surplus;
            }
            if (surplus) {
              const SessionPlayer* sender = FindPlayer(from);
              logging::Once("session-relay-surplus-" + std::to_string(from),
                            "network: " + (sender != nullptr ? "\"" + sender->Name + "\"" : std::string("a player")) +
                                " (" + AddressText(record->Address) +
                                ") sends more than the other players' links carry: what could not wait for them "
                                "was not passed on");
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
      PeerRecord* record = impl_->RecordOf(a.Connection);
      if (record == nullptr || record->Peer == nullptr) return true;  // gone already
      const std::vector<uint8_t> hello = Hello(local_name_);
      impl_->Send(*record, hello);
      // The same greeting in version 2's terms, so that a host of that version can say
      // it speaks another.
      impl_->OlderHelloAt = clk::NowMs();
      Impl::SendDatagram(record->Peer, WriteOlderDatagram(0, impl_->OlderHelloAt, hello));
      return true;
    }
    case Arrival::Disconnect:
      LoseSession(joining_                 ? "could not join the session: the host did not answer"
                  : a.Word == kLeavingWord ? "the host left the session"
                                           : "the connection to the host was lost");
      return false;
    case Arrival::Broken:
      LosePeer(a.Connection, std::string(a.Bytes.begin(), a.Bytes.end()));
      return false;
    case Arrival::OldPacket:
    case Arrival::Message:
    case Arrival::OlderGreeting:
      break;
  }
  if (a.What == Arrival::OlderGreeting && !joining_) return true;
  const bool otherStream = a.What != Arrival::Message;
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
    } else if (otherStream) {
      failure = "could not join the session: the peer is not a Kirameth host";
    } else if (kind == wkRefuse) {
      uint8_t why = r.u8();
      failure = why == rrFull ? "could not join the session: it is full"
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
  } else if (otherStream) {
    logging::Once("session-old-packet", "network: dropped a packet of an older session from the host");
  } else if (kind == wkLeave) {
    if (PeerRecord* record = impl_->RecordOf(a.Connection)) record->State = PeerState::Left;
    LoseSession("the host left the session");
    return false;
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
  waitMs = std::min(waitMs, Next().InMs);
  if (!impl_->Gather(waitMs))
    logging::Once("enet-service " + impl_->Failure, "network: servicing the connection failed: " + impl_->Failure);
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
  // Why a peer's stream cannot go on, if it cannot: nothing at all came from it for
  // the set time, what came from it waited as long for a missing message, or it has
  // left so much unacknowledged that it cannot be listening.
  auto lost = [&](const ReliableStream& s) -> std::string {
    if (now - s.LastHeardMs() > lost_after_ms_)
      return "nothing came from it for " + Seconds(lost_after_ms_);
    if (s.StuckForMs(now) > lost_after_ms_)
      return "its messages waited " + Seconds(lost_after_ms_) + " for one that did not come";
    if (s.Unacknowledged() >= kMaxQueuedMessages) return "it acknowledges nothing";
    return {};
  };
  if (!host_mode_) {
    const ReliableStream* s = impl_->StreamOf(impl_->Server);
    if (s != nullptr) {
      if (const std::string why = lost(*s); !why.empty()) {
        if (joining_) {
          enet_peer_disconnect_now(impl_->Server, 0);
          LoseSession("could not join the session: the host did not answer");
        } else {
          LosePeer(Impl::ConnectionOf(impl_->Server), why);
        }
        return;
      }
    }
    if (joining_ && now - impl_->JoinStartedAt > join_within_ms_) {
      LoseSession("could not join the session: no answer in time");
      return;
    }
    if (joining_ && s != nullptr && now - impl_->OlderHelloAt >= s->ResendAfterMs()) {
      impl_->OlderHelloAt = now;
      Impl::SendDatagram(impl_->Server, WriteOlderDatagram(0, now, Hello(local_name_)));
    }
  } else {
    std::vector<std::pair<uint32_t, std::string>> gone;
    for (auto& [connection, record] : impl_->Peers)
      if (record.Stream)
        if (std::string why = lost(*record.Stream); !why.empty()) gone.emplace_back(connection, std::move(why));
    for (const auto& [connection, why] : gone) LosePeer(connection, why);
    for (auto& [connection, record] : impl_->Peers)
      if (record.State == PeerState::Joined) impl_->PassHeld(record);
    for (auto it = impl_->Peers.begin(); it != impl_->Peers.end();) {
      const PeerRecord& record = it->second;
      bool letGo = false, reset = false;
      switch (record.State) {
        case PeerState::Greeting:  // a join that never completed
          reset = now - record.ConnectedAt > join_within_ms_;
          break;
        case PeerState::Refused:  // it has its refusal
          letGo = (record.Stream && record.Stream->Unacknowledged() == 0) || now - record.LetGoFrom > join_within_ms_;
          break;
        case PeerState::RefusedOlder:
          letGo = now - record.LetGoFrom > join_within_ms_;
          break;
        case PeerState::Left:  // it had time to have its leave acknowledged
          letGo = now - record.LetGoFrom > kLeaveWaitMs;
          break;
        case PeerState::Joined:
          break;
      }
      ENetPeer* peer = record.Peer;
      if (letGo && peer != nullptr) impl_->Goodbye(peer);
      if (reset && peer != nullptr) enet_peer_reset(peer);
      if (letGo || reset) {
        auto next = std::next(it);
        impl_->Forget(it);
        it = next;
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
