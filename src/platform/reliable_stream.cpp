#include "platform/reliable_stream.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

#include "platform/bytes.h"

namespace net {
namespace {

// A datagram: the tag, a CRC-32 of every byte after it, the datagram's number, the
// acknowledgement, the sender's clock, the echo of the receiver's clock and how long it
// was held, the count of messages and the number of the first, then the messages.
//
// Each message is coded against the one before it in the datagram:
//   0x00, its length (LEB128), its bytes   a message as it is
//   0x01..0x7F                             the one before, so many times again
//   0x80..0xFF, (gap, byte) pairs          the one before with code - 0x7F bytes changed,
//                                          each at the last one's place plus gap (LEB128)
constexpr size_t kCrcAt = 1;
constexpr size_t kCountAt = 1 + 4 + 4 + 4 + 4 + 4 + 2;
constexpr size_t kHeaderBytes = kCountAt + 2 + 4;
constexpr uint8_t kLiteral = 0x00;
constexpr uint8_t kMostRepeats = 0x7F;
constexpr size_t kMostChanges = 0x80;
// A round trip measured longer than this is a clock gone wrong, not a measurement.
constexpr uint32_t kLongestRoundTripMs = 60000;
// Between two bursts of a backlog larger than one Flush sends.
constexpr uint32_t kBurstGapMs = 10;

static_assert(kHeaderBytes + 1 + 2 + kMaxStreamMessage <= kMaxDatagram,
              "every message fits a datagram on its own");
static_assert(kMaxStreamMessage <= kMaxDatagramLoad, "every message may be read on its own");

// Whether sequence number or clock value a comes after b (wrapping).
bool After(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// Milliseconds from `thenMs` to `nowMs` (0 when `thenMs` is the later: the times given to
// Receive are when datagrams arrived, which may come before a time given to Flush).
uint32_t MsSince(uint32_t thenMs, uint32_t nowMs) { return After(thenMs, nowMs) ? 0 : nowMs - thenMs; }

// The later of two times.
uint32_t Later(uint32_t a, uint32_t b) { return After(a, b) ? a : b; }

uint32_t Crc(std::span<const uint8_t> bytes) {
  ENetBuffer b;
  b.data = const_cast<uint8_t*>(bytes.data());
  b.dataLength = bytes.size();
  return enet_crc32(&b, 1);
}

size_t VarBytes(size_t v) { return v < 0x80 ? 1 : v < 0x4000 ? 2 : 3; }

void PutVar(std::vector<uint8_t>& out, size_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// At most three bytes (all a datagram needs); false when longer or cut short.
bool GetVar(ByteReader& r, size_t& v) {
  v = 0;
  for (int shift = 0; shift < 21; shift += 7) {
    const uint8_t b = r.u8();
    if (!r.ok()) return false;
    v |= static_cast<size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

bool Same(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Codes a datagram's messages one after another, each against the one before.
class RunCoder {
 public:
  explicit RunCoder(std::vector<uint8_t>& out) : out_(out) {}

  // Adds `m` when the datagram stays within `limit` bytes, and its messages within
  // `loadLimit`, with it; false (nothing added) when it would not.
  bool Add(std::span<const uint8_t> m, size_t limit = kMaxDatagram, size_t loadLimit = kMaxDatagramLoad) {
    const bool same = count_ > 0 && Same(m, prev_);
    const size_t changed = same ? 0 : Changes(m);
    const size_t cost = same ? (CanJoin() ? 0 : 1) : changed != 0 ? changed : 1 + VarBytes(m.size()) + m.size();
    if (out_.size() + cost > limit || load_ + m.size() > loadLimit) return false;
    if (same) {
      if (CanJoin()) {
        ++out_[repeats_at_];
      } else {
        repeats_at_ = out_.size();
        out_.push_back(1);
      }
    } else if (changed != 0) {
      const size_t codeAt = out_.size();
      out_.push_back(0);
      size_t k = 0, last = 0;
      for (size_t i = 0; i < m.size(); ++i) {
        if (m[i] == prev_[i]) continue;
        PutVar(out_, i - last);
        out_.push_back(m[i]);
        last = i;
        ++k;
      }
      out_[codeAt] = static_cast<uint8_t>(0x7F + k);
      repeats_at_ = kNone;
    } else {
      out_.push_back(kLiteral);
      PutVar(out_, m.size());
      out_.insert(out_.end(), m.begin(), m.end());
      repeats_at_ = kNone;
    }
    prev_ = m;
    ++count_;
    load_ += m.size();
    return true;
  }

  size_t Count() const { return count_; }

 private:
  // The bytes `m` takes as the one before with some bytes changed, or 0 when that is
  // not shorter than the message as it is.
  size_t Changes(std::span<const uint8_t> m) const {
    if (count_ == 0 || m.size() != prev_.size()) return 0;
    const size_t literal = 1 + VarBytes(m.size()) + m.size();
    size_t cost = 1, k = 0, last = 0;
    for (size_t i = 0; i < m.size() && cost < literal; ++i) {
      if (m[i] == prev_[i]) continue;
      cost += VarBytes(i - last) + 1;
      last = i;
      ++k;
    }
    return k >= 1 && k <= kMostChanges && cost < literal ? cost : 0;
  }

  static constexpr size_t kNone = ~size_t{0};
  bool CanJoin() const { return repeats_at_ != kNone && out_[repeats_at_] < kMostRepeats; }

  std::vector<uint8_t>& out_;
  std::span<const uint8_t> prev_;
  size_t count_ = 0;
  size_t load_ = 0;            // the bytes of the messages added
  size_t repeats_at_ = kNone;  // the repeat code the next copy may join
};

// The header of a datagram, its count and checksum filled in by Seal.
std::vector<uint8_t> Head(const Datagram& d) {
  ByteWriter w(kMaxDatagram);
  w.u8(kDatagramTag);
  w.u32(0);
  w.u32(d.Number);
  w.u32(d.Ack);
  w.u32(d.Stamp);
  w.u32(d.Echo);
  w.u16(d.Held);
  w.u16(0);
  w.u32(d.First);
  return w.take();
}

void Seal(std::vector<uint8_t>& bytes, size_t count) {
  bytes[kCountAt] = static_cast<uint8_t>(count);
  bytes[kCountAt + 1] = static_cast<uint8_t>(count >> 8);
  SealDatagram(bytes);
}

}  // namespace

void SealDatagram(std::vector<uint8_t>& bytes) {
  if (bytes.size() < kCrcAt + 4) return;
  const uint32_t crc = Crc(std::span<const uint8_t>(bytes).subspan(kCrcAt + 4));
  for (size_t i = 0; i < 4; ++i) bytes[kCrcAt + i] = static_cast<uint8_t>(crc >> (8 * i));
}

std::vector<uint8_t> WriteDatagram(const Datagram& d) {
  std::vector<uint8_t> bytes = Head(d);
  RunCoder coder(bytes);
  for (const auto& m : d.Messages) coder.Add(m, ~size_t{0}, ~size_t{0});
  Seal(bytes, coder.Count());
  return bytes;
}

bool ReadDatagram(std::span<const uint8_t> bytes, Datagram& out, std::vector<uint8_t>& scratch) {
  ByteReader r(bytes);
  const uint8_t tag = r.u8();
  const uint32_t crc = r.u32();
  out.Number = r.u32();
  out.Ack = r.u32();
  out.Stamp = r.u32();
  out.Echo = r.u32();
  out.Held = r.u16();
  const uint16_t count = r.u16();
  out.First = r.u32();
  out.Messages.clear();
  if (!r.ok() || tag != kDatagramTag || count > kStreamWindow) return false;
  if (Crc(bytes.subspan(kCrcAt + 4)) != crc) return false;
  // Each message as where its bytes lie in `scratch` (filled whole before any span is
  // taken) or, for a copy of the one before, the same place again.
  struct Place {
    size_t At, Size;
  };
  std::vector<Place> places;
  places.reserve(count);
  scratch.clear();
  size_t load = 0;  // the bytes of the messages read so far
  while (places.size() < count) {
    const uint8_t code = r.u8();
    if (!r.ok()) return false;
    if (code == kLiteral) {
      size_t n = 0;
      if (!GetVar(r, n) || n == 0 || n > kMaxStreamMessage) return false;
      const auto m = r.span(n);
      if (!r.ok()) return false;
      load += n;
      places.push_back({scratch.size(), n});
      scratch.insert(scratch.end(), m.begin(), m.end());
    } else if (places.empty()) {
      return false;  // nothing before it to repeat or change
    } else if (code <= kMostRepeats) {
      if (places.size() + code > count) return false;
      load += code * places.back().Size;
      places.insert(places.end(), code, places.back());
    } else {
      const Place prev = places.back();
      load += prev.Size;
      const size_t at = scratch.size();
      scratch.insert(scratch.end(), scratch.begin() + static_cast<ptrdiff_t>(prev.At),
                     scratch.begin() + static_cast<ptrdiff_t>(prev.At + prev.Size));
      size_t pos = 0;
      for (size_t k = 0; k < static_cast<size_t>(code - 0x7F); ++k) {
        size_t gap = 0;
        if (!GetVar(r, gap)) return false;
        pos += gap;
        const uint8_t b = r.u8();
        if (!r.ok() || pos >= prev.Size || (k > 0 && gap == 0)) return false;
        scratch[at + pos] = b;
      }
      places.push_back({at, prev.Size});
    }
    if (load > kMaxDatagramLoad) return false;
  }
  if (r.remaining() != 0) return false;
  for (const Place& p : places) out.Messages.emplace_back(scratch.data() + p.At, p.Size);
  return true;
}

size_t DatagramLoad(std::span<const uint8_t> bytes) {
  Datagram d;
  std::vector<uint8_t> scratch;
  if (!ReadDatagram(bytes, d, scratch)) return 0;
  size_t load = 0;
  for (const auto& m : d.Messages) load += m.size();
  return load;
}

std::vector<uint8_t> WriteOlderDatagram(uint32_t ack, uint32_t stampMs, std::span<const uint8_t> message) {
  ByteWriter w(16 + 6 + message.size());
  w.u8(kOlderDatagramTag);
  w.u32(ack);
  w.u32(stampMs);
  w.u32(0);        // no echo
  w.u16(kNoEcho);
  w.u8(1);         // one message,
  w.u32(0);        // numbered 0
  w.u16(static_cast<uint16_t>(message.size()));
  w.bytes(message);
  return w.take();
}

bool ReadOlderDatagram(std::span<const uint8_t> bytes, std::span<const uint8_t>& message0) {
  ByteReader r(bytes);
  const uint8_t tag = r.u8();
  r.skip(4 + 4 + 4 + 2);
  const uint8_t count = r.u8();
  if (!r.ok() || tag != kOlderDatagramTag) return false;
  bool found = false;
  for (uint8_t i = 0; i < count; ++i) {
    const uint32_t seq = r.u32();
    const uint16_t n = r.u16();
    const auto m = r.span(n);
    if (!r.ok() || n == 0 || n > kMaxStreamMessage) return false;
    if (seq == 0) {
      message0 = m;
      found = true;
    }
  }
  return found && r.remaining() == 0;
}

ReliableStream::ReliableStream(uint32_t nowMs, uint32_t roundTripMs)
    : next_number_(1),
      last_sent_(nowMs),
      srtt_(roundTripMs),
      rttvar_(roundTripMs / 2.0),
      recv_progress_at_(nowMs),
      last_ack_sent_(nowMs),
      last_heard_(nowMs) {}

uint32_t ReliableStream::ResendAfterMs() const {
  // The round trip leaves out the time the peer held our datagram before it answered;
  // the resend time counts it, or a lone message goes again just before its answer.
  const double rto = srtt_ + std::max(4 * rttvar_, 8.0) + kAckDelayMs + kAnswerPassMs;
  return static_cast<uint32_t>(std::clamp(rto, double{kMinResendMs}, double{kMaxResendMs}));
}

bool ReliableStream::Queue(std::span<const uint8_t> message) {
  if (message.empty() || message.size() > kMaxStreamMessage) return false;
  if (unacked_.size() >= kMaxQueuedMessages) return false;
  unacked_.push_back({std::vector<uint8_t>(message.begin(), message.end()), 0});
  ++next_seq_;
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

ReliableStream::Intake ReliableStream::Fail(std::string why) {
  fault_ = std::move(why);
  return Intake::Fault;
}

uint32_t ReliableStream::StuckForMs(uint32_t nowMs) const {
  return ahead_.empty() ? 0 : MsSince(recv_progress_at_, nowMs);
}

ReliableStream::Intake ReliableStream::Receive(std::span<const uint8_t> datagram, uint32_t nowMs,
                                                std::vector<std::vector<uint8_t>>& delivered) {
  Datagram d;
  std::vector<uint8_t> scratch;
  if (!ReadDatagram(datagram, d, scratch)) return Intake::Dropped;

  // What a sound datagram says that the peer's stream cannot have said, or that
  // contradicts what it said before, ends it, before anything is taken.
  if (After(d.Number, acked_by_ + kDatagramWindow))
    return Fail("the peer's datagram numbered " + std::to_string(d.Number) + " came far beyond its last, " +
                std::to_string(acked_by_));
  if (After(d.Ack, unsent_))
    return Fail("the peer acknowledged message " + std::to_string(d.Ack - 1) + ", which was never sent");
  const uint32_t count = static_cast<uint32_t>(d.Messages.size());
  if (count > 0 && !After(expected_ + kStreamWindow, d.First + count - 1))
    return Fail("the peer's message " + std::to_string(d.First + count - 1) + " came beyond the window, " +
                std::to_string(expected_) + " and " + std::to_string(kStreamWindow - 1) + " after it");
  if (After(Oldest(), d.Ack) && After(d.Number, acked_by_))
    return Fail("the peer asked again for message " + std::to_string(d.Ack) +
                ", which it had acknowledged");
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t seq = d.First + i;
    const auto bytes = d.Messages[i];
    bool other = false;
    if (After(expected_, seq)) {
      other = expected_ - seq <= kStreamWindow && delivered_sums_[seq % kStreamWindow] != Crc(bytes);
    } else if (auto it = ahead_.find(seq); it != ahead_.end()) {
      other = !Same(it->second, bytes);
    }
    if (other) return Fail("the peer's message " + std::to_string(seq) + " came again with other bytes");
  }

  // Times from the datagram's arrival; of datagrams read out of the order they came,
  // the one that came last is the one heard last and echoed.
  last_heard_ = heard_ ? Later(last_heard_, nowMs) : nowMs;
  heard_ = true;
  if (!peer_stamped_ || !After(peer_stamp_at_, nowMs)) {
    peer_stamp_ = d.Stamp;
    peer_stamp_at_ = nowMs;
    peer_stamped_ = true;
  }
  // The round trip: from our stamp's going to its coming back, less the peer's holding
  // it; each stamp measured once (later datagrams echo it again, held longer).
  if (d.Held != kNoEcho && !After(d.Echo, nowMs) && (!echo_seen_ || d.Echo != last_echo_)) {
    const uint32_t rtt = nowMs - d.Echo - d.Held;
    if (rtt < kLongestRoundTripMs) Sample(rtt);
    last_echo_ = d.Echo;
    echo_seen_ = true;
  }
  if (!After(acked_by_, d.Number)) acked_by_ = d.Number;
  if (After(d.Ack, Oldest())) {
    unacked_.erase(unacked_.begin(), unacked_.begin() + static_cast<ptrdiff_t>(d.Ack - Oldest()));
    NoteEarliestSent();
  }

  bool fresh = false, copies = false;
  auto handOut = [&](std::vector<uint8_t> bytes) {
    delivered_sums_[expected_ % kStreamWindow] = Crc(bytes);
    delivered.push_back(std::move(bytes));
    ++expected_;
    recv_progress_at_ = Later(recv_progress_at_, nowMs);
  };
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t seq = d.First + i;
    const auto bytes = d.Messages[i];
    if (seq == expected_) {
      fresh = true;
      handOut({bytes.begin(), bytes.end()});
      for (auto it = ahead_.find(expected_); it != ahead_.end(); it = ahead_.find(expected_)) {
        handOut(std::move(it->second));
        ahead_.erase(it);
      }
    } else if (After(seq, expected_) && !ahead_.contains(seq)) {
      fresh = true;
      if (ahead_.empty()) recv_progress_at_ = Later(recv_progress_at_, nowMs);
      ahead_.emplace(seq, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } else {
      copies = true;
    }
  }
  if (fresh) {
    if (new_since_ack_++ == 0 || After(new_at_, nowMs)) new_at_ = nowMs;
  } else if (copies) {
    copy_owed_ = true;
  }
  return Intake::Taken;
}

uint32_t ReliableStream::SendEnd() const {
  const uint32_t windowEnd = Oldest() + kStreamWindow;
  return After(next_seq_, windowEnd) ? windowEnd : next_seq_;
}

bool ReliableStream::Owed(uint32_t seq, uint32_t nowMs) const {
  return !After(unsent_, seq) || !After(unacked_[seq - Oldest()].SentAt + ResendAfterMs(), nowMs);
}

void ReliableStream::NoteEarliestSent() {
  earliest_sent_ = last_sent_;
  uint32_t seq = Oldest();
  for (auto it = unacked_.begin(); it != unacked_.end() && seq != unsent_; ++it, ++seq)
    if (After(earliest_sent_, it->SentAt)) earliest_sent_ = it->SentAt;
}

ReliableStream::Need ReliableStream::Next(uint32_t nowMs) const {
  using Why = Need::Why;
  Need need;
  // The earliest of the deadlines; of two at one time, the first named.
  auto at = [&](Why why, uint32_t when) {
    if (need.What == Why::Nothing || After(need.AtMs, when)) need = {why, when};
  };
  if (unsent_ != SendEnd()) at(Why::Send, burst_full_ ? last_sent_ + kBurstGapMs : nowMs);
  if (new_since_ack_ >= 2 || (answer_now_ && (new_since_ack_ > 0 || copy_owed_))) at(Why::Ack, nowMs);
  if (new_since_ack_ == 1) at(Why::Ack, new_at_ + kAckDelayMs);
  if (copy_owed_) at(Why::Ack, last_ack_sent_ + ResendAfterMs());
  // New messages of a stream that sends them seldom, carried again at its next passes.
  if (repeats_owed_ > 0 && unsent_ != Oldest() && measured_ && srtt_ > kRepeatAboveRoundTripMs)
    at(Why::Repeat, last_sent_ + kRepeatMs);
  if (unsent_ != Oldest()) at(Why::Resend, earliest_sent_ + ResendAfterMs());
  if (heard_) at(Why::KeepAlive, last_sent_ + kKeepAliveMs);
  return need;
}

uint32_t ReliableStream::DueInMs(uint32_t nowMs) const {
  const Need need = Next(nowMs);
  return need.What == Need::Why::Nothing ? kNotDue : MsUntil(need.AtMs, nowMs);
}

std::vector<uint8_t> ReliableStream::Make(uint32_t nowMs, uint32_t& seq, uint32_t end) {
  Datagram head;
  head.Number = next_number_++;
  head.Ack = expected_;
  head.Stamp = nowMs;
  head.Echo = peer_stamped_ ? peer_stamp_ : 0;
  head.Held = peer_stamped_ ? static_cast<uint16_t>(std::min<uint32_t>(MsSince(peer_stamp_at_, nowMs), kNoEcho - 1)) : kNoEcho;
  head.First = seq;
  std::vector<uint8_t> bytes = Head(head);
  RunCoder coder(bytes);
  for (; seq != end; ++seq) {
    Outgoing& m = unacked_[seq - Oldest()];
    if (!coder.Add(m.Bytes)) break;
    m.SentAt = nowMs;
    if (seq == unsent_) ++unsent_;
  }
  Seal(bytes, coder.Count());
  return bytes;
}

void ReliableStream::Flush(uint32_t nowMs, std::vector<std::vector<uint8_t>>& out) {
  const Need need = Next(nowMs);
  if (need.What == Need::Why::Nothing || After(need.AtMs, nowMs)) return;
  const uint32_t end = SendEnd();
  auto nextDue = [&](uint32_t seq) {
    while (seq != end && !Owed(seq, nowMs)) ++seq;
    return seq;
  };
  auto dueRunEnd = [&](uint32_t seq) {
    while (seq != end && Owed(seq, nowMs)) ++seq;
    return seq;
  };
  // Whatever makes it go (new messages, an acknowledgement, a resend, a keep-alive), the
  // first datagram carries every message still unacknowledged, from the oldest on, as
  // many as fit: a lost one is thus repaired by the next datagram that goes. Later
  // datagrams of a burst carry what is due and did not fit.
  uint32_t seq = Oldest();
  const uint32_t firstUnsent = unsent_;
  size_t made = 0;
  do {
    out.push_back(Make(nowMs, seq, made == 0 ? end : dueRunEnd(seq)));
    ++made;
    seq = nextDue(seq);
  } while (seq != end && made < kMaxDatagramsPerFlush);
  burst_full_ = seq != end;
  // Every datagram carries what is unacknowledged: after new messages, each is one of
  // their repeats.
  if (unsent_ != firstUnsent) {
    repeats_owed_ = MsSince(newest_sent_, nowMs) > kEveryPassMs ? kRepeats : 0;
    newest_sent_ = nowMs;
  } else if (repeats_owed_ > 0) {
    --repeats_owed_;
  }
  new_since_ack_ = 0;
  copy_owed_ = false;
  answer_now_ = false;
  last_ack_sent_ = nowMs;
  last_sent_ = nowMs;
  NoteEarliestSent();
}

}  // namespace net
