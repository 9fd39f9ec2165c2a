// The host's relay: what one player sends to others goes on within a budget per sender
// and receiver, and what has no room yet waits on the host (a leaver's too, its leave
// after it).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/session_parts.h"

namespace net {
namespace {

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

}  // namespace

bool TDXPlay::Impl::RelayRoom(PeerRecord& record, PlayerId from, size_t bytes) {
  auto& relays = record.Relays;
  const uint32_t oldest = record.Stream->OldestUnacknowledged();
  while (!relays.empty() && static_cast<int32_t>(oldest - relays.front().Number) > 0) relays.pop_front();
  size_t waiting = 0;
  for (const PeerRecord::Relayed& r : relays)
    if (r.From == from) waiting += r.Bytes;
  return waiting == 0 || waiting + bytes <= kRelayBudget;
}

void TDXPlay::Impl::QueueRelay(PeerRecord& record, PlayerId from, const std::vector<uint8_t>& packet) {
  const uint32_t number = record.Stream->NextMessageNumber();
  if (record.Stream->Queue(packet)) record.Relays.push_back({number, from, packet.size()});
}

bool TDXPlay::Impl::Relay(PeerRecord& record, PlayerId from, std::vector<uint8_t> packet) {
  if (!record.Stream) return true;
  auto held = record.HeldBytes.find(from);
  if (held == record.HeldBytes.end()) {
    if (RelayRoom(record, from, packet.size())) {
      QueueRelay(record, from, packet);
      return true;
    }
    held = record.HeldBytes.emplace(from, 0).first;
  }
  if (held->second + packet.size() > kRelayHeld) return false;
  held->second += packet.size();
  record.HeldRelays.push_back({from, std::move(packet)});
  return true;
}

void TDXPlay::Impl::PassHeld(PeerRecord& record) {
  if (!record.Stream || record.HeldRelays.empty()) return;
  // What a sender has unacknowledged there only grows until the peer acknowledges more:
  // what was held when it last acknowledged, and what was held since (finding no room),
  // finds none now. (The session's every pass comes here: a flood's held messages are
  // not walked again each time.)
  const uint32_t oldest = record.Stream->OldestUnacknowledged();
  if (record.HeldLookedAt == oldest) return;
  record.HeldLookedAt = oldest;
  std::vector<PlayerId> blocked;  // senders with a message still held before the one looked at (each once)
  auto& held = record.HeldRelays;
  for (auto it = held.begin(); it != held.end();) {
    const bool behind = std::find(blocked.begin(), blocked.end(), it->From) != blocked.end();
    if (!behind && RelayRoom(record, it->From, it->Packet.size())) {
      QueueRelay(record, it->From, it->Packet);
      if (auto bytes = record.HeldBytes.find(it->From); (bytes->second -= it->Packet.size()) == 0)
        record.HeldBytes.erase(bytes);
      it = held.erase(it);
    } else {
      if (!behind) blocked.push_back(it->From);
      ++it;
    }
  }
}

void TDXPlay::Impl::RelayLeave(PlayerId from, const std::vector<uint8_t>& notice) {
  for (auto& [connection, record] : Peers) {
    if (record.State != PeerState::Joined) continue;
    auto held = record.HeldBytes.find(from);
    if (held == record.HeldBytes.end()) {
      Send(record, notice);
      continue;
    }
    // After what the host still holds of the leaver's, as the peer's link carries it (the
    // host's own messages go on meanwhile): never all of it at once, ahead of them.
    held->second += notice.size();
    record.HeldRelays.push_back({from, notice});
  }
}

bool TDXPlay::Impl::HeldMayPass() const {
  return std::any_of(Peers.begin(), Peers.end(), [](const auto& p) {
    const PeerRecord& r = p.second;
    return !r.HeldRelays.empty() && r.Stream &&
           (r.Relays.empty() || static_cast<int32_t>(r.Stream->OldestUnacknowledged() - r.Relays.front().Number) > 0);
  });
}

}  // namespace net
