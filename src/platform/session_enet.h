// When each of ENet's datagrams came to the socket, as the session reads it (not for use
// outside the session's files). The heads of ENet's datagrams, the socket's filter and
// the host's door for ENet's handshakes are in session_enet.cpp.
#pragma once

#include <enet/enet.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/reliable_stream.h"

namespace net {

// When each datagram came to the socket, by its bytes: the kernel stamps what comes
// (SIOCGSTAMP, on the system's real-time clock), and the session reads it as each
// datagram is read, before ENet takes it apart. A stream reckons its round trip and
// its peer's silence from that time, not from when the game got round to reading
// (a battle's load leaves the socket unread for most of a second).
class ArrivalTimes {
 public:
  // The socket stamps what comes from the first ask on.
  static void Start(ENetSocket socket);
  // A datagram ENet has just read (the host's received data): when it came from a
  // connected peer, it is noted once, with the time it came and the stream datagrams it
  // carries (the first kKeysPerNote of them). A sender that is no peer notes nothing.
  void Note(const ENetHost& host);
  // When the datagram with these bytes came (`now` when it was not noted).
  uint32_t Take(std::span<const uint8_t> datagram, uint32_t now);

 private:
  // A peer's datagram carries the stream datagrams of a Flush or so (kMaxDatagramsPerFlush
  // at the most): any beyond those go unnoted, and take the time they were read.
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
