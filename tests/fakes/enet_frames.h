// ENet's UDP packets as the tests' relay sees them, taken apart far enough to reach the
// session's stream datagrams inside: each goes as the data of one SEND_UNSEQUENCED
// command, and one UDP packet may carry several commands.
//
// The layout is ENet's own (<enet/protocol.h>), every number in network order: the
// header (the peer id with the flag bits 0x8000 "sent time follows" and 0x4000
// "compressed", then the sent time when flagged), then the commands, each a command
// header (the command, whose low four bits are its type; the channel; a reliable
// sequence number) and the rest of its type's structure, followed by its data for the
// types that carry data. The session uses neither compression nor ENet's checksums.
#pragma once

#include <enet/enet.h>
#include <enet/protocol.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace enetframes {

// One SEND_UNSEQUENCED command of a packet: where it starts, and where its data lies.
struct Unsequenced {
  size_t CommandAt = 0;
  size_t DataAt = 0;
  size_t DataSize = 0;
};

inline uint16_t Big16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] << 8 | b[at + 1]);
}

// The size of a command of type `type` (without its data); 0 for a type ENet does not
// know.
inline size_t CommandSize(uint8_t type) {
  switch (type) {
    case ENET_PROTOCOL_COMMAND_ACKNOWLEDGE: return sizeof(ENetProtocolAcknowledge);
    case ENET_PROTOCOL_COMMAND_CONNECT: return sizeof(ENetProtocolConnect);
    case ENET_PROTOCOL_COMMAND_VERIFY_CONNECT: return sizeof(ENetProtocolVerifyConnect);
    case ENET_PROTOCOL_COMMAND_DISCONNECT: return sizeof(ENetProtocolDisconnect);
    case ENET_PROTOCOL_COMMAND_PING: return sizeof(ENetProtocolPing);
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return sizeof(ENetProtocolSendReliable);
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return sizeof(ENetProtocolSendUnreliable);
    case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT: return sizeof(ENetProtocolSendFragment);
    case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return sizeof(ENetProtocolSendUnsequenced);
    case ENET_PROTOCOL_COMMAND_BANDWIDTH_LIMIT: return sizeof(ENetProtocolBandwidthLimit);
    case ENET_PROTOCOL_COMMAND_THROTTLE_CONFIGURE: return sizeof(ENetProtocolThrottleConfigure);
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: return sizeof(ENetProtocolSendFragment);
    default: return 0;
  }
}

// Where the dataLength of a command of type `type` lies within it; none for a type
// that carries no data.
inline std::optional<size_t> DataLengthAt(uint8_t type) {
  switch (type) {
    case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: return offsetof(ENetProtocolSendReliable, dataLength);
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: return offsetof(ENetProtocolSendUnreliable, dataLength);
    case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED: return offsetof(ENetProtocolSendUnsequenced, dataLength);
    case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
    case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: return offsetof(ENetProtocolSendFragment, dataLength);
    default: return std::nullopt;
  }
}

// The SEND_UNSEQUENCED commands of a UDP payload, in order; none when the packet is not
// one ENet would read through (compressed, cut short, a command of no known type).
inline std::vector<Unsequenced> UnsequencedPayloads(std::span<const uint8_t> udp) {
  std::vector<Unsequenced> found;
  if (udp.size() < sizeof(uint16_t)) return {};
  const uint16_t peerId = Big16(udp, 0);
  if (peerId & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return {};
  size_t at = (peerId & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader)
                                                               : offsetof(ENetProtocolHeader, sentTime);
  while (at < udp.size()) {
    if (udp.size() - at < sizeof(ENetProtocolCommandHeader)) return {};
    const uint8_t type = udp[at] & ENET_PROTOCOL_COMMAND_MASK;
    const size_t size = CommandSize(type);
    if (size == 0 || udp.size() - at < size) return {};
    size_t data = 0;
    if (const auto lengthAt = DataLengthAt(type)) data = Big16(udp, at + *lengthAt);
    if (udp.size() - at - size < data) return {};
    if (type == ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED) found.push_back({at, at + size, data});
    at += size + data;
  }
  return found;
}

// The data of one command.
inline std::span<const uint8_t> DataOf(std::span<const uint8_t> udp, const Unsequenced& u) {
  return udp.subspan(u.DataAt, u.DataSize);
}

// Puts `bytes` in the place of the data of command `u` of `udp` (as UnsequencedPayloads
// found it), its dataLength rewritten; the commands after it move along. False when the
// bytes are too many for a dataLength.
inline bool ReplaceData(std::vector<uint8_t>& udp, const Unsequenced& u, std::span<const uint8_t> bytes) {
  if (bytes.size() > 0xFFFF || u.DataAt + u.DataSize > udp.size()) return false;
  const size_t lengthAt = u.CommandAt + offsetof(ENetProtocolSendUnsequenced, dataLength);
  udp[lengthAt] = static_cast<uint8_t>(bytes.size() >> 8);
  udp[lengthAt + 1] = static_cast<uint8_t>(bytes.size());
  const auto first = udp.begin() + static_cast<ptrdiff_t>(u.DataAt);
  udp.erase(first, first + static_cast<ptrdiff_t>(u.DataSize));
  udp.insert(udp.begin() + static_cast<ptrdiff_t>(u.DataAt), bytes.begin(), bytes.end());
  return true;
}

// Datagrams made by hand, as a sender that is no peer (or claims another's address)
// would send them.

// Appends `v` in network order.
inline void PutBig(std::vector<uint8_t>& out, uint32_t v, size_t bytes) {
  for (size_t i = bytes; i-- > 0;) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A request for a connection, as ENet's enet_host_connect sends it first (52 bytes):
// the header naming no peer, with its sent time, then the CONNECT command for one
// channel, `connectId` and `data` (the session's magic).
inline std::vector<uint8_t> ConnectRequest(uint32_t connectId, uint32_t data, uint16_t sentTime = 0) {
  std::vector<uint8_t> d;
  PutBig(d, int{ENET_PROTOCOL_HEADER_FLAG_SENT_TIME} | int{ENET_PROTOCOL_MAXIMUM_PEER_ID}, 2);
  PutBig(d, sentTime, 2);
  d.push_back(int{ENET_PROTOCOL_COMMAND_CONNECT} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE});
  d.push_back(0xFF);  // no channel
  PutBig(d, 1, 2);    // the first reliable command
  PutBig(d, 0, 2);    // the peer id it gives the other side
  d.push_back(0xFF);  // session ids: none yet
  d.push_back(0xFF);
  PutBig(d, ENET_HOST_DEFAULT_MTU, 4);
  PutBig(d, ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE, 4);
  PutBig(d, 1, 4);  // channels
  PutBig(d, 0, 4);  // bandwidths: unlimited
  PutBig(d, 0, 4);
  PutBig(d, ENET_PEER_PACKET_THROTTLE_INTERVAL, 4);
  PutBig(d, ENET_PEER_PACKET_THROTTLE_ACCELERATION, 4);
  PutBig(d, ENET_PEER_PACKET_THROTTLE_DECELERATION, 4);
  // ENet takes the connection's id as it comes, in the sender's own order.
  d.insert(d.end(), reinterpret_cast<const uint8_t*>(&connectId), reinterpret_cast<const uint8_t*>(&connectId) + 4);
  PutBig(d, data, 4);
  return d;
}

// `count` SEND_UNSEQUENCED commands without data on channel 0 for peer `peerId`, in one
// datagram (511 of them: 4,090 bytes).
inline std::vector<uint8_t> EmptyUnsequencedCommands(uint16_t peerId, size_t count) {
  std::vector<uint8_t> d;
  PutBig(d, peerId, 2);
  for (size_t i = 0; i < count; ++i) {
    d.push_back(int{ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED} | int{ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED});
    d.push_back(0);
    PutBig(d, 0, 2);  // reliable sequence number
    PutBig(d, static_cast<uint32_t>(i + 1), 2);  // unsequenced group
    PutBig(d, 0, 2);  // data length
  }
  return d;
}

}  // namespace enetframes
