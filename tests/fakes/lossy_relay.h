// A lossy UDP link between two programs on this machine, for tests and benchmarks of
// network play. The relay listens on a port of 127.0.0.1 and forwards what comes to
// it to a target port of 127.0.0.1; the target's answers go back to the sender. Each
// sender gets a socket of its own towards the target, so that the target tells the
// senders apart as it would tell PCs apart.
//
// Per direction it delays packets (a fixed delay and a jitter drawn per packet, so
// that packets close together may overtake each other), loses, holds back (reorders)
// and duplicates a share of them, and goes dark in blackout windows. Every draw comes
// from generators seeded by one number, one per direction, drawn in a fixed order per
// packet: the same packets through the same settings meet the same fate in every run.
// The relay runs on a thread of its own from its construction to its destruction.
//
// A direction may also have a bottleneck: a link of a given rate with a drop-tail queue
// in front of it, as on a real path where the sender's access link (a slow uplink) comes
// first and the wide network after it. A packet that comes is dropped when the link is
// dark; otherwise it joins the queue, or is dropped there when the bytes the link has
// yet to send and its own would not fit in the queue. It leaves the bottleneck once the
// link has sent the bytes before it and its own, each packet counted with the 28 bytes
// of its IPv4 and UDP headers (kHeaderBytes). Then the wide network has it: it is lost
// there at the link's share (having taken its room on the bottleneck), or delayed,
// held back and copied from the moment it left the bottleneck. The draws of a packet
// are made when it comes, whether the queue takes it or not, so that they keep their
// order. Packets due to leave while the link is dark are dropped as they leave.
//
// For tests of packets put on the path: Forge sends given bytes as one side would (the
// sender's own socket towards the target, or the relay's port towards the sender),
// LastDatagram tells the last packet handed on each way, and a hook per direction may
// alter or drop each packet as it leaves the link. For what the link does to each
// packet, a tap per direction sees each one as it comes, before its fate is drawn. The counters count every packet by
// its fate, and each can be read while the relay runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lossy {

// From the sender to the target (ToTarget), or the target's answers (FromTarget).
enum class Direction : uint8_t { ToTarget = 0, FromTarget = 1 };

// A time the link is down: from StartMs after the relay started, for LengthMs.
struct Blackout {
  uint32_t StartMs = 0;
  uint32_t LengthMs = 0;
};

// What one direction of the link does to the packets that go through it.
struct LinkSettings {
  uint32_t DelayMs = 0;
  uint32_t JitterMs = 0;      // each packet's delay is DelayMs plus or minus up to this
  double Loss = 0;            // the share of packets lost (0 to 1)
  double Reorder = 0;         // the share held back by ReorderMs more, so later ones pass them
  uint32_t ReorderMs = 40;
  double Duplicate = 0;       // the share sent twice (the copy with a delay of its own)
  // The bottleneck: the link's rate in bytes a second (0: none) and the bytes its
  // queue holds, headers included.
  uint32_t RateBytesPerS = 0;
  uint32_t QueueBytes = 64 * 1024;
  // Nothing passes while the link is down: packets that come then are dropped, and so
  // are packets held in the link that would leave then.
  std::vector<Blackout> Blackouts{};
};

// The IPv4 and UDP headers each packet takes on a bottleneck besides its payload.
constexpr uint32_t kHeaderBytes = 28;

// Packets, and their bytes (UDP payload, without headers), by what became of them.
struct RelayCounts {
  uint64_t In = 0, InBytes = 0;          // came into the link from its side
  uint64_t Passed = 0, PassedBytes = 0;  // handed on (copies included)
  uint64_t Dropped = 0;                  // not handed on, for any of the reasons below
  uint64_t QueueDropped = 0, QueueDroppedBytes = 0;  // found the bottleneck's queue full
  uint64_t Lost = 0;                     // lost at the link's share
  uint64_t Dark = 0;                     // came or were due to leave in a blackout
  uint64_t Hooked = 0;                   // dropped by the hook
  uint64_t Failed = 0;                   // no room in the link, or the send failed
  uint64_t Duplicated = 0;               // extra copies made
  uint64_t Reordered = 0;                // packets held back
  uint64_t Forged = 0, ForgedBytes = 0;  // put on the path by Forge (counted nowhere else)
  uint64_t QueuePeakBytes = 0;           // the most the bottleneck's queue held, headers included
};

class LossyRelay {
 public:
  // Forwards to 127.0.0.1:targetPort; `both` applies to both directions at first.
  LossyRelay(int targetPort, const LinkSettings& both = {}, uint64_t seed = 1);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  // The port of 127.0.0.1 the relay listens on (0 when it could not open one).
  int Port() const;
  // Milliseconds since the relay started: the clock blackouts are set on.
  uint32_t ElapsedMs() const;

  // New settings for what comes from now on (packets already in the link keep their
  // delays; the blackouts apply to them too).
  void SetLink(Direction d, const LinkSettings& s);
  void SetBoth(const LinkSettings& s);
  LinkSettings Link(Direction d) const;
  // The link goes dark both ways for lengthMs from now (kForever: for good).
  static constexpr uint32_t kForever = 0xFFFFFFFFu;
  void BlackoutNow(uint32_t lengthMs);

  RelayCounts Counts(Direction d) const;

  // Sends `bytes` at once, whatever the link's settings (a blackout too), as if they
  // came out of the link in direction `d`: ToTarget from the sender's own socket towards
  // the target (which sees the sender's address and port), FromTarget from the relay's
  // port towards the sender. `sender` is the order in which the senders first reached
  // the relay (0: the first). False when that sender has not come yet or the send failed.
  bool Forge(Direction d, const std::vector<uint8_t>& bytes, size_t sender = 0);
  // The bytes of the last packet the link let out in direction `d` (forged ones aside;
  // kept before it is sent, so that whoever has it finds it here); empty before the first.
  std::vector<uint8_t> LastDatagram(Direction d) const;
  // Called on the relay's thread with each packet that leaves the link in direction `d`,
  // before it is handed on: it may change the bytes, and returning false drops the
  // packet. An empty hook (the default) lets every packet through as it is.
  using Hook = std::function<bool(std::vector<uint8_t>& bytes)>;
  void SetHook(Direction d, Hook hook);
  // Called on the relay's thread with each packet that comes into the link in direction
  // `d` from its side (forged ones aside), before anything befalls it. An empty tap (the
  // default) sees nothing.
  using Tap = std::function<void(const std::vector<uint8_t>& bytes)>;
  void SetTap(Direction d, Tap tap);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace lossy
