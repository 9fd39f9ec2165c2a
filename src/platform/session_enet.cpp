// What the session reads and steers of ENet's own datagrams and handshakes: the heads
// of the datagrams the socket brings and the peers that sent them, the socket's filter
// for datagrams ENet cannot read whole, when each datagram came (ArrivalTimes), the
// bound on what one datagram hands out, and the host's door for ENet's handshakes (and a
// joiner's requests that go again).
#include <enet/enet.h>
#include <linux/filter.h>
#include <linux/sockios.h>
#include <netinet/udp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/session_enet.h"
#include "platform/session_parts.h"

namespace net {
namespace {

constexpr size_t kMaxWirePacket = kMaxMessageSize + 1024;

bool SameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

EnetHead ReadEnetHead(std::span<const uint8_t> d) {
  EnetHead h;
  if (d.size() < offsetof(ENetProtocolHeader, sentTime)) return h;
  const uint16_t field = static_cast<uint16_t>(d[0] << 8 | d[1]);
  if ((field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) != 0) return h;
  h.CommandsAt = (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader)
                                                                     : offsetof(ENetProtocolHeader, sentTime);
  if (d.size() < h.CommandsAt) return h;
  h.SessionId = static_cast<uint8_t>((field & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT);
  h.PeerId = static_cast<uint16_t>(field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
  h.Readable = true;
  return h;
}

// The datagram `host` has just read.
std::span<const uint8_t> Received(const ENetHost& host) { return {host.receivedData, host.receivedDataLength}; }

// Each stream datagram (the data of a SEND_UNSEQUENCED command, as the session sends
// them) that ENet's datagram `d` carries, its commands from `commandsAt` on, in order,
// until `each` says no more (false), or a command is cut short or of no type ENet knows.
template <class Each>
void EachStreamDatagram(std::span<const uint8_t> d, size_t commandsAt, Each each) {
  auto u16 = [&](size_t i) { return static_cast<size_t>(d[i] << 8 | d[i + 1]); };
  for (size_t at = commandsAt; at + sizeof(ENetProtocolCommandHeader) <= d.size();) {
    const uint8_t command = d[at] & ENET_PROTOCOL_COMMAND_MASK;
    if (command >= ENET_PROTOCOL_COMMAND_COUNT) return;  // ENet's table of sizes ends there
    const size_t size = enet_protocol_command_size(command);
    if (size == 0 || at + size > d.size()) return;
    size_t data = 0;
    switch (command) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: data = u16(at + 4); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: data = u16(at + 6); break;
      default: break;
    }
    if (at + size + data > d.size()) return;
    if (command == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED && !each(d.subspan(at + size, data))) return;
    at += size + data;
  }
}

// The slot of the peer that sent the datagram `host` has just read: the one its head
// names, when it came from that peer's address with its session's bits (as ENet checks
// before it takes a peer's commands). None for a request for a connection, or a sender
// that is no peer.
std::optional<size_t> SenderSlot(const ENetHost& host, const EnetHead& h) {
  if (!h.Readable || h.PeerId >= host.peerCount) return std::nullopt;
  const ENetPeer& p = host.peers[h.PeerId];
  if (p.state == ENET_PEER_STATE_DISCONNECTED || !SameAddress(p.address, host.receivedAddress)) return std::nullopt;
  if (p.outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID && h.SessionId != p.incomingSessionID) return std::nullopt;
  return h.PeerId;
}

// The session's socket takes in only datagrams ENet can read whole: ENet reads one
// into a buffer of ENET_PROTOCOL_MAXIMUM_MTU bytes, and one longer than that, cut
// short, fails the whole of its service (enet_host_service returns -1). The kernel
// drops them before they are read (the filter sees the UDP header and the payload).
void DropOverlongDatagrams(ENetSocket socket) {
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
      BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, sizeof(udphdr) + ENET_PROTOCOL_MAXIMUM_MTU, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, 0),           // dropped
      BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFFu),  // taken whole
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
  if (setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program) != 0)
    logging::Once("session-socket-filter",
                  "network: the socket cannot drop overlong datagrams (" +
                      std::error_code(errno, std::generic_category()).message() +
                      "); one would interrupt the network's service");
}

}  // namespace

void ArrivalTimes::Start(ENetSocket socket) {
  timeval tv{};
  ioctl(socket, SIOCGSTAMP, &tv);
}

void ArrivalTimes::Note(const ENetHost& host, size_t commandsAt) {
  Noted note;
  EachStreamDatagram(Received(host), commandsAt, [&](std::span<const uint8_t> datagram) {
    note.Keys[note.Count++] = Key(datagram);
    return note.Count < kKeysPerNote;
  });
  if (note.Count == 0) return;
  note.At = CameAt(host.socket);
  ring_[next_] = note;
  next_ = (next_ + 1) % ring_.size();
}

bool LoadWithinBound(std::span<const uint8_t> d, size_t commandsAt) {
  // One stream datagram is bounded on its own (the stream reads none that hands out
  // more): only a second one asks for each to be read.
  std::span<const uint8_t> first;
  size_t count = 0, load = 0;
  EachStreamDatagram(d, commandsAt, [&](std::span<const uint8_t> datagram) {
    if (++count == 1) {
      first = datagram;
      return true;
    }
    if (count == 2) load = DatagramLoad(first);
    load += DatagramLoad(datagram);
    return load <= kMaxDatagramLoad;
  });
  return load <= kMaxDatagramLoad;
}

uint32_t ArrivalTimes::Take(std::span<const uint8_t> datagram, uint32_t now) {
  const uint64_t key = Key(datagram);
  for (size_t i = 0; i < ring_.size(); ++i) {
    Noted& n = ring_[(next_ + i) % ring_.size()];  // oldest first
    for (uint8_t k = 0; k < n.Count; ++k) {
      if (n.Keys[k] != key) continue;
      n.Keys[k] = n.Keys[--n.Count];
      return static_cast<int32_t>(n.At - now) > 0 ? now : n.At;  // never later than now
    }
  }
  return now;
}

uint64_t ArrivalTimes::Key(std::span<const uint8_t> bytes) {
  return std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

uint32_t ArrivalTimes::CameAt(ENetSocket socket) {
  const uint32_t now = clk::NowMs();
  timeval tv{};
  timespec real{};
  if (ioctl(socket, SIOCGSTAMP, &tv) != 0 || clock_gettime(CLOCK_REALTIME, &real) != 0) return now;
  const int64_t ageUs = (static_cast<int64_t>(real.tv_sec) - tv.tv_sec) * 1000000 + real.tv_nsec / 1000 - tv.tv_usec;
  if (ageUs < 0 || ageUs > kLongestAgeUs) return now;
  return now - static_cast<uint32_t>(ageUs / 1000);
}

void TDXPlay::Impl::Prepare(ENetHost* h) {
  h->maximumPacketSize = kMaxWirePacket;
  h->maximumWaitingData = 64 * kMaxWirePacket;
  h->intercept = &Intercept;
  ArrivalTimes::Start(h->socket);
  DropOverlongDatagrams(h->socket);
}

int TDXPlay::Impl::Intercept(ENetHost* host, ENetEvent*) {
  if (gathering == nullptr || gathering->Host != host) return 0;
  // The head and the sender, read once for the door and the arrival times (the door lets
  // a slot go only for a request, which names no sender).
  const EnetHead head = ReadEnetHead(Received(*host));
  const std::optional<size_t> sender = SenderSlot(*host, head);
  if (gathering->Admitting) gathering->AtTheDoor(*host, head, sender, clk::NowMs());
  if (sender && !LoadWithinBound(Received(*host), head.CommandsAt)) {
    SayDropped();
    return 1;  // ENet takes nothing of it
  }
  if (sender && host->peers[*sender].state == ENET_PEER_STATE_CONNECTED) gathering->Came.Note(*host, head.CommandsAt);
  return 0;
}

void TDXPlay::Impl::AtTheDoor(ENetHost& host, const EnetHead& head, std::optional<size_t> sender, uint32_t now) {
  LookAtHandshakes(host, now);
  if (!head.Readable) return;
  const std::span<const uint8_t> d = Received(host);
  if (head.PeerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
    // From a source whose handshake is under way: it has an answer, and its
    // acknowledgement may have been lost.
    if (sender && host.peers[*sender].state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) Pay(host, *sender, d.size(), now);
    return;
  }
  if (d.size() < head.CommandsAt + sizeof(ENetProtocolConnect) ||
      (d[head.CommandsAt] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT)
    return;
  enet_uint32 connectId = 0;  // in the sender's own order, as ENet keeps it
  std::memcpy(&connectId, d.data() + head.CommandsAt + offsetof(ENetProtocolConnect, connectID), sizeof connectId);
  for (size_t i = 0; i < host.peerCount; ++i) {
    const ENetPeer& p = host.peers[i];
    // A request ENet has already (its answer was lost): ENet ignores it.
    if (p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && p.connectID == connectId &&
        SameAddress(p.address, host.receivedAddress))
      return Pay(host, i, d.size(), now);
  }
  MakeRoom(host, now);
  for (size_t i = 0; i < host.peerCount; ++i)
    if (host.peers[i].state == ENET_PEER_STATE_DISCONNECTED) ReadyForHandshake(host.peers[i]);
}

void TDXPlay::Impl::LookAtHandshakes(ENetHost& host, uint32_t now) {
  Handshakes.resize(host.peerCount);
  for (size_t i = 0; i < host.peerCount; ++i) {
    const ENetPeer& p = host.peers[i];
    Handshake& h = Handshakes[i];
    if (p.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
      h.Open = false;
    } else if (!h.Open || h.ConnectId != p.connectID) {
      h = {p.connectID, now, now, 0, true};
    } else {
      AnswerAgain(host, i, now);
    }
  }
}

void TDXPlay::Impl::ReadyForHandshake(ENetPeer& p) {
  p.roundTripTime = kHandshakeMs;
  p.roundTripTimeVariance = 0;
  enet_peer_timeout(&p, 0, kHandshakeMs, kHandshakeMs);
}

void TDXPlay::Impl::Pay(ENetHost& host, size_t slot, size_t bytes, uint32_t now) {
  Handshake& h = Handshakes[slot];
  h.Credit = static_cast<uint32_t>(std::min<size_t>(h.Credit + bytes, kMostCredit));
  AnswerAgain(host, slot, now);
}

void TDXPlay::Impl::AnswerAgain(ENetHost& host, size_t slot, uint32_t now) {
  Handshake& h = Handshakes[slot];
  if (h.Credit < kAnswerBytes || now - h.AnsweredAt < kAnswerEveryMs) return;
  if (!SendAgainNow(host.peers[slot], ENET_PROTOCOL_COMMAND_VERIFY_CONNECT)) return;
  h.Credit -= kAnswerBytes;
  h.AnsweredAt = now;
}

bool TDXPlay::Impl::SendAgainNow(ENetPeer& peer, uint8_t command) {
  ENetList& sent = peer.sentReliableCommands;
  for (ENetListIterator c = enet_list_begin(&sent); c != enet_list_end(&sent); c = enet_list_next(c)) {
    auto& waiting = *reinterpret_cast<ENetOutgoingCommand*>(c);
    if ((waiting.command.header.command & ENET_PROTOCOL_COMMAND_MASK) != command) continue;
    waiting.roundTripTimeout = 0;
    peer.nextTimeout = peer.host->serviceTime;
    peer.earliestTimeout = 0;
    return true;
  }
  return false;
}

void TDXPlay::Impl::RequestAgain(uint32_t now) {
  if (Server == nullptr || Server->state != ENET_PEER_STATE_CONNECTING || now - RequestedAt < kAnswerEveryMs) return;
  if (SendAgainNow(*Server, ENET_PROTOCOL_COMMAND_CONNECT)) RequestedAt = now;
}

void TDXPlay::Impl::MakeRoom(ENetHost& host, uint32_t now) {
  size_t oldest = host.peerCount;
  for (size_t i = 0; i < host.peerCount; ++i) {
    const ENetPeer& p = host.peers[i];
    if (p.state == ENET_PEER_STATE_DISCONNECTED) return;
    if (p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
        (oldest == host.peerCount || now - Handshakes[i].Since > now - Handshakes[oldest].Since))
      oldest = i;
  }
  if (oldest < host.peerCount) {
    enet_peer_reset(&host.peers[oldest]);
    Handshakes[oldest].Open = false;
  } else {
    auto greeting = Peers.end();
    for (auto it = Peers.begin(); it != Peers.end(); ++it)
      if (it->second.State == PeerState::Greeting && it->second.Peer != nullptr &&
          (greeting == Peers.end() || now - it->second.ConnectedAt > now - greeting->second.ConnectedAt))
        greeting = it;
    if (greeting == Peers.end()) return;  // every slot a player's, or one leaving
    ENetPeer* peer = greeting->second.Peer;
    Forget(greeting);
    enet_peer_reset(peer);
  }
  logging::Once("session-gave-way", "network: a connection that was not complete gave way to a new request");
}

}  // namespace net
