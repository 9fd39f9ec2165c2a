// A reliable, ordered stream of messages to one peer over datagrams that the network
// may lose, duplicate, reorder or damage: the delivery the session promises its messages.
//
// Every datagram is numbered and carries a checksum of its bytes, the acknowledgement
// of what came from the peer (how many of its messages arrived in order), and a run of
// consecutive messages, each coded against the one before it (the game's messages
// repeat from frame to frame, so a run of them costs a few bytes).
//
// What goes when (Next reckons it, Flush acts on it):
// - A message queued goes at once.
// - Every datagram that goes, whatever sends it, carries every message not yet
//   acknowledged, from the oldest on (as many as fit): a lost datagram is thus repaired
//   by the next one that goes, a new message's or an acknowledgement's, at the cost of
//   a few bytes.
// - A message goes again on its own account only once a resend time has passed since
//   it last went: the measured round trip and its variation, and the time the peer may
//   hold its answer (kAckDelayMs and a pass of its game), however long that is.
// - A stream that sends new messages every pass of its game (the host its inputs) has
//   them carried again by its next pass's datagram. One that sends them less often (the
//   opponent its inputs, every fifth frame or on a change) has them carried again by
//   the datagrams of its next kRepeats passes, by one of their own where nothing else
//   goes, on a link whose round trip is over kRepeatAboveRoundTripMs: a lost datagram
//   then costs a pass, as it does the other way, not the wait for its next datagram or
//   the resend time (on a shorter link the resend follows within about 100 ms).
// - Only messages not seen before ask for an answer. The acknowledgement rides on the
//   next datagram that goes anyway, or goes alone once two datagrams with new messages
//   came or kAckDelayMs passed since the first came; a datagram of copies only is
//   answered at most once a resend time (the answer may be what was lost), and one
//   without messages never.
// - A stream that has sent nothing for kKeepAliveMs sends a datagram, so that a living
//   peer is never silent for long.
//
// Messages that come ahead of a missing one wait for it (within kStreamWindow); every
// queue and every datagram is bounded, and so is what a datagram's messages add up to.
// A datagram that is not a sound datagram of a stream of this version (a checksum that
// does not match, lengths or codes that do not add up, messages that add up to more
// than kMaxDatagramLoad) is dropped and changes nothing. One that is sound but says what
// the peer's stream cannot have said (an acknowledgement of messages never sent,
// messages beyond the window, a datagram numbered far beyond the peer's last) or
// contradicts what it said before (it asks again for messages it had acknowledged, or
// a message number comes again with other bytes) is a fault of the stream: the session
// cannot go on in step with such a peer, and Receive says so.
//
// The stream only makes and reads datagrams; the caller sends them and says the time:
// to Receive, when the datagram arrived (which may come before the time of the last
// Flush, when the game read it late), so that the round trip, the answer's delay and
// when the peer was last heard from count from its arrival.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace net {

// The largest message a stream carries, and the largest datagram it makes.
constexpr size_t kMaxStreamMessage = 1100;
constexpr size_t kMaxDatagram = 1200;
// The most bytes the messages of one datagram add up to once read: a copy of the message
// before costs a datagram one byte, or none, so a datagram could otherwise stand for a
// window of the longest messages (281,600 bytes). The game's messages are its inputs, 17
// bytes each as the session carries them, and now and then a chat line (77) or a setting
// (25): a window of inputs (4,352 bytes) fits with room for some fifty chat lines beside
// them. A datagram that would hand out more is malformed; a stream puts no more in one.
// The session holds what one UDP datagram hands out to the same, however many datagrams
// ENet packs in it (and sends each of its own in a UDP datagram of its own).
constexpr size_t kMaxDatagramLoad = 8192;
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
constexpr uint32_t kAckDelayMs = 30;
// A peer answers at its game's next pass once kAckDelayMs is over: a frame at the most.
constexpr uint32_t kAnswerPassMs = 16;
constexpr uint32_t kMinResendMs = 30;
// A stream whose new messages went more than kEveryPassMs after those before (more than
// a pass of the game's, 16 ms, and its unevenness) has them carried again kRepeats times,
// each datagram going at the latest kRepeatMs after the one before (under a pass: each
// pass of the game's sends one), on a link of a round trip over kRepeatAboveRoundTripMs.
constexpr uint32_t kEveryPassMs = 24;
constexpr uint32_t kRepeatMs = 10;
constexpr uint32_t kRepeats = 2;
constexpr uint32_t kRepeatAboveRoundTripMs = 50;
// How far beyond the last datagram of the peer's the next may be numbered: far more than
// a peer sends while the session waits for it (some 60 a second, up to 10 s).
constexpr uint32_t kDatagramWindow = 1u << 16;
// Only a clock gone wrong makes a resend time longer than this.
constexpr uint32_t kMaxResendMs = 8000;
// DueInMs when nothing is due.
constexpr uint32_t kNotDue = 0xFFFFFFFFu;

// The first byte of every datagram of this version's stream.
constexpr uint8_t kDatagramTag = 0xB3;

// Milliseconds from `nowMs` until `whenMs` on the wrapping millisecond clock (0 once it
// has come).
inline uint32_t MsUntil(uint32_t whenMs, uint32_t nowMs) {
  return static_cast<int32_t>(whenMs - nowMs) > 0 ? whenMs - nowMs : 0;
}

// What a datagram says, taken apart (ReadDatagram) or to be put together (WriteDatagram).
struct Datagram {
  uint32_t Number = 0;  // the sender's count of its datagrams
  uint32_t Ack = 0;     // the receiver's messages that came to the sender in order
  uint32_t Stamp = 0;   // the sender's clock as it went
  uint32_t Echo = 0;    // the stamp of the receiver's datagram that came last...
  uint16_t Held = 0;    // ...and how long the sender held it (kNoEcho: none came yet)
  uint32_t First = 0;   // the number of the first message carried
  std::vector<std::span<const uint8_t>> Messages;  // consecutive, from First
};
constexpr uint16_t kNoEcho = 0xFFFF;

// The bytes of a datagram: its header, then each message coded against the one before.
// The messages must be 1 to kMaxStreamMessage bytes each; the caller keeps the whole
// within kMaxDatagram, and the messages within kMaxDatagramLoad.
std::vector<uint8_t> WriteDatagram(const Datagram& d);
// Takes a datagram apart; false when it is not a sound datagram of this version (the
// messages then point into `scratch`, which must outlive them).
bool ReadDatagram(std::span<const uint8_t> bytes, Datagram& out, std::vector<uint8_t>& scratch);
// The bytes the messages of a datagram add up to once read (at the most
// kMaxDatagramLoad); 0 when it is not a sound datagram of this version.
size_t DatagramLoad(std::span<const uint8_t> bytes);
// Makes a datagram's checksum match its bytes after them (for bytes made or altered by
// hand: a test's or a fuzzer's).
void SealDatagram(std::vector<uint8_t>& bytes);

// The datagram of the stream before this version (protocol version 2), kept only to
// tell a peer of that version why it is refused, and to read its refusal: a datagram
// that acknowledges `ack` of the peer's messages and carries `message` as message 0.
constexpr uint8_t kOlderDatagramTag = 0xA5;
std::vector<uint8_t> WriteOlderDatagram(uint32_t ack, uint32_t stampMs, std::span<const uint8_t> message);
// The message numbered 0 of such a datagram (a greeting, or the answer to one); false
// when it is malformed or carries none.
bool ReadOlderDatagram(std::span<const uint8_t> bytes, std::span<const uint8_t>& message0);

class ReliableStream {
 public:
  // `roundTripMs`: what the round trip is thought to be until the stream measures it.
  ReliableStream(uint32_t nowMs, uint32_t roundTripMs);

  // Queues a message of 1 to kMaxStreamMessage bytes for the peer. False when it is
  // empty, too long, or kMaxQueuedMessages are waiting for acknowledgement.
  bool Queue(std::span<const uint8_t> message);

  enum class Intake : uint8_t {
    Taken,      // a sound datagram, taken in
    Dropped,    // not a sound datagram of this version: nothing changed
    Fault,      // sound, but it contradicts the peer's stream (FaultText says how)
  };
  // Takes in a datagram that came from the peer at `nowMs`: its acknowledgement, and
  // the messages that are now in order, appended to `delivered` oldest first.
  Intake Receive(std::span<const uint8_t> datagram, uint32_t nowMs,
                 std::vector<std::vector<uint8_t>>& delivered);
  // When the stream next needs the game to Flush, and why: the one reckoning of its
  // deadlines, which Flush acts on.
  struct Need {
    enum class Why : uint8_t {
      Nothing,    // nothing until a datagram comes or a message is queued
      Send,       // messages never sent (or the rest of a backlog, a burst at a time)
      Ack,        // an acknowledgement owed
      Repeat,     // messages that went for the first time, to carry again
      Resend,     // a message's resend time
      KeepAlive,  // nothing sent for kKeepAliveMs
    };
    Why What = Why::Nothing;
    uint32_t AtMs = 0;  // when (on the wrapping clock; a time gone by means now)
  };
  Need Next(uint32_t nowMs) const;
  // Appends the datagrams due now to `out` (none when Next says nothing is due yet).
  void Flush(uint32_t nowMs, std::vector<std::vector<uint8_t>>& out);
  // Makes an acknowledgement owed go at the next Flush, without the usual delay (what
  // came was the last word: a leave, or the peer's before this side closes).
  void AnswerNow() { answer_now_ = new_since_ack_ > 0 || copy_owed_; }
  // Milliseconds until Next's time (0: now; kNotDue: nothing until a datagram comes or
  // a message is queued).
  uint32_t DueInMs(uint32_t nowMs) const;

  // When the last sound datagram came from the peer (its creation time before any).
  uint32_t LastHeardMs() const { return last_heard_; }
  bool Heard() const { return heard_; }
  // Messages sent or queued and not yet acknowledged.
  size_t Unacknowledged() const { return unacked_.size(); }
  // Messages are numbered as they are queued, from 0 (wrapping): the number the next
  // message queued gets, and the number of the oldest not yet acknowledged (all before
  // it are).
  uint32_t NextMessageNumber() const { return next_seq_; }
  uint32_t OldestUnacknowledged() const { return Oldest(); }
  // How long messages that came have waited for a missing one before them to be handed
  // out, with none of them moving on; 0 when none wait. (A genuine peer's datagrams
  // carry every message it has not seen acknowledged from the oldest on, so on an
  // honest link a gap is filled within a round trip or two.)
  uint32_t StuckForMs(uint32_t nowMs) const;
  uint32_t RoundTripMs() const { return static_cast<uint32_t>(srtt_); }
  uint32_t ResendAfterMs() const;
  // What the last Fault was.
  const std::string& FaultText() const { return fault_; }

 private:
  struct Outgoing {
    std::vector<uint8_t> Bytes;
    uint32_t SentAt = 0;
  };
  void Sample(uint32_t roundTripMs);
  Intake Fail(std::string why);
  // The next datagram, carrying the messages from `seq` up to `end` that fit; `seq`
  // becomes the first it did not carry.
  std::vector<uint8_t> Make(uint32_t nowMs, uint32_t& seq, uint32_t end);
  uint32_t Oldest() const { return next_seq_ - static_cast<uint32_t>(unacked_.size()); }
  // The end of what may be in flight: the window past the oldest unacknowledged.
  uint32_t SendEnd() const;
  // Whether message `seq` must go now: never sent, or its resend time has passed.
  bool Owed(uint32_t seq, uint32_t nowMs) const;
  void NoteEarliestSent();

  // Sending.
  std::deque<Outgoing> unacked_;  // oldest first, numbered Oldest() on
  uint32_t next_seq_ = 0;         // the number of the next message queued
  uint32_t unsent_ = 0;           // the oldest message never sent
  uint32_t next_number_ = 0;      // the number of the next datagram
  uint32_t last_sent_ = 0;        // when the last datagram went
  uint32_t newest_sent_ = 0;      // when messages last went for the first time
  uint32_t repeats_owed_ = 0;     // datagrams that are to carry them again
  uint32_t earliest_sent_ = 0;    // when the message sent longest ago went
  bool burst_full_ = false;       // the last Flush stopped at kMaxDatagramsPerFlush
  uint32_t acked_by_ = 0;         // the datagram of the peer's that acknowledged most
  double srtt_ = 0, rttvar_ = 0;
  bool measured_ = false;
  uint32_t last_echo_ = 0;        // the last of our stamps measured
  bool echo_seen_ = false;

  // Receiving.
  uint32_t expected_ = 0;         // the next message number to hand out
  std::map<uint32_t, std::vector<uint8_t>> ahead_;  // came before a missing one
  std::array<uint32_t, kStreamWindow> delivered_sums_{};  // checksums of the last handed out
  uint32_t recv_progress_at_ = 0; // when the oldest missing message last moved on
  uint32_t new_since_ack_ = 0;    // datagrams with new messages since our last acknowledgement
  uint32_t new_at_ = 0;           // when the first of them came
  bool copy_owed_ = false;        // copies came that our last acknowledgement may not have met
  bool answer_now_ = false;       // what is owed goes at once (AnswerNow)
  uint32_t last_ack_sent_ = 0;
  uint32_t last_heard_ = 0;
  bool heard_ = false;
  uint32_t peer_stamp_ = 0;       // the stamp of the peer's datagram that came last, and when
  uint32_t peer_stamp_at_ = 0;
  bool peer_stamped_ = false;
  std::string fault_;
};

}  // namespace net
