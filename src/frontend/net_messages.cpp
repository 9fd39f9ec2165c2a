/*
 * Turns the message structs of network play into fixed-size byte strings and back. Each encoder
 * writes the shared six-byte head, then its fields in wire order, and fills the rest with zeros;
 * it does not check ranges. Each decoder starts with Open, which has NetMessageKind check head and
 * size, and then reads in the same order. Decoders that check ranges fill a local struct first, so
 * the caller's output stays untouched whenever a decoder returns false.
 */
#include "frontend/net_messages.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/text_encoding.h"

namespace {

void Head(ByteWriter& w, uint16_t kind) {
  w.u32(0);
  w.u16(kind);
}

// 0 marks an unknown kind, so a new kind needs a case here or NetMessageKind drops its messages.
size_t KindSize(uint16_t kind) {
  switch (kind) {
    case nmInput: return kNetInputMsgSize;
    case nmChat: return kNetChatMsgSize;
    case nmHostSettings: return kNetHostSettingsMsgSize;
    case nmReady: return kNetReadyMsgSize;
    case nmJoin: return kNetJoinMsgSize;
    case nmBattle: return kNetBattleMsgSize;
    default: return 0;
  }
}

// Returns false so that a decoder can store the reason and refuse in a single return statement; a
// null `why` is allowed.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Checks the head and the size; leaves the reader just after the head.
bool Open(std::span<const uint8_t> data, uint16_t kind, ByteReader& r, std::string* why) {
  // A bad message yields kind 0, which equals none of the nm constants, so bad and merely
  // unexpected messages both end here.
  if (NetMessageKind(data, why) != kind) {
    // The reason is still empty only when the message is sound but of another kind; a reason
    // already given is kept.
    if (why && why->empty()) *why = "a message of another kind";
    return false;
  }
  r = ByteReader(data);
  // Four bytes of zero word and two of kind.
  r.skip(6);
  return true;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

std::string Field(const char* name, int v) {
  return std::string(name) + " " + std::to_string(v) + " is out of range";
}

}  // namespace

std::vector<uint8_t> EncodeNetInput(const TNetInputMsg& m) {
  ByteWriter w(kNetInputMsgSize);
  Head(w, nmInput);
  // Both direction bytes come before both button bytes: 6 + 4 + 2 reserved = 12 bytes. Index 0 of
  // the arrays is not sent.
  w.u8(m.Dirs[1]);
  w.u8(m.Dirs[2]);
  w.u8(m.Buttons[1]);
  w.u8(m.Buttons[2]);
  w.zeros(2);
  return w.take();
}

std::vector<uint8_t> EncodeNetChat(const TNetChatMsg& m) {
  std::string_view text = text::Cp932CutBytes(m.Text, kNetChatMaxBytes);
  ByteWriter w(kNetChatMsgSize);
  Head(w, nmChat);
  // The length byte tells the reader where the text stops. With a full text 6 + 1 + 63 = 70 bytes
  // are used, so the padding below is at least 2 bytes.
  w.u8(static_cast<uint8_t>(text.size()));
  w.bytes(text.data(), text.size());
  w.zeros(kNetChatMsgSize - w.size());
  return w.take();
}

std::vector<uint8_t> EncodeNetHostSettings(const TNetHostSettingsMsg& m) {
  ByteWriter w(kNetHostSettingsMsgSize);
  Head(w, nmHostSettings);
  // A reserved byte at offset 6 comes before the fields; this puts the detail level at offset 11
  // and the stage counter at offset 14.
  w.u8(0);
  w.i8(m.WinsPerMatch);
  w.u8(m.LowPrecision);
  w.i8(m.RandomPick[1]);
  w.i8(m.RandomPick[2]);
  w.u8(m.DetailLevel);
  w.zeros(2);
  w.u16(m.StageCounter);
  w.zeros(4);
  return w.take();
}

std::vector<uint8_t> EncodeNetReady() {
  ByteWriter w(kNetReadyMsgSize);
  Head(w, nmReady);
  w.u8(1);
  w.zeros(5);
  return w.take();
}

std::vector<uint8_t> EncodeNetJoin(const TNetJoinMsg& m) {
  ByteWriter w(kNetJoinMsgSize);
  Head(w, nmJoin);
  w.u8(m.Code);
  w.u8(0);
  w.u8(m.Code == jnRoomState ? m.RoomState : 0);
  w.zeros(3);
  return w.take();
}

std::vector<uint8_t> EncodeNetBattle(const TNetBattleMsg& m) {
  // An end message keeps the layout and size of a start message, but its stage, seed counter and
  // charge flag go out as zeros.
  bool start = m.Sub == nbStart;
  ByteWriter w(kNetBattleMsgSize);
  Head(w, nmBattle);
  w.u8(m.Sub);
  w.i8(m.CursorCell[1]);
  w.i8(m.CursorCell[2]);
  w.i8(m.CharId[1]);
  w.i8(m.CharId[2]);
  w.u8(m.Variant[1]);
  w.u8(m.Variant[2]);
  w.u8(start ? m.Stage : 0);
  w.i16(start ? m.SeedCounter : 0);
  w.u8(start ? m.BigCharge : 0);
  w.zeros(3);
  return w.take();
}

uint16_t NetMessageKind(std::span<const uint8_t> data, std::string* why) {
  if (why) why->clear();
  auto drop = [&](std::string text) -> uint16_t {
    Fail(why, std::move(text));
    return 0;
  };
  ByteReader r(data);
  uint32_t zero = r.u32();
  uint16_t kind = r.u16();
  if (!r.ok()) return drop("a message of " + std::to_string(data.size()) + " bytes");
  if (zero != 0) return drop("a message whose first word is not 0");
  size_t size = KindSize(kind);
  if (size == 0) return drop("a message of unknown kind " + std::to_string(kind));
  // Only a short message is refused; bytes beyond the kind's size are ignored.
  if (data.size() < size)
    return drop("a message of kind " + std::to_string(kind) + " with " +
                std::to_string(data.size()) + " of its " + std::to_string(size) + " bytes");
  return kind;
}

bool DecodeNetInput(std::span<const uint8_t> data, TNetInputMsg& out, std::string* why) {
  ByteReader r;
  if (!Open(data, nmInput, r, why)) return false;
  TNetInputMsg m;
  m.Dirs[1] = r.u8();
  m.Dirs[2] = r.u8();
  m.Buttons[1] = r.u8();
  m.Buttons[2] = r.u8();
  // Only the low four bits have a meaning; a higher bit refuses the whole message instead of being
  // masked off.
  for (int p = 1; p <= 2; ++p)
    if (m.Dirs[p] > 15 || m.Buttons[p] > 15) return Fail(why, "input bits out of range");
  out = m;
  return true;
}

bool DecodeNetChat(std::span<const uint8_t> data, TNetChatMsg& out, std::string* why) {
  ByteReader r;
  if (!Open(data, nmChat, r, why)) return false;
  // The braces evaluate left to right, so remaining() counts what follows the length byte. In a
  // 72-byte message a claimed length of 200 gives min(200, 63, 65) = 63.
  size_t length = std::min<size_t>({r.u8(), kNetChatMaxBytes, r.remaining()});
  auto text = r.span(length);
  out.Text.assign(reinterpret_cast<const char*>(text.data()), text.size());
  return true;
}

bool DecodeNetHostSettings(std::span<const uint8_t> data, TNetHostSettingsMsg& out,
                           std::string* why) {
  ByteReader r;
  if (!Open(data, nmHostSettings, r, why)) return false;
  TNetHostSettingsMsg m;
  r.u8();
  m.WinsPerMatch = r.i8();
  m.LowPrecision = r.u8();
  m.RandomPick[1] = r.i8();
  m.RandomPick[2] = r.i8();
  m.DetailLevel = r.u8();
  r.skip(2);
  m.StageCounter = static_cast<uint8_t>(r.u16());
  // The byte is signed, so a sent 200 arrives as -56 and fails the lower bound, as 0 does.
  if (!InRange(m.WinsPerMatch, 1, kNetMaxWinsPerMatch)) return Fail(why, Field("rounds to win", m.WinsPerMatch));
  if (m.LowPrecision > 1) return Fail(why, Field("low precision", m.LowPrecision));
  for (int p = 1; p <= 2; ++p)
    if (!InRange(m.RandomPick[p], 0, kNetMaxRandomPick))
      return Fail(why, Field("random pick", m.RandomPick[p]));
  // 0 (the reserved zeros of a host that does not send its level): the joiner keeps its own.
  if (m.DetailLevel > 3) return Fail(why, Field("detail level", m.DetailLevel));
  if (m.StageCounter > kNetMaxStageCounter) return Fail(why, Field("stage counter", m.StageCounter));
  out = m;
  return true;
}

bool DecodeNetReady(std::span<const uint8_t> data, uint8_t& ready, std::string* why) {
  ByteReader r;
  if (!Open(data, nmReady, r, why)) return false;
  ready = r.u8();
  return true;
}

bool DecodeNetJoin(std::span<const uint8_t> data, TNetJoinMsg& out, std::string* why) {
  ByteReader r;
  if (!Open(data, nmJoin, r, why)) return false;
  TNetJoinMsg m;
  m.Code = r.u8();
  r.u8();
  m.RoomState = r.u8();
  switch (m.Code) {
    case jnAskPlay:
    case jnAskWatch:
    case jnAccepted:
    case jnRefused:
      // These codes carry no room state, so the receiver gets 0 whatever the byte held.
      m.RoomState = 0;
      break;
    case jnRoomState:
      // rsFighting is the highest state; a new one above it needs this limit raised.
      if (m.RoomState > rsFighting) return Fail(why, Field("room state", m.RoomState));
      break;
    default:
      return Fail(why, Field("join code", m.Code));
  }
  out = m;
  return true;
}

bool DecodeNetBattle(std::span<const uint8_t> data, TNetBattleMsg& out, std::string* why) {
  ByteReader r;
  if (!Open(data, nmBattle, r, why)) return false;
  TNetBattleMsg m;
  m.Sub = r.u8();
  m.CursorCell[1] = r.i8();
  m.CursorCell[2] = r.i8();
  m.CharId[1] = r.i8();
  m.CharId[2] = r.i8();
  m.Variant[1] = r.u8();
  m.Variant[2] = r.u8();
  m.Stage = r.u8();
  m.SeedCounter = r.i16();
  m.BigCharge = r.u8();
  // The sub-kind is checked first because the limits below depend on it.
  if (m.Sub != nbStart && m.Sub != nbEnd) return Fail(why, Field("battle message", m.Sub));
  bool start = m.Sub == nbStart;
  for (int p = 1; p <= 2; ++p) {
    if (!InRange(m.CursorCell[p], 0, kNetMaxCursorCell))
      return Fail(why, Field("cursor cell", m.CursorCell[p]));
    // The same field holds a character id up to 12 in a start message and a random pick up to 7 in
    // an end message.
    if (!InRange(m.CharId[p], 0, start ? kNetMaxCharId : kNetMaxRandomPick))
      return Fail(why, Field(start ? "character id" : "random pick", m.CharId[p]));
    if (start && m.Variant[p] > kNetMaxVersion) return Fail(why, Field("version", m.Variant[p]));
  }
  if (start && m.Stage > kNetMaxStage) return Fail(why, Field("stage", m.Stage));
  if (!start) {
    // Cleared so that callers never see start-only values that came with an end message.
    m.Stage = 0;
    m.SeedCounter = 0;
    m.BigCharge = 0;
  }
  out = m;
  return true;
}
