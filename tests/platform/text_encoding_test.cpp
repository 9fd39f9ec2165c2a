#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, Cp932RoundTripKeepsJapanese) {
  // Hiragana, kanji, half-width katakana and the full-width minus of "ソ－マ".
  const std::string utf8 = "きらめき 勝利 ｶﾀｶﾅ ソ－マ";
  std::string sjis = text::Utf8ToCp932(utf8);
  EXPECT_EQ(text::Cp932ToUtf8(sjis), utf8);
  // Half-width katakana are single bytes; the rest are pairs.
  EXPECT_EQ(text::Cp932CharCount(sjis), 16u);
}

TEST(TextEncoding, FullWidthMinusIsCodePage932Mapping) {
  // 0x817C is U+FF0D in code page 932 (plain Shift-JIS would give U+2212).
  EXPECT_EQ(text::Cp932ToUtf8("\x81\x7C"), "\xEF\xBC\x8D");
  EXPECT_EQ(text::Utf8ToCp932("\xEF\xBC\x8D"), "\x81\x7C");
}

TEST(TextEncoding, BadBytesAreReplacedNotFatal) {
  EXPECT_EQ(text::Cp932ToUtf8(std::string("A\x81", 2)), "A\xEF\xBF\xBD");
  EXPECT_EQ(text::Utf8ToCp932("A\xF0\x9F\x98\x80"), "A????");
}

TEST(TextEncoding, CutNeverSplitsAPair) {
  // 31 pairs and one single byte make 63 bytes; one more pair makes 65.
  std::string s;
  for (int i = 0; i < 31; ++i) s += "\x82\xA0";
  s += "a";
  s += "\x82\xA2";
  EXPECT_EQ(text::Cp932CutBytes(s, 63).size(), 63u);
  EXPECT_EQ(text::Cp932CutBytes(s, 64).size(), 63u);  // the next pair would need 65
  std::string pairs;
  for (int i = 0; i < 40; ++i) pairs += "\x82\xA0";
  EXPECT_EQ(text::Cp932CutBytes(pairs, 63).size(), 62u);
  EXPECT_EQ(text::Cp932CutBytes("abc", 63), "abc");
}

TEST(TextEncoding, AsciiFoldSkipsTrailBytes) {
  // 0x83 0x61 is a katakana whose trail byte is 'a': it must stay as it is.
  EXPECT_EQ(text::Cp932UpperAscii("ab\x83\x61" "c"), "AB\x83\x61" "C");
  EXPECT_TRUE(text::Cp932EqualNoCase("Chain.NRLA", "chain.nrla"));
  EXPECT_FALSE(text::Cp932EqualNoCase("\x83\x61", "\x83\x41"));
  EXPECT_EQ(text::ReplaceControlChars("a\tb\x1b" "c"), "a b c");
}

// The ASCII keys as an input method types them: the full-width forms from "！" to "～",
// the full-width space and the ideographic full stops; the characters round them stay.
TEST(TextEncoding, TypedAsciiReadsTheFullWidthFormsAndFullStops) {
  struct Case {
    const char* typed;
    const char* read;
  } cases[] = {
      {"！０９ＡＺａｚ～", "!09AZaz~"},
      {"１２７。０．０｡１　", "127.0.0.1 "},
      // Beside the range: U+FF5F, U+FF60, the full-width cent sign, the katakana middle dot.
      {"｟｠￠・", "｟｠￠・"},
      {"か４ー\xF0\x9F\x98\x80x", "か4ー\xF0\x9F\x98\x80x"},
      // A broken sequence stays byte for byte.
      {"\xEF\xBC" "1\xEF", "\xEF\xBC" "1\xEF"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::TypedAscii(c.typed), c.read) << c.typed;
}

}  // namespace
