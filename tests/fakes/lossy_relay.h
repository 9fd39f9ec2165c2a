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
#pragma once

#include <atomic>
#include <cstdint>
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
  // Nothing passes while the link is down: packets that come then are dropped, and so
  // are packets held in the link that would leave then.
  std::vector<Blackout> Blackouts{};
};

struct RelayCounts {
  uint64_t Passed = 0;      // packets handed on (copies included)
  uint64_t Dropped = 0;     // lost, or dropped in a blackout or for want of room
  uint64_t Duplicated = 0;  // extra copies made
  uint64_t Reordered = 0;   // packets held back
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

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace lossy
