#include "platform/session.h"

#include <enet/enet.h>
#include <ifaddrs.h>
#include <linux/filter.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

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
  wkLeave = 8,    // either way: the sender leaves the session (the last it sends)
};

enum RefuseReason : uint8_t { rrProtocol = 1, rrFull = 2, rrBadHello = 3 };

// The word ENet's goodbye carries from a PC that leaves the session (its leave was sent
// before it): the other side reads the end as that leave even when ENet dropped the
// leave unread with the rest of what the connection still held.
constexpr enet_uint32 kLeavingWord = 1;

constexpr size_t kMaxWirePacket = kMaxMessageSize + 1024;
constexpr uint32_t kCloseWaitMs = 200;
// How long a PC that leaves waits for its last messages to be acknowledged.
constexpr uint32_t kLeaveWaitMs = 1000;
// How often ENet is looked at while a handshake or a goodbye of its own goes on (its
// resends of those are its own).
constexpr uint32_t kEnetLookMs = 50;
// What the host relays from one player to another and the other has not acknowledged
// yet may come to so many bytes of each sender's (a longer message goes alone): four of
// the game's chat lines (77 bytes each as relayed). Every datagram to the receiver
// carries what it has not acknowledged, so what waits costs its link in each of them.
// A person's few lines a second are acknowledged long before more come, on a link of up
// to about a second's round trip; more waits on the host, up to kRelayHeld bytes of each
// sender's for each receiver, and goes as the receiver acknowledges. A sender that
// outruns the receiver's link further loses its surplus, and the receiver's link carries
// its own inputs as before.
constexpr size_t kRelayBudget = 320;
constexpr size_t kRelayHeld = 16 * 1024;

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

bool SameAddress(const ENetAddress& a, const ENetAddress& b) { return a.host == b.host && a.port == b.port; }

// The head of one of ENet's datagrams as it came from the socket: the peer it names (its
// slot on the host that reads it; ENET_PROTOCOL_MAXIMUM_PEER_ID for none, as a request
// for a connection names), its session bits and where its commands begin. Not Readable
// when it is cut short or compressed (nothing of the session's is; ENet drops those).
struct EnetHead {
  uint16_t PeerId = ENET_PROTOCOL_MAXIMUM_PEER_ID;
  uint8_t SessionId = 0;
  size_t CommandsAt = 0;
  bool Readable = false;
};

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

// Where a connected peer stands with the session.
enum class PeerState : uint8_t {
  Greeting,      // connected; its greeting has not come yet
  Joined,        // its player is in the session
  Refused,       // refused on its stream: let go once it has the refusal (or the join time passed)
  RefusedOlder,  // refused in version 2's terms, again each time it asks: let go when the join time passed
  Left,          // its player left: kept kLeaveWaitMs to acknowledge the leave (again if asked), then let go
};

// A connection to a peer (numbered by the session as ENet makes it: ENet hands a slot
// to a new peer as soon as the last one there is gone): its stream of session packets
// while the connection lasts, and (on the host) where its player stands. The record is
// made when the connection is taken in; its state changes only where the session handles
// what came.
struct PeerRecord {
  ENetPeer* Peer = nullptr;
  ENetAddress Address{};  // where it connected from (kept after its connection is gone)
  std::optional<ReliableStream> Stream;
  PeerState State = PeerState::Greeting;
  PlayerId Id = 0;
  uint32_t ConnectedAt = 0;
  uint32_t LetGoFrom = 0;  // when it was refused, or left
  // (On the host) what it relayed to this peer from other players, oldest first, and
  // the peer may not have acknowledged yet: the number its stream gave each, and whose
  // and how long it was; and what waits to be relayed (kRelayBudget), oldest first.
  struct Relayed {
    uint32_t Number = 0;
    PlayerId From = 0;
    size_t Bytes = 0;
  };
  std::deque<Relayed> Relays;
  struct Held {
    PlayerId From = 0;
    std::vector<uint8_t> Packet;
  };
  std::deque<Held> HeldRelays;
};

// What came from the network, in the order it came, for the session to handle.
struct Arrival {
  enum Kind : uint8_t {
    Connect,     // a connection is made (the peer's stream is there)
    Disconnect,  // a connection is gone (the peer's stream is gone)
    Message,     // the next message of the peer's stream
    Broken,      // the peer's stream contradicted itself (Bytes: how), and is gone
    OldPacket,   // a packet of ENet's reliable channel: a session of version 1 speaks so
    OlderGreeting,  // message 0 of a datagram of version 2's stream: a greeting or its answer
  };
  Kind What = Connect;
  uint32_t Connection = 0;  // the peer's connection (0: one the session had let go)
  std::vector<uint8_t> Bytes;
  enet_uint32 Word = 0;  // a Disconnect's (kLeavingWord: the other side left)
};

// Every datagram of the stream goes whole as one ENet packet: a packet longer than ENet's
// fragment length would go as reliable fragments, which a session reads as version 1's.
static_assert(kMaxDatagram <= ENET_HOST_DEFAULT_MTU - sizeof(ENetProtocolHeader) - sizeof(ENetProtocolSendFragment),
              "a stream datagram must fit one ENet packet unfragmented");

// When each datagram came to the socket, by its bytes: the kernel stamps what comes
// (SIOCGSTAMP, on the system's real-time clock), and the session reads it as each
// datagram is read, before ENet takes it apart. A stream reckons its round trip and
// its peer's silence from that time, not from when the game got round to reading
// (a battle's load leaves the socket unread for most of a second).
class ArrivalTimes {
 public:
  // The socket stamps what comes from the first ask on.
  static void Start(ENetSocket socket) {
    timeval tv{};
    ioctl(socket, SIOCGSTAMP, &tv);
  }
  // A datagram ENet has just read (the host's received data): when it came from a
  // connected peer, it is noted once, with the time it came and the stream datagrams it
  // carries (the first kKeysPerNote of them). A sender that is no peer notes nothing.
  void Note(const ENetHost& host) {
    const std::span<const uint8_t> d = Received(host);
    const EnetHead head = ReadEnetHead(d);
    const std::optional<size_t> slot = SenderSlot(host, head);
    if (!slot || host.peers[*slot].state != ENET_PEER_STATE_CONNECTED) return;
    Noted note;
    auto u16 = [&](size_t i) { return static_cast<size_t>(d[i] << 8 | d[i + 1]); };
    for (size_t at = head.CommandsAt; at + sizeof(ENetProtocolCommandHeader) <= d.size();) {
      const uint8_t command = d[at] & ENET_PROTOCOL_COMMAND_MASK;
      if (command >= ENET_PROTOCOL_COMMAND_COUNT) break;  // ENet's table of sizes ends there
      const size_t size = enet_protocol_command_size(command);
      if (size == 0 || at + size > d.size()) break;
      size_t data = 0;
      switch (command) {
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: data = u16(at + 4); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: data = u16(at + 6); break;
        default: break;
      }
      if (at + size + data > d.size()) break;
      if (command == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED && note.Count < kKeysPerNote)
        note.Keys[note.Count++] = Key({d.data() + at + size, data});
      at += size + data;
    }
    if (note.Count == 0) return;
    note.At = CameAt(host.socket);
    ring_[next_] = note;
    next_ = (next_ + 1) % ring_.size();
  }
  // When the datagram with these bytes came (`now` when it was not noted).
  uint32_t Take(std::span<const uint8_t> datagram, uint32_t now) {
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

 private:
  // A peer's datagram carries the stream datagrams of a Flush or so (kMaxDatagramsPerFlush
  // at the most): any beyond those go unnoted, and take the time they were read.
  static constexpr uint8_t kKeysPerNote = kMaxDatagramsPerFlush;
  struct Noted {
    uint32_t At = 0;
    uint8_t Count = 0;
    std::array<uint64_t, kKeysPerNote> Keys{};
  };
  static uint64_t Key(std::span<const uint8_t> bytes) {
    return std::hash<std::string_view>{}({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  // The last datagram read from the socket came so long before the real-time clock's
  // now; on the monotonic clock, never after now (nor long before: a clock that jumped).
  static uint32_t CameAt(ENetSocket socket) {
    const uint32_t now = clk::NowMs();
    timeval tv{};
    timespec real{};
    if (ioctl(socket, SIOCGSTAMP, &tv) != 0 || clock_gettime(CLOCK_REALTIME, &real) != 0) return now;
    const int64_t ageUs = (static_cast<int64_t>(real.tv_sec) - tv.tv_sec) * 1000000 + real.tv_nsec / 1000 - tv.tv_usec;
    if (ageUs < 0 || ageUs > kLongestAgeUs) return now;
    return now - static_cast<uint32_t>(ageUs / 1000);
  }
  static constexpr int64_t kLongestAgeUs = 60 * 1000000;
  // The last datagrams noted, as a ring: ENet reads at most 256 datagrams before it
  // hands out the packets they carried, so every packet's note is still here then.
  std::array<Noted, 512> ring_{};
  size_t next_ = 0;
};

struct TDXPlay::Impl {
  ENetHost* Host = nullptr;
  ENetPeer* Server = nullptr;  // joiner: the host's peer
  uint32_t JoinStartedAt = 0;
  uint32_t RequestedAt = 0;   // joiner: when its request for a connection last went
  uint32_t OlderHelloAt = 0;  // joiner: when the greeting last went in version 2's terms
  // Every connected peer by its connection (a joiner's only one is the host).
  std::map<uint32_t, PeerRecord> Peers;
  uint32_t LastConnection = 0;
  std::unique_ptr<evroute::FileWatch> Watch;  // on Host's socket, once asked for
  // What came and is not handled yet (what the watch's thread took in during a wait
  // among it), in order.
  std::deque<Arrival> Arrivals;
  ArrivalTimes Came;
  // While a wait runs: when it ends, as it was worked out (TakeIn ends it when the
  // session's next need comes sooner).
  uint32_t WaitEndsAt = 0;
  bool WaitLimited = false;
  std::mt19937 IdRandom{std::random_device{}()};
  std::vector<std::vector<uint8_t>> Scratch;  // messages or datagrams on their way
  std::string Failure;  // what failed, when Gather says servicing the connection failed

  // The host's door (Admitting): how it lets ENet's handshakes run. ENet gives each
  // request for a connection a slot and answers it at once, to whatever source it
  // claims; left alone, it keeps the slot and repeats its answer for half a minute when
  // no acknowledgement comes (six answers, 288 bytes, to a 52-byte request), and a request
  // that finds every slot taken goes unanswered: a few requests a minute from sockets
  // that close (or from a source someone claims) would keep every player out. Here a
  // handshake keeps its slot kHandshakeMs at the most, its source is answered again only
  // as it asks again (never with more bytes than came from it), and a request that finds
  // every slot taken has the oldest connection not yet complete give way to it: a
  // handshake first, then a connection whose greeting has not come.
  struct Handshake {
    uint32_t ConnectId = 0;
    uint32_t Since = 0;
    uint32_t AnsweredAt = 0;
    uint32_t Credit = 0;  // bytes from its source that no answer has used yet
    bool Open = false;
  };
  std::vector<Handshake> Handshakes;  // by ENet's slot
  bool Admitting = false;

  // The connection an ENet peer stands for (0: none the session keeps).
  static uint32_t ConnectionOf(const ENetPeer* peer) {
    return peer != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)) : 0;
  }
  PeerRecord* RecordOf(uint32_t connection) {
    auto it = Peers.find(connection);
    return it != Peers.end() ? &it->second : nullptr;
  }
  PeerRecord* RecordOf(const ENetPeer* peer) { return RecordOf(ConnectionOf(peer)); }
  const PeerRecord* RecordOf(const ENetPeer* peer) const {
    auto it = Peers.find(ConnectionOf(peer));
    return it != Peers.end() ? &it->second : nullptr;
  }
  ReliableStream* StreamOf(const ENetPeer* peer) {
    PeerRecord* r = RecordOf(peer);
    return r != nullptr && r->Stream ? &*r->Stream : nullptr;
  }
  const ReliableStream* StreamOf(const ENetPeer* peer) const {
    const PeerRecord* r = RecordOf(peer);
    return r != nullptr && r->Stream ? &*r->Stream : nullptr;
  }
  // The session lets a connection go: nothing ENet says of its peer after this is
  // taken for it.
  void Forget(std::map<uint32_t, PeerRecord>::iterator it) {
    if (it->second.Peer != nullptr && ConnectionOf(it->second.Peer) == it->first) it->second.Peer->data = nullptr;
    Peers.erase(it);
  }
  void Forget(uint32_t connection) {
    if (auto it = Peers.find(connection); it != Peers.end()) Forget(it);
  }

  // At the door, a datagram ENet is about to handle (what the intercept does on the host).
  void AtTheDoor(ENetHost& host, uint32_t now) {
    LookAtHandshakes(host, now);
    const std::span<const uint8_t> d = Received(host);
    const EnetHead head = ReadEnetHead(d);
    if (!head.Readable) return;
    if (head.PeerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
      // From a source whose handshake is under way: it has an answer, and its
      // acknowledgement may have been lost.
      const auto slot = SenderSlot(host, head);
      if (slot && host.peers[*slot].state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) Pay(host, *slot, d.size(), now);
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

  // The handshakes under way, as ENet's slots show them now; each answered again when
  // its source has paid for it and kAnswerEveryMs have passed since its last answer.
  void LookAtHandshakes(ENetHost& host, uint32_t now) {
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

  // A free slot as ENet's next handshake finds it: ENet does not repeat its answer on
  // its own account (its resend time is the whole handshake's), and lets the slot go
  // kHandshakeMs after it last answered. (ENet puts all of it back as it was when it
  // resets the slot.)
  static void ReadyForHandshake(ENetPeer& p) {
    p.roundTripTime = kHandshakeMs;
    p.roundTripTimeVariance = 0;
    enet_peer_timeout(&p, 0, kHandshakeMs, kHandshakeMs);
  }

  // The source of a handshake under way sent `bytes` more (the first answer was paid
  // by its request).
  void Pay(ENetHost& host, size_t slot, size_t bytes, uint32_t now) {
    Handshake& h = Handshakes[slot];
    h.Credit = static_cast<uint32_t>(std::min<size_t>(h.Credit + bytes, kMostCredit));
    AnswerAgain(host, slot, now);
  }

  // The handshake's answer (ENet's VERIFY_CONNECT) goes again, when its source has paid
  // for it and it is due; ENet then lets the slot go kHandshakeMs after this answer.
  void AnswerAgain(ENetHost& host, size_t slot, uint32_t now) {
    Handshake& h = Handshakes[slot];
    if (h.Credit < kAnswerBytes || now - h.AnsweredAt < kAnswerEveryMs) return;
    if (!SendAgainNow(host.peers[slot], ENET_PROTOCOL_COMMAND_VERIFY_CONNECT)) return;
    h.Credit -= kAnswerBytes;
    h.AnsweredAt = now;
  }

  // A command of `peer`'s that waits for its acknowledgement (`command`: its type) goes
  // again at ENet's next look at its resends (the next service), its resend time worked
  // out anew, and ENet's time-out counts from then. False when there is none.
  static bool SendAgainNow(ENetPeer& peer, uint8_t command) {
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

  // A joiner's request for a connection goes again every kAnswerEveryMs while the host
  // has not answered (ENet's own repeats grow further apart each time), so that the
  // host, which answers only what comes, answers in time on a lossy link.
  void RequestAgain(uint32_t now) {
    if (Server == nullptr || Server->state != ENET_PEER_STATE_CONNECTING || now - RequestedAt < kAnswerEveryMs) return;
    if (SendAgainNow(*Server, ENET_PROTOCOL_COMMAND_CONNECT)) RequestedAt = now;
  }

  // A request finds every slot taken: the oldest connection not yet complete gives way.
  void MakeRoom(ENetHost& host, uint32_t now) {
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

  // A connection is made: ENet's own time-outs, keep-alive and throttle are put out of
  // the way (the stream resends, keeps alive and notices silence itself; a throttle
  // below its full scale would drop the stream's datagrams).
  uint32_t Connected(ENetPeer* peer, uint32_t now) {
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

  // ENet hands each datagram it reads to this first, on the thread that services it.
  static inline thread_local Impl* gathering = nullptr;
  static int Intercept(ENetHost* host, ENetEvent*) {
    if (gathering == nullptr || gathering->Host != host) return 0;
    if (gathering->Admitting) gathering->AtTheDoor(*host, clk::NowMs());
    gathering->Came.Note(*host);
    return 0;
  }

  // Takes in everything the network brings (waiting up to `waitMs` for the first of
  // it); the caller answers it (FlushStreams). Only the connections' streams are
  // touched (a connection made gets its record and stream): what came is for the
  // session to handle. False when servicing the connection failed (Failure says how:
  // the socket's own error, as ENet's service gives none).
  bool Gather(uint32_t waitMs) {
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

  // A packet that came from a peer at `cameAt`.
  void Take(uint32_t connection, std::span<const uint8_t> bytes, bool reliable, uint32_t cameAt) {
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
        logging::Once("session-bad-datagram", "network: dropped a damaged or malformed datagram from a peer");
        break;
      case ReliableStream::Intake::Fault: {
        const std::string& why = stream.FaultText();
        Arrivals.push_back({Arrival::Broken, connection, {why.begin(), why.end()}});
        record->Stream.reset();  // nothing more is taken from it
        break;
      }
    }
  }

  // Queues a session packet on a peer's stream; false when it has none, or its queue
  // is full.
  bool Send(PeerRecord& record, const std::vector<uint8_t>& packet) {
    return record.Stream && record.Stream->Queue(packet);
  }
  bool Send(ENetPeer* peer, const std::vector<uint8_t>& packet) {
    PeerRecord* record = RecordOf(peer);
    return record != nullptr && Send(*record, packet);
  }

  // Whether what went to a peer from `from` and is not yet acknowledged leaves room for
  // `bytes` more (kRelayBudget); and the queuing of a relayed message that keeps count.
  bool RelayRoom(PeerRecord& record, PlayerId from, size_t bytes) {
    auto& relays = record.Relays;
    const uint32_t oldest = record.Stream->OldestUnacknowledged();
    while (!relays.empty() && static_cast<int32_t>(oldest - relays.front().Number) > 0) relays.pop_front();
    size_t waiting = 0;
    for (const PeerRecord::Relayed& r : relays)
      if (r.From == from) waiting += r.Bytes;
    return waiting == 0 || waiting + bytes <= kRelayBudget;
  }
  void QueueRelay(PeerRecord& record, PlayerId from, const std::vector<uint8_t>& packet) {
    const uint32_t number = record.Stream->NextMessageNumber();
    if (record.Stream->Queue(packet)) record.Relays.push_back({number, from, packet.size()});
  }

  // Relays player `from`'s message (the packet that delivers it) to a peer: queued on
  // its stream when what went to that peer from `from` and is not yet acknowledged
  // leaves room for it (kRelayBudget), else held until it does. False when there is no
  // room to hold it either: it is not passed on.
  bool Relay(PeerRecord& record, PlayerId from, std::vector<uint8_t> packet) {
    if (!record.Stream) return true;
    size_t held = 0;
    for (const PeerRecord::Held& h : record.HeldRelays)
      if (h.From == from) held += h.Packet.size();
    if (held == 0 && RelayRoom(record, from, packet.size())) {
      QueueRelay(record, from, packet);
      return true;
    }
    if (held + packet.size() > kRelayHeld) return false;
    record.HeldRelays.push_back({from, std::move(packet)});
    return true;
  }

  // Queues what waits to be relayed to a peer as far as there is room, each sender's in
  // its order.
  void PassHeld(PeerRecord& record) {
    if (!record.Stream) return;
    std::vector<PlayerId> blocked;  // senders with a message still held before the one looked at
    auto& held = record.HeldRelays;
    for (auto it = held.begin(); it != held.end();) {
      if (std::find(blocked.begin(), blocked.end(), it->From) == blocked.end() &&
          RelayRoom(record, it->From, it->Packet.size())) {
        QueueRelay(record, it->From, it->Packet);
        it = held.erase(it);
      } else {
        blocked.push_back(it->From);
        ++it;
      }
    }
  }
  // Queues what waits to be relayed from `from`, to every peer, room or not: a player who
  // leaves has its last messages passed on before its leave.
  void PassHeldOf(PlayerId from) {
    for (auto& [connection, record] : Peers) {
      auto& held = record.HeldRelays;
      for (auto it = held.begin(); it != held.end();) {
        if (it->From != from) {
          ++it;
          continue;
        }
        if (record.Stream) QueueRelay(record, from, it->Packet);
        it = held.erase(it);
      }
    }
  }

  // Whether a peer has acknowledged what was relayed to it since, while more waits: what
  // waits may go now.
  bool HeldMayPass() const {
    return std::any_of(Peers.begin(), Peers.end(), [](const auto& p) {
      const PeerRecord& r = p.second;
      return !r.HeldRelays.empty() && r.Stream &&
             (r.Relays.empty() || static_cast<int32_t>(r.Stream->OldestUnacknowledged() - r.Relays.front().Number) > 0);
    });
  }

  static void SendDatagram(ENetPeer* peer, const std::vector<uint8_t>& d) {
    ENetPacket* p = enet_packet_create(d.data(), d.size(), ENET_PACKET_FLAG_UNSEQUENCED);
    if (p != nullptr && enet_peer_send(peer, 0, p) != 0) enet_packet_destroy(p);
  }

  // A peer that leaves waits for nothing but the acknowledgement: it goes now, not after
  // the stream's delay for one to ride on (nothing more goes that it could ride on).
  void AnswerNow(PeerRecord& record, uint32_t now) {
    if (!record.Stream) return;
    Scratch.clear();
    record.Stream->AnswerNow();
    record.Stream->Flush(now, Scratch);
    for (const auto& d : Scratch) SendDatagram(record.Peer, d);
    if (!Scratch.empty()) enet_host_flush(Host);
  }

  // Sends every stream's datagrams that are due, in one flush of the socket.
  void FlushStreams(uint32_t now) {
    bool any = false;
    for (auto& [connection, record] : Peers) {
      if (!record.Stream) continue;
      Scratch.clear();
      record.Stream->Flush(now, Scratch);
      for (const auto& d : Scratch) SendDatagram(record.Peer, d);
      any = any || !Scratch.empty();
    }
    if (any) enet_host_flush(Host);
  }

  // Milliseconds until a stream next needs a Flush (its own reckoning, Next).
  uint32_t StreamsDueInMs(uint32_t now) const {
    uint32_t due = kNotDue;
    for (const auto& [connection, record] : Peers)
      if (record.Stream) due = std::min(due, record.Stream->DueInMs(now));
    return due;
  }

  // Whether ENet itself has a handshake or a goodbye under way (its own resends then
  // want a look now and then).
  bool EnetBusy() const {
    for (size_t i = 0; i < Host->peerCount; ++i) {
      const ENetPeer& p = Host->peers[i];
      if (p.state != ENET_PEER_STATE_DISCONNECTED && p.state != ENET_PEER_STATE_CONNECTED) return true;
      if (p.state == ENET_PEER_STATE_CONNECTED && !enet_list_empty(&p.sentReliableCommands)) return true;
    }
    return false;
  }

  // Whether every stream has every message it sent acknowledged.
  bool AllDelivered() const {
    return std::all_of(Peers.begin(), Peers.end(), [](const auto& p) {
      return !p.second.Stream || p.second.Stream->Unacknowledged() == 0;
    });
  }

  // A polite goodbye that ENet gives up on after a while (its own time-outs are out of
  // the way while the connection lasts).
  void Goodbye(ENetPeer* peer) {
    enet_peer_timeout(peer, 0, kGoodbyeMs, kGoodbyeMs);
    enet_peer_disconnect(peer, 0);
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

  // Readies a new host's socket: what ENet takes, the arrival times, the door's look.
  static void Prepare(ENetHost* h) {
    h->maximumPacketSize = kMaxWirePacket;
    h->maximumWaitingData = 64 * kMaxWirePacket;
    h->intercept = &Intercept;
    ArrivalTimes::Start(h->socket);
    DropOverlongDatagrams(h->socket);
  }

  static constexpr uint32_t kEnetNever = 0xFFFFFFFFu;
  static constexpr uint32_t kGoodbyeMs = 3000;
  // How long ENet's handshake may wait on the host for its source after an answer (a
  // round trip, and more for an answer lost) before its slot is let go; how often the
  // answer goes again at the most (ENet's own first resend time), and what it costs.
  static constexpr uint32_t kHandshakeMs = 3000;
  static constexpr uint32_t kAnswerEveryMs = 500;
  static constexpr uint32_t kAnswerBytes = sizeof(ENetProtocolHeader) + sizeof(ENetProtocolVerifyConnect);
  static constexpr uint32_t kMostCredit = 4 * kAnswerBytes;
};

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
  impl_->PassHeldOf(id);
  ByteWriter w(5);
  w.u8(wkDelete);
  w.u32(id);
  for (auto& [connection, record] : impl_->Peers)
    if (record.State == PeerState::Joined) impl_->Send(record, w.data());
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
                                " (" + (record->Peer != nullptr ? AddressText(record->Peer->address) : "?") +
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
