#include "platform/reliable_stream.h"

#include <algorithm>
#include <cmath>

#include "platform/bytes.h"

namespace net {
namespace {

// A datagram: the tag, the number of the peer's messages that came in order (the
// acknowledgement), the sender's clock, the newest of the peer's clock values it has
// seen (the echo) and how long it held it, then the messages, each with its number and
// length.
constexpr uint8_t kDatagramTag = 0xA5;
constexpr size_t kHeaderBytes = 1 + 4 + 4 + 4 + 2 + 1;
constexpr size_t kMessageHead = 4 + 2;
constexpr uint16_t kNoEcho = 0xFFFF;  // in the held field: nothing to echo yet
constexpr size_t kMaxMessagesPerDatagram = 255;
// A round trip measured longer than this is a clock gone wrong, not a measurement.
constexpr uint32_t kLongestRoundTripMs = 60000;
// Between two bursts of a backlog larger than one Flush sends.
constexpr uint32_t kBurstGapMs = 10;

// Whether sequence number or clock value a comes after b (wrapping).
bool After(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

}  // namespace

ReliableStream::ReliableStream(uint32_t nowMs, uint32_t roundTripMs)
    : last_sent_(nowMs), srtt_(roundTripMs), rttvar_(roundTripMs / 2.0), last_heard_(nowMs) {}

uint32_t ReliableStream::ResendAfterMs() const {
  const double rto = srtt_ + std::max(4 * rttvar_, 8.0);
  return static_cast<uint32_t>(std::clamp(rto, double{kMinResendMs}, double{kMaxResendMs}));
}

bool ReliableStream::Queue(std::span<const uint8_t> message) {
  if (message.empty() || message.size() > kMaxStreamMessage) return false;
  if (unacked_.size() >= kMaxQueuedMessages) return false;
  unacked_.push_back({next_seq_++, std::vector<uint8_t>(message.begin(), message.end()), 0, false});
  return true;
}

void ReliableStream::Sample(uint32_t roundTripMs) {
  const double r = roundTripMs;
  if (!measured_) {
    srtt_ = r;
    rttvar_ = r / 2;
    measured_ = true;
  } else {
    rttvar_ = 0.75 * rttvar_ + 0.25 * std::fabs(srtt_ - r);
    srtt_ = 0.875 * srtt_ + 0.125 * r;
  }
}

bool ReliableStream::Receive(std::span<const uint8_t> datagram, uint32_t nowMs,
                             std::vector<std::vector<uint8_t>>& delivered) {
  ByteReader r(datagram);
  const uint8_t tag = r.u8();
  const uint32_t ack = r.u32();
  const uint32_t stamp = r.u32();
  const uint32_t echo = r.u32();
  const uint16_t held = r.u16();
  const uint8_t count = r.u8();
  if (!r.ok() || tag != kDatagramTag) return false;
  // An acknowledgement of messages never sent is not from our peer's stream.
  if (After(ack, next_seq_)) return false;
  struct Incoming {
    uint32_t Seq;
    std::span<const uint8_t> Bytes;
  };
  Incoming in[kMaxMessagesPerDatagram];
  for (size_t i = 0; i < count; ++i) {
    in[i].Seq = r.u32();
    const uint16_t n = r.u16();
    in[i].Bytes = r.span(n);
    if (!r.ok() || n == 0 || n > kMaxStreamMessage) return false;
    if (!After(expected_ + kStreamWindow, in[i].Seq)) return false;  // far beyond the window
  }
  if (r.remaining() != 0) return false;

  last_heard_ = nowMs;
  heard_ = true;
  if (!peer_stamped_ || !After(peer_stamp_, stamp)) {
    peer_stamp_ = stamp;
    peer_stamp_at_ = nowMs;
    peer_stamped_ = true;
  }
  // The round trip: from our stamp's going to its coming back, less the peer's
  // holding it. Each stamp is measured once (a copy of a datagram measures nothing).
  if (held != kNoEcho && !After(echo, nowMs) && (!echo_seen_ || After(echo, last_echo_))) {
    const uint32_t rtt = nowMs - echo - held;
    if (rtt < kLongestRoundTripMs) Sample(rtt);
    last_echo_ = echo;
    echo_seen_ = true;
  }
  while (!unacked_.empty() && After(ack, unacked_.front().Seq)) unacked_.pop_front();

  for (size_t i = 0; i < count; ++i) {
    ack_owed_ = true;  // copies too: our acknowledgement may be what was lost
    const uint32_t seq = in[i].Seq;
    if (seq == expected_) {
      delivered.emplace_back(in[i].Bytes.begin(), in[i].Bytes.end());
      ++expected_;
      for (auto it = ahead_.find(expected_); it != ahead_.end(); it = ahead_.find(expected_)) {
        delivered.push_back(std::move(it->second));
        ahead_.erase(it);
        ++expected_;
      }
    } else if (After(seq, expected_)) {
      ahead_.try_emplace(seq, in[i].Bytes.begin(), in[i].Bytes.end());
    }
  }
  return true;
}

std::vector<uint8_t> ReliableStream::Header(uint32_t nowMs) const {
  ByteWriter w(kMaxDatagram);
  w.u8(kDatagramTag);
  w.u32(expected_);
  w.u32(nowMs);
  w.u32(peer_stamped_ ? peer_stamp_ : 0);
  w.u16(peer_stamped_ ? static_cast<uint16_t>(std::min<uint32_t>(nowMs - peer_stamp_at_, kNoEcho - 1)) : kNoEcho);
  w.u8(0);  // the count, set once the messages are in
  return w.take();
}

uint32_t ReliableStream::DueInMs(uint32_t nowMs) const {
  bool unsent = false;
  for (const Outgoing& m : unacked_) {
    if (m.Sent) continue;
    unsent = After(unacked_.front().Seq + kStreamWindow, m.Seq);
    break;
  }
  if (ack_owed_ || (unsent && !burst_full_)) return 0;
  uint32_t due = kNotDue;
  auto at = [&](uint32_t when) { due = std::min(due, MsUntil(when, nowMs)); };
  if (unsent) at(last_sent_ + kBurstGapMs);  // the rest of a backlog, a burst at a time
  if (!unacked_.empty() && unacked_.front().Sent) at(resend_at_);
  if (heard_) at(last_sent_ + kKeepAliveMs);
  return due;
}

void ReliableStream::Flush(uint32_t nowMs, std::vector<std::vector<uint8_t>>& out) {
  if (DueInMs(nowMs) != 0) return;
  // The first datagram carries the oldest messages, sent or not; the others only what
  // is due: never sent, or not acknowledged a resend time after it went.
  const uint32_t rto = ResendAfterMs();
  const uint32_t windowEnd = unacked_.empty() ? 0 : unacked_.front().Seq + kStreamWindow;
  size_t made = 0;
  auto it = unacked_.begin();
  while (made < kMaxDatagramsPerFlush) {
    std::vector<uint8_t> d = Header(nowMs);
    size_t n = 0;
    for (; it != unacked_.end() && n < kMaxMessagesPerDatagram; ++it) {
      if (!After(windowEnd, it->Seq)) {
        it = unacked_.end();
        break;
      }
      const bool due = !it->Sent || !After(it->SentAt + rto, nowMs);
      if (made > 0 && !due) continue;
      if (d.size() + kMessageHead + it->Bytes.size() > kMaxDatagram) break;
      ByteWriter m(kMessageHead);
      m.u32(it->Seq);
      m.u16(static_cast<uint16_t>(it->Bytes.size()));
      d.insert(d.end(), m.data().begin(), m.data().end());
      d.insert(d.end(), it->Bytes.begin(), it->Bytes.end());
      it->Sent = true;
      it->SentAt = nowMs;
      ++n;
    }
    if (made > 0 && n == 0) break;
    d[kHeaderBytes - 1] = static_cast<uint8_t>(n);
    out.push_back(std::move(d));
    ++made;
    if (it == unacked_.end()) break;
  }
  burst_full_ = made == kMaxDatagramsPerFlush && it != unacked_.end();
  ack_owed_ = false;
  last_sent_ = nowMs;
  resend_at_ = nowMs + kMaxResendMs;
  for (const Outgoing& m : unacked_) {
    if (!m.Sent) break;
    if (After(resend_at_, m.SentAt + rto)) resend_at_ = m.SentAt + rto;
  }
}

}  // namespace net
