// What the session's files share (not for use outside them): the records of the
// connections to peers, what came from the network, and the session's innards. The
// connections' streams, the session's operations and its message handling are in
// session.cpp, ENet's own datagrams and handshakes in session_enet.cpp, the host's relay
// in session_relay.cpp.
#pragma once

#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/event_router.h"
#include "platform/reliable_stream.h"
#include "platform/session.h"
#include "platform/session_enet.h"

namespace net {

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
  std::map<PlayerId, size_t> HeldBytes;  // what HeldRelays holds of each sender's (none: no entry)
  // The oldest message of its stream not yet acknowledged when what is held was last
  // looked at (PassHeld): a sender finds more room only as that moves on.
  std::optional<uint32_t> HeldLookedAt;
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

  // ENet's own datagrams and handshakes (session_enet.cpp).
  // Readies a new host's socket: what ENet takes, the arrival times, the door's look.
  static void Prepare(ENetHost* h);
  // ENet hands each datagram it reads to this first, on the thread that services it.
  static inline thread_local Impl* gathering = nullptr;
  static int Intercept(ENetHost* host, ENetEvent*);
  // At the door, a datagram ENet is about to handle (what the intercept does on the host):
  // its head, and the slot of the peer that sent it (SenderSlot; none for a request).
  void AtTheDoor(ENetHost& host, const EnetHead& head, std::optional<size_t> sender, uint32_t now);
  // The handshakes under way, as ENet's slots show them now; each answered again when
  // its source has paid for it and kAnswerEveryMs have passed since its last answer.
  void LookAtHandshakes(ENetHost& host, uint32_t now);
  // A free slot as ENet's next handshake finds it: ENet does not repeat its answer on
  // its own account (its resend time is the whole handshake's), and lets the slot go
  // kHandshakeMs after it last answered. (ENet puts all of it back as it was when it
  // resets the slot.)
  static void ReadyForHandshake(ENetPeer& p);
  // The source of a handshake under way sent `bytes` more (the first answer was paid
  // by its request).
  void Pay(ENetHost& host, size_t slot, size_t bytes, uint32_t now);
  // The handshake's answer (ENet's VERIFY_CONNECT) goes again, when its source has paid
  // for it and it is due; ENet then lets the slot go kHandshakeMs after this answer.
  void AnswerAgain(ENetHost& host, size_t slot, uint32_t now);
  // A command of `peer`'s that waits for its acknowledgement (`command`: its type) goes
  // again at ENet's next look at its resends (the next service), its resend time worked
  // out anew, and ENet's time-out counts from then. False when there is none.
  static bool SendAgainNow(ENetPeer& peer, uint8_t command);
  // A joiner's request for a connection goes again every kAnswerEveryMs while the host
  // has not answered (ENet's own repeats grow further apart each time), so that the
  // host, which answers only what comes, answers in time on a lossy link.
  void RequestAgain(uint32_t now);
  // A request finds every slot taken: the oldest connection not yet complete gives way.
  void MakeRoom(ENetHost& host, uint32_t now);

  // The connections' streams (session.cpp).
  // A connection is made: ENet's own time-outs, keep-alive and throttle are put out of
  // the way (the stream resends, keeps alive and notices silence itself; a throttle
  // below its full scale would drop the stream's datagrams).
  uint32_t Connected(ENetPeer* peer, uint32_t now);
  // Takes in everything the network brings (waiting up to `waitMs` for the first of
  // it); the caller answers it (FlushStreams). Only the connections' streams are
  // touched (a connection made gets its record and stream): what came is for the
  // session to handle. False when servicing the connection failed (Failure says how:
  // the socket's own error, as ENet's service gives none).
  bool Gather(uint32_t waitMs);
  // A packet that came from a peer at `cameAt`.
  void Take(uint32_t connection, std::span<const uint8_t> bytes, bool reliable, uint32_t cameAt);
  // Queues a session packet on a peer's stream; false when it has none, or its queue
  // is full.
  bool Send(PeerRecord& record, const std::vector<uint8_t>& packet);
  bool Send(ENetPeer* peer, const std::vector<uint8_t>& packet);
  static void SendDatagram(ENetPeer* peer, const std::vector<uint8_t>& d);
  // Sends a stream's datagrams to its peer, each in a UDP datagram of its own: ENet
  // would pack small ones together, and a peer takes from one UDP datagram no more than
  // one stream datagram may hand out (kMaxDatagramLoad; see LoadWithinBound).
  void SendEach(ENetPeer* peer, const std::vector<std::vector<uint8_t>>& datagrams);
  // What came from a peer was no sound datagram, and was dropped: said once.
  static void SayDropped();
  // A peer that leaves waits for nothing but the acknowledgement: it goes now, not after
  // the stream's delay for one to ride on (nothing more goes that it could ride on).
  void AnswerNow(PeerRecord& record, uint32_t now);
  // Sends every stream's datagrams that are due (SendEach).
  void FlushStreams(uint32_t now);
  // Milliseconds until a stream next needs a Flush (its own reckoning, Next).
  uint32_t StreamsDueInMs(uint32_t now) const;
  // Whether ENet itself has a handshake or a goodbye under way (its own resends then
  // want a look now and then).
  bool EnetBusy() const;
  // Whether every stream has every message it sent acknowledged.
  bool AllDelivered() const;
  // A polite goodbye that ENet gives up on after a while (its own time-outs are out of
  // the way while the connection lasts).
  void Goodbye(ENetPeer* peer);
  static bool SendOldPacket(ENetPeer* peer, const std::vector<uint8_t>& bytes);

  // The host's relay (session_relay.cpp).
  // Whether what went to a peer from `from` and is not yet acknowledged leaves room for
  // `bytes` more (kRelayBudget); and the queuing of a relayed message that keeps count.
  bool RelayRoom(PeerRecord& record, PlayerId from, size_t bytes);
  void QueueRelay(PeerRecord& record, PlayerId from, const std::vector<uint8_t>& packet);
  // Relays player `from`'s message (the packet that delivers it) to a peer: queued on
  // its stream when what went to that peer from `from` and is not yet acknowledged
  // leaves room for it (kRelayBudget), else held until it does. False when there is no
  // room to hold it either: it is not passed on.
  bool Relay(PeerRecord& record, PlayerId from, std::vector<uint8_t> packet);
  // Queues what waits to be relayed to a peer as far as there is room, each sender's in
  // its order (looked at again only once the peer has acknowledged more).
  void PassHeld(PeerRecord& record);
  // Tells every peer that player `from` left (`notice`): at once where nothing of its
  // waits to be relayed, else after the last of that, which goes on as PassHeld passes
  // it (the leaver's messages reach each peer before its leave, and as that peer's link
  // carries them).
  void RelayLeave(PlayerId from, const std::vector<uint8_t>& notice);
  // Whether a peer has acknowledged what was relayed to it since, while more waits: what
  // waits may go now.
  bool HeldMayPass() const;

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

}  // namespace net
