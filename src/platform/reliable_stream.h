// A reliable, ordered stream of messages to one peer over datagrams that the network
// may lose, duplicate or reorder: the delivery the session promises its messages.
//
// Every datagram carries the acknowledgement of what came from the peer (how many of
// its messages arrived in order) and as many of the oldest unacknowledged messages as
// fit, oldest first. While the game sends something every frame, a lost datagram is
// thus repaired by the next one; when nothing new goes out, what is unacknowledged is
// sent again one resend time after it last went, a time taken from the measured round
// trip and held between kMinResendMs and kMaxResendMs (it never grows beyond that, however
// often a message is lost). A datagram that brings messages is answered at once (the
// acknowledgement rides on the next datagram, or goes alone), and a stream that has
// sent nothing for kKeepAliveMs sends an empty datagram, so that a living peer is never
// silent for long. Messages that come ahead of a missing one wait for it (within
// kStreamWindow); every queue and every datagram is bounded, and a malformed datagram
// (lengths that do not add up, acknowledgements of what was never sent, messages far
// beyond the window) changes nothing.
//
// The stream only makes and reads datagrams; the caller sends them and says the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <vector>

namespace net {

// The largest message a stream carries, and the largest datagram it makes.
constexpr size_t kMaxStreamMessage = 1100;
constexpr size_t kMaxDatagram = 1200;
// Messages queued and not yet acknowledged at the most; a message that would make more
// is refused (Queue).
constexpr size_t kMaxQueuedMessages = 4096;
// Messages a receiver keeps ahead of one still missing, and so the most a sender has
// in flight beyond the oldest unacknowledged one.
constexpr uint32_t kStreamWindow = 256;
// Datagrams one Flush makes at the most (a backlog after a blackout drains so many at
// a time).
constexpr size_t kMaxDatagramsPerFlush = 8;
constexpr uint32_t kKeepAliveMs = 1000;
constexpr uint32_t kMinResendMs = 30;
constexpr uint32_t kMaxResendMs = 500;
// DueInMs when nothing is due.
constexpr uint32_t kNotDue = 0xFFFFFFFFu;

// Milliseconds from `nowMs` until `whenMs` on the wrapping millisecond clock (0 once it
// has come).
inline uint32_t MsUntil(uint32_t whenMs, uint32_t nowMs) {
  return static_cast<int32_t>(whenMs - nowMs) > 0 ? whenMs - nowMs : 0;
}

class ReliableStream {
 public:
  // `roundTripMs`: what the round trip is thought to be until the stream measures it.
  ReliableStream(uint32_t nowMs, uint32_t roundTripMs);

  // Queues a message of 1 to kMaxStreamMessage bytes for the peer. False when it is
  // empty, too long, or kMaxQueuedMessages are waiting for acknowledgement.
  bool Queue(std::span<const uint8_t> message);
  // Takes in a datagram that came from the peer: its acknowledgement, and the
  // messages that are now in order, appended to `delivered` oldest first. False (and
  // nothing changed) when it is malformed.
  bool Receive(std::span<const uint8_t> datagram, uint32_t nowMs,
               std::vector<std::vector<uint8_t>>& delivered);
  // Appends the datagrams due now to `out` (none when nothing is due): new messages,
  // messages due again, an acknowledgement owed, or a keep-alive.
  void Flush(uint32_t nowMs, std::vector<std::vector<uint8_t>>& out);
  // Milliseconds until Flush has something to send (0: now; kNotDue: nothing until
  // a datagram comes or a message is queued).
  uint32_t DueInMs(uint32_t nowMs) const;

  // When the last datagram came from the peer (its creation time before any).
  uint32_t LastHeardMs() const { return last_heard_; }
  bool Heard() const { return heard_; }
  // Messages sent or queued and not yet acknowledged.
  size_t Unacknowledged() const { return unacked_.size(); }
  uint32_t RoundTripMs() const { return static_cast<uint32_t>(srtt_); }
  uint32_t ResendAfterMs() const;

 private:
  struct Outgoing {
    uint32_t Seq = 0;
    std::vector<uint8_t> Bytes;
    uint32_t SentAt = 0;
    bool Sent = false;
  };
  // Starts a datagram with the header as of now.
  std::vector<uint8_t> Header(uint32_t nowMs) const;
  void Sample(uint32_t roundTripMs);

  // Sending.
  std::deque<Outgoing> unacked_;  // oldest first, consecutive numbers
  uint32_t next_seq_ = 0;         // the number of the next message queued
  uint32_t last_sent_ = 0;        // when the last datagram went
  uint32_t resend_at_ = 0;        // the earliest time a sent message is due again
  bool burst_full_ = false;       // the last Flush stopped at kMaxDatagramsPerFlush
  double srtt_ = 0, rttvar_ = 0;
  bool measured_ = false;
  uint32_t last_echo_ = 0;        // the newest of our stamps that came back
  bool echo_seen_ = false;

  // Receiving.
  uint32_t expected_ = 0;         // the next message number to hand out
  std::map<uint32_t, std::vector<uint8_t>> ahead_;  // came before a missing one
  bool ack_owed_ = false;
  uint32_t last_heard_ = 0;
  bool heard_ = false;
  uint32_t peer_stamp_ = 0;       // the peer's newest stamp, and when it came
  uint32_t peer_stamp_at_ = 0;
  bool peer_stamped_ = false;
};

}  // namespace net
