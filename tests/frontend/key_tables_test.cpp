/*
 * Checks the tables behind key binding one by one and against each other. A typed character or a
 * released virtual key leads to a key code, or to −1 or a null row where nothing is bound, and
 * KeyName leads from the code back to the text on show. The tables must agree because the settings
 * keep the code and not the text.
 */
#include "frontend/key_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyTables, TypedCharactersBindOnlyTheirRows) {
  EXPECT_EQ(keys::TypedCharKeyCode(U'a'), 0x1E);
  EXPECT_EQ(keys::TypedCharKeyCode(U'z'), 0x2C);
  EXPECT_EQ(keys::TypedCharKeyCode(U'0'), 0x0B);
  EXPECT_EQ(keys::TypedCharKeyCode(U':'), 0x92);
  EXPECT_EQ(keys::TypedCharKeyCode(U'\\'), 0x7D);
  for (char32_t none : {U'A', U'Z', U' ', U'\r', U'\t', U'=', U'あ'})
    EXPECT_EQ(keys::TypedCharKeyCode(none), -1) << static_cast<uint32_t>(none);
}

TEST(KeyTables, VirtualKeysGiveNameAndCode) {
  const keys::TVirtualKeyRow* up = keys::FindVirtualKey(0x26);
  ASSERT_NE(up, nullptr);
  EXPECT_STREQ(up->Name, "↑");
  EXPECT_EQ(up->Code, 0xC8);
  const keys::TVirtualKeyRow* num0 = keys::FindVirtualKey(0x60);
  ASSERT_NE(num0, nullptr);
  EXPECT_EQ(num0->Code, 0x52);
  for (int32_t none : {0x0D, 0x09, 0x20, 0x41, 0x6C, 0x10})  // Enter, Tab, Space, A, separator, Shift
    EXPECT_EQ(keys::FindVirtualKey(none), nullptr) << none;
}

// Whatever the two capture tables bind, the name table names the same way: the edit
// shows the same text after the next start as right after the capture.
TEST(KeyTables, CapturedKeysAreNamedAsTheyWereShown) {
  int typedRows = 0;
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    int32_t code = keys::TypedCharKeyCode(c);
    if (code < 0) continue;
    ++typedRows;
    // Lower-case letters are shown as capitals, which lie 32 lower in ASCII.
    char32_t upper = c >= U'a' && c <= U'z' ? c - 32 : c;
    EXPECT_EQ(keys::KeyName(code), std::string(1, static_cast<char>(upper))) << static_cast<char>(c);
  }
  // Without this count, a table that bound nothing would pass the loop.
  EXPECT_EQ(typedRows, 47);
  int virtualRows = 0;
  for (int32_t vk = 0; vk < 256; ++vk) {
    const keys::TVirtualKeyRow* row = keys::FindVirtualKey(vk);
    if (!row) continue;
    ++virtualRows;
    EXPECT_EQ(keys::KeyName(row->Code), row->Name) << vk;
  }
  EXPECT_EQ(virtualRows, 28);
}

TEST(KeyTables, NamesOfCodesWithoutARowAreEmpty) {
  EXPECT_EQ(keys::KeyName(0x01), "Esc");
  EXPECT_EQ(keys::KeyName(0x39), "Space");
  EXPECT_EQ(keys::KeyName(0x9D), "RCtrl");
  for (int32_t none : {0x00, 0x28, 0x2B, 0xFF, 300, -1}) EXPECT_EQ(keys::KeyName(none), "") << none;
  int named = 0;
  for (int32_t code = 0; code < 256; ++code) named += keys::KeyName(code).empty() ? 0 : 1;
  // The two capture tables have 47 + 28 = 75 rows, so the name table also covers codes that they
  // do not give, such as Space.
  EXPECT_EQ(named, 85);
}

}  // namespace
