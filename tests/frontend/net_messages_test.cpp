/*
 * Pins the exact bytes of six kinds of network message and checks what their decoders turn away.
 * The kinds share a six-byte head, four zero bytes and then the kind as a low-byte-first word from
 * 1 to 6, with the body from byte 6 on. The layout tests compare encoded messages with literal
 * bytes before decoding them, so an encoder and decoder that changed together would still fail.
 * The refusal test starts mostly from valid messages and spoils one byte of each, expecting both a
 * refusal and a reason for it.
 */
#include "frontend/net_messages.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(NetMessages, InputLayout) {
  TNetInputMsg m;
  m.Dirs[1] = 0x9;
  m.Dirs[2] = 0x6;
  m.Buttons[1] = 0xF;
  m.Buttons[2] = 0x1;
  Bytes b = EncodeNetInput(m);
  // Both players' directions come first (bytes 6 and 7), then both players' buttons (8 and 9), and
  // two zero bytes fill the message to 12.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 1, 0, 0x9, 0x6, 0xF, 0x1, 0, 0}));
  TNetInputMsg back;
  ASSERT_TRUE(DecodeNetInput(b, back));
  EXPECT_EQ(back.Dirs[1], 0x9);
  EXPECT_EQ(back.Dirs[2], 0x6);
  EXPECT_EQ(back.Buttons[1], 0xF);
  EXPECT_EQ(back.Buttons[2], 0x1);
}

TEST(NetMessages, ChatLayoutAndCut) {
  std::string sjis = text::Utf8ToCp932("こんにちは");  // 10 bytes
  Bytes b = EncodeNetChat({sjis});
  ASSERT_EQ(b.size(), kNetChatMsgSize);
  // Kind 2, then the text's length in bytes (not characters) at byte 6; the text itself starts at
  // byte 7.
  EXPECT_EQ((Bytes{b.begin(), b.begin() + 7}), (Bytes{0, 0, 0, 0, 2, 0, 10}));
  EXPECT_EQ(std::string(b.begin() + 7, b.begin() + 17), sjis);
  for (size_t i = 17; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << i;
  TNetChatMsg back;
  ASSERT_TRUE(DecodeNetChat(b, back));
  EXPECT_EQ(back.Text, sjis);

  // 63 bytes at most, never half a character: 31 pairs and "x" fit, one more pair not.
  std::string pairs = "x";
  // Each pair is one double-byte CP932 character, so the text is 1 + 32 * 2 = 65 bytes, two over
  // the limit.
  for (int i = 0; i < 32; ++i) pairs += "\x82\xA0";
  b = EncodeNetChat({pairs});
  EXPECT_EQ(b[6], 63);
  ASSERT_TRUE(DecodeNetChat(b, back));
  EXPECT_EQ(back.Text, pairs.substr(0, 63));
  // Without the "x" the text is 64 bytes. A plain cut at 63 would split the last pair, so the
  // encoder has to stop at 31 pairs, 62 bytes.
  pairs.erase(0, 1);
  b = EncodeNetChat({pairs});
  EXPECT_EQ(b[6], 62);

  // A received length above 63 reads 63 bytes.
  b[6] = 200;
  ASSERT_TRUE(DecodeNetChat(b, back));
  EXPECT_EQ(back.Text.size(), 63u);
}

TEST(NetMessages, HostSettingsLayout) {
  TNetHostSettingsMsg m;
  m.WinsPerMatch = 3;
  m.LowPrecision = 1;
  m.RandomPick[1] = 7;
  m.RandomPick[2] = 0;
  m.DetailLevel = 2;
  m.StageCounter = 8;
  Bytes b = EncodeNetHostSettings(m);
  // The 3 at byte 4 is the kind and the 3 at byte 7 the rounds to win. The random picks sit at 9
  // and 10, the detail level at 11 and the stage counter at 14.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 3, 0, 0, 3, 1, 7, 0, 2, 0, 0, 8, 0, 0, 0, 0, 0}));
  TNetHostSettingsMsg back;
  ASSERT_TRUE(DecodeNetHostSettings(b, back));
  EXPECT_EQ(back.WinsPerMatch, 3);
  EXPECT_EQ(back.LowPrecision, 1);
  EXPECT_EQ(back.RandomPick[1], 7);
  EXPECT_EQ(back.RandomPick[2], 0);
  EXPECT_EQ(back.DetailLevel, 2);
  EXPECT_EQ(back.StageCounter, 8);
  // Only the low byte of the stage counter word counts.
  b[15] = 1;
  ASSERT_TRUE(DecodeNetHostSettings(b, back));
  EXPECT_EQ(back.StageCounter, 8);
  // A host that leaves bytes 11 to 13 reserved (zeros) still delivers its settings;
  // detail level 0 means none was sent.
  b[11] = b[12] = b[13] = 0;
  ASSERT_TRUE(DecodeNetHostSettings(b, back));
  EXPECT_EQ(back.WinsPerMatch, 3);
  EXPECT_EQ(back.RandomPick[1], 7);
  EXPECT_EQ(back.DetailLevel, 0);
  EXPECT_EQ(back.StageCounter, 8);
}

TEST(NetMessages, ReadyAndJoinLayouts) {
  EXPECT_EQ(EncodeNetReady(), (Bytes{0, 0, 0, 0, 4, 0, 1, 0, 0, 0, 0, 0}));
  uint8_t ready = 0;
  ASSERT_TRUE(DecodeNetReady(EncodeNetReady(), ready));
  EXPECT_EQ(ready, 1);

  EXPECT_EQ(EncodeNetJoin({jnAskPlay, 0}), (Bytes{0, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeNetJoin({jnAskWatch, 0}), (Bytes{0, 0, 0, 0, 5, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeNetJoin({jnAccepted, 0}), (Bytes{0, 0, 0, 0, 5, 0, 11, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeNetJoin({jnRefused, 0}), (Bytes{0, 0, 0, 0, 5, 0, 12, 0, 0, 0, 0, 0}));
  // The room state goes in byte 8, not right behind the code in byte 6; byte 7 stays zero.
  EXPECT_EQ(EncodeNetJoin({jnRoomState, rsFighting}), (Bytes{0, 0, 0, 0, 5, 0, 21, 0, 2, 0, 0, 0}));
  TNetJoinMsg back;
  ASSERT_TRUE(DecodeNetJoin(EncodeNetJoin({jnRoomState, rsSelecting}), back));
  EXPECT_EQ(back.Code, jnRoomState);
  EXPECT_EQ(back.RoomState, rsSelecting);
}

TEST(NetMessages, BattleStartAndEndLayouts) {
  TNetBattleMsg s;
  s.Sub = nbStart;
  s.CursorCell[1] = 12;
  s.CursorCell[2] = 3;
  s.CharId[1] = 12;
  s.CharId[2] = 0;
  s.Variant[1] = 1;
  s.Variant[2] = 0;
  s.Stage = 9;
  s.SeedCounter = 0x1234;
  s.BigCharge = 1;
  Bytes b = EncodeNetBattle(s);
  // The seed counter takes bytes 14 and 15, low byte first: 0x1234 becomes 0x34, 0x12. The big
  // charge flag follows at 16.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 6, 0, 1, 12, 3, 12, 0, 1, 0, 9, 0x34, 0x12, 1, 0, 0, 0}));
  TNetBattleMsg back;
  ASSERT_TRUE(DecodeNetBattle(b, back));
  EXPECT_EQ(back.CursorCell[1], 12);
  EXPECT_EQ(back.CharId[1], 12);
  EXPECT_EQ(back.Variant[1], 1);
  EXPECT_EQ(back.Stage, 9);
  EXPECT_EQ(back.SeedCounter, 0x1234);
  EXPECT_EQ(back.BigCharge, 1);

  // The seed counter is signed.
  b[14] = 0xFE;
  b[15] = 0xFF;
  ASSERT_TRUE(DecodeNetBattle(b, back));
  EXPECT_EQ(back.SeedCounter, -2);

  TNetBattleMsg e;
  e.Sub = nbEnd;
  e.CursorCell[1] = 1;
  e.CursorCell[2] = 2;
  e.CharId[1] = 5;
  e.CharId[2] = 7;
  e.Variant[1] = 0;
  e.Variant[2] = 1;
  e.Stage = 4;  // not part of the end message
  e.SeedCounter = 99;
  b = EncodeNetBattle(e);
  // The stage 4 and the counter 99 set above must leave zeros at bytes 13 to 15.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 6, 0, 2, 1, 2, 5, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(DecodeNetBattle(b, back));
  EXPECT_EQ(back.Sub, nbEnd);
  EXPECT_EQ(back.CharId[1], 5);
  EXPECT_EQ(back.CharId[2], 7);
}

// One message that must not be decoded. A nonzero kind means that the head and size pass and the
// refusal has to come from that kind's own decoder.
struct Hostile {
  const char* what;
  Bytes data;
  uint16_t kind;  // what NetMessageKind must say (0 = dropped at the head)
};

// Takes the message by value, so the valid original can be reused for the next row; at() throws on
// an offset past the end instead of writing there.
Bytes With(Bytes b, size_t at, uint8_t v) {
  b.at(at) = v;
  return b;
}

TEST(NetMessages, HostileMessagesAreRefused) {
  Bytes input = EncodeNetInput({});
  TNetHostSettingsMsg hsm;
  // Zero rounds are refused on their own, so the base message needs a valid count for each row
  // below to test just its own byte.
  hsm.WinsPerMatch = 2;
  Bytes hs = EncodeNetHostSettings(hsm);
  TNetBattleMsg bs;
  Bytes start = EncodeNetBattle(bs);
  bs.Sub = nbEnd;
  Bytes end = EncodeNetBattle(bs);
  Bytes join = EncodeNetJoin({jnRoomState, rsEmpty});
  // Offsets count from the start of the message. The 0xFF and 0x80 rows test the lower bound of
  // signed bytes, the others mostly the first value past the upper one: stage 10 where 9 is valid,
  // for example. The pick at byte 9 has a lower limit in an end message (8 is refused) than in a
  // start message, where 12 is valid.
  const Hostile cases[] = {
      {"empty", {}, 0},
      {"head cut", {0, 0, 0, 0, 1}, 0},
      {"input short", Bytes(input.begin(), input.end() - 1), 0},
      {"chat short", Bytes(50, 0), 0},
      {"first word not 0", With(input, 0, 1), 0},
      {"unknown kind 7", With(input, 4, 7), 0},
      {"unknown kind 0", With(input, 4, 0), 0},
      {"kind high byte", With(input, 5, 1), 0},
      {"direction bits", With(input, 6, 0x10), nmInput},
      {"button bits", With(input, 9, 0x80), nmInput},
      {"rounds to win 0", With(hs, 7, 0), nmHostSettings},
      {"rounds to win negative", With(hs, 7, 0xFF), nmHostSettings},
      {"low precision 2", With(hs, 8, 2), nmHostSettings},
      {"random pick 8", With(hs, 9, 8), nmHostSettings},
      {"random pick negative", With(hs, 10, 0xFF), nmHostSettings},
      {"detail level 4", With(hs, 11, 4), nmHostSettings},
      {"stage counter 9", With(hs, 14, 9), nmHostSettings},
      {"join code 3", With(join, 6, 3), nmJoin},
      {"room state 3", With(join, 8, 3), nmJoin},
      {"battle sub 3", With(start, 6, 3), nmBattle},
      {"cursor cell 13", With(start, 7, 13), nmBattle},
      {"cursor cell negative", With(start, 8, 0xFF), nmBattle},
      {"character id 13", With(start, 9, 13), nmBattle},
      {"character id negative", With(start, 10, 0x80), nmBattle},
      {"version 2", With(start, 11, 2), nmBattle},
      {"stage 10", With(start, 13, 10), nmBattle},
      {"end pick 8", With(end, 9, 8), nmBattle},
      {"end cursor 13", With(end, 8, 13), nmBattle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(NetMessageKind(c.data, &why), c.kind);
    if (c.kind == 0) {
      EXPECT_FALSE(why.empty());
    }
    TNetInputMsg i;
    TNetChatMsg ch;
    TNetHostSettingsMsg h;
    TNetJoinMsg j;
    TNetBattleMsg b;
    uint8_t r;
    // Emptied so that the check after the decoders can't pass on a reason left by NetMessageKind.
    why.clear();
    // Every decoder is tried, not only the matching one: the chain goes on while each returns
    // false, so a message accepted as some other kind fails here too.
    EXPECT_FALSE(DecodeNetInput(c.data, i, &why) || DecodeNetChat(c.data, ch, &why) ||
                 DecodeNetHostSettings(c.data, h, &why) || DecodeNetJoin(c.data, j, &why) ||
                 DecodeNetBattle(c.data, b, &why) || DecodeNetReady(c.data, r, &why));
    EXPECT_FALSE(why.empty());
  }
  // Longer than the kind's size is fine; the rest is not read.
  Bytes longer = input;
  // The 0xEE filler would be refused as direction or button bits, so it would show if it were read
  // as such.
  longer.resize(40, 0xEE);
  TNetInputMsg i;
  EXPECT_TRUE(DecodeNetInput(longer, i));
  // The end message does not check the fields it does not carry.
  EXPECT_TRUE(DecodeNetBattle(With(end, 13, 200), bs));
  // Byte 11 holds a variant: 5 passes in an end message, though a start message is refused for a 2
  // there.
  EXPECT_TRUE(DecodeNetBattle(With(end, 11, 5), bs));
}

}  // namespace
