// The head of each of ENet's datagrams, what it hands out and when it came to the socket,
// as the session reads them (not for use outside the session's files). Reading the
// heads, the socket's filter and the host's door for ENet's handshakes are in
// session_enet.cpp.
#pragma once

#include <enet/enet.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/reliable_stream.h"

namespace net {

// The head of one of ENet's datagrams as it came from the socket: the peer it names (its
// slot on the host that reads it; ENET_PROTOCOL_MAXIMUM_PEER_ID for none, as a request
// for a connection names), its session bits and where its commands begin. Not Readable
// when it is cut short or compressed (nothing of the session's is; ENet drops those).
// Read once for each datagram ENet reads (session_enet.cpp), before ENet takes it apart.
struct EnetHead {
  uint16_t PeerId = ENET_PROTOCOL_MAXIMUM_PEER_ID;
  uint8_t SessionId = 0;
  size_t CommandsAt = 0;
  bool Readable = false;
};

// Whether what the stream datagrams of ENet's datagram `d` (its commands from
// `commandsAt` on) hand out together stays within what one of them may
// (kMaxDatagramLoad): ENet packs several in one, and each is bounded on its own. A
// peer's datagram beyond it is malformed, and the session's intercept drops it whole (a
// session sends each stream datagram in one of its own).
bool LoadWithinBound(std::span<const uint8_t> d, size_t commandsAt);

// When each datagram came to the socket, by its bytes: the kernel stamps what comes
// (SIOCGSTAMP, on the system's real-time clock), and the session reads it as each
// datagram is read, before ENet takes it apart. A stream reckons its round trip and
// its peer's silence from that time, not from when the game got round to reading
// (a battle's load leaves the socket unread for most of a second).
class ArrivalTimes {
 public:
  // The socket stamps what comes from the first ask on.
  static void Start(ENetSocket socket);
  // A datagram ENet has just read (the host's received data) from a connected peer,
  // its commands from `commandsAt` on: it is noted once, with the time it came and the
  // stream datagrams it carries (the first kKeysPerNote of them). The caller notes
  // nothing of a sender that is no peer.
  void Note(const ENetHost& host, size_t commandsAt);
  // When the datagram with these bytes came (`now` when it was not noted).
  uint32_t Take(std::span<const uint8_t> datagram, uint32_t now);

 private:
  // A peer's datagram carries one stream datagram (a session before this one's packed
  // those of a Flush or so, kMaxDatagramsPerFlush at the most): any beyond those go
  // unnoted, and take the time they were read.
  static constexpr uint8_t kKeysPerNote = kMaxDatagramsPerFlush;
  struct Noted {
    uint32_t At = 0;
    uint8_t Count = 0;
    std::array<uint64_t, kKeysPerNote> Keys{};
  };
  static uint64_t Key(std::span<const uint8_t> bytes);
  // The last datagram read from the socket came so long before the real-time clock's
  // now; on the monotonic clock, never after now (nor long before: a clock that jumped).
  static uint32_t CameAt(ENetSocket socket);
  static constexpr int64_t kLongestAgeUs = 60 * 1000000;
  // The last datagrams noted, as a ring: ENet reads at most 256 datagrams before it
  // hands out the packets they carried, so every packet's note is still here then.
  std::array<Noted, 512> ring_{};
  size_t next_ = 0;
};

}  // namespace net
