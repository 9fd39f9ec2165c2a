#include "platform/keyboard.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

// SDL scancodes are the USB usage numbers of the keys.
constexpr int32_t kScanA = 4, kScanZ = 29, kScanUp = 82, kScanKp0 = 98, kScanRightCtrl = 228;
constexpr int32_t kSdlkUp = 0x40000052, kSdlkKp0 = 0x40000062;

TEST(Keyboard, ScancodesGiveTheGamesKeyNumbers) {
  EXPECT_EQ(keyboard::KeyNumberFromScancode(kScanUp), 0xC8);
  EXPECT_EQ(keyboard::KeyNumberFromScancode(kScanZ), 0x2C);
  EXPECT_EQ(keyboard::KeyNumberFromScancode(kScanA), 0x1E);
  EXPECT_EQ(keyboard::KeyNumberFromScancode(kScanKp0), 0x52);
  EXPECT_EQ(keyboard::KeyNumberFromScancode(kScanRightCtrl), 0x9D);
  EXPECT_EQ(keyboard::KeyNumberFromScancode(0), -1);
}

// Every key the two players have by default, and every key the launcher can capture,
// is a key of the board and maps back to its number.
TEST(Keyboard, BoundKeysRoundTrip) {
  const int32_t numbers[] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x2E, 0x2F, 0x17, 0x25, 0x24, 0x26,
                             0x1E, 0x1F, 0x20, 0x21, 0x0E, 0xC9, 0xD1, 0xCF, 0xC7, 0xD2, 0xD3, 0x45,
                             0x46, 0x37, 0x4E, 0x4A, 0x53, 0xB5, 0x52, 0x4F, 0x47, 0x7D, 0x0B, 0x33};
  for (int32_t number : numbers) {
    int32_t scancode = keyboard::ScancodeFromKeyNumber(number);
    EXPECT_NE(scancode, 0) << number;
    EXPECT_EQ(keyboard::KeyNumberFromScancode(scancode), number) << number;
  }
  EXPECT_EQ(keyboard::ScancodeFromKeyNumber(300), 0);
}

TEST(Keyboard, KeyCodesGiveWindowsVirtualKeys) {
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode('a'), 0x41);
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode('7'), 0x37);
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode(kSdlkUp), 0x26);
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode(kSdlkKp0), 0x60);
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode('\b'), 0x08);
  EXPECT_EQ(keyboard::VirtualKeyFromSdlKeycode(0x40000999), 0);
}

// What a key types from the keysym its layout gives it with the modifiers held: the
// character of the keysym, whichever modifiers chose it (XK_exclam is Shift+1 on a US
// layout, XK_at AltGr+Q on a German one); nothing for a key without a character, nor
// with Ctrl, Alt or the logo key held.
TEST(Keyboard, AKeysymTypesItsCharacter) {
  struct Case {
    uint32_t keysym;
    bool command;
    char32_t typed;
  };
  const Case cases[] = {
      {XK_exclam, false, U'!'},     {XK_colon, false, U':'},       {XK_at, false, U'@'},
      {XK_asciicircum, false, U'^'}, {XK_quotedbl, false, U'"'},   {XK_a, false, U'a'},
      {XK_A, false, U'A'},          {XK_space, false, U' '},       {XK_yen, false, U'\u00A5'},
      {XK_EuroSign, false, U'\u20AC'}, {XK_kana_A, false, U'\u30A2'}, {0x1000041, false, U'A'},
      {XK_KP_1, false, U'1'},       {XK_a, true, 0},               {XK_exclam, true, 0},
      {XK_dead_acute, false, 0},    {XK_Return, false, 0},         {XK_KP_Enter, false, 0},
      {XK_Tab, false, 0},           {XK_BackSpace, false, 0},      {XK_Escape, false, 0},
      {XK_Delete, false, 0},        {XK_Up, false, 0},             {XK_KP_End, false, 0},
      {XK_Shift_L, false, 0},       {XK_ISO_Level3_Shift, false, 0}, {0x1000085, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyboard::TypedCharOfKeysym(c.keysym, c.command), c.typed)
        << std::hex << c.keysym << (c.command ? " with Ctrl" : "");
}

// SDL names a key after what its first level types, or with a code of its own for a
// key that types nothing there: a key press is the SDL key's only when they agree.
TEST(Keyboard, AnSdlKeyCodeNamesTheKeyWhoseFirstLevelTypesIt) {
  EXPECT_TRUE(keyboard::IsSdlKeyOf('1', U'1'));
  EXPECT_TRUE(keyboard::IsSdlKeyOf(':', U':'));
  EXPECT_TRUE(keyboard::IsSdlKeyOf(' ', U' '));
  EXPECT_TRUE(keyboard::IsSdlKeyOf('\r', 0));
  EXPECT_TRUE(keyboard::IsSdlKeyOf(0x7F, 0));
  EXPECT_TRUE(keyboard::IsSdlKeyOf(kSdlkUp, 0));
  EXPECT_FALSE(keyboard::IsSdlKeyOf('1', U'2'));
  EXPECT_FALSE(keyboard::IsSdlKeyOf('1', 0));
  EXPECT_FALSE(keyboard::IsSdlKeyOf(kSdlkKp0, U'0'));
}

// What a key types where no X event tells its layout's character: the letters follow
// Shift and Caps Lock; what Shift makes of other keys, and whatever comes with Ctrl,
// Alt or the logo key, is not guessed.
TEST(Keyboard, AKeyWithoutTextTypesItsOwnCharacter) {
  constexpr uint16_t kShift = 0x0001, kCtrl = 0x0040, kAlt = 0x0100, kAltGr = 0x0200, kLogo = 0x0400,
                     kCaps = 0x2000, kNum = 0x1000;
  constexpr int32_t kSdlkReturn = '\r', kSdlkDelete = 0x7F, kSdlkKpEnter = 0x40000058;
  struct Case {
    int32_t key;
    uint16_t mods;
    char32_t typed;
  };
  const Case cases[] = {
      {'p', 0, U'p'},          {'p', kShift, U'P'},     {'p', kCaps, U'P'},      {'p', kCaps | kShift, U'p'},
      {'p', kNum, U'p'},       {'p', kCtrl, 0},         {'p', kAlt, 0},          {'p', kAltGr, 0},
      {'p', kLogo, 0},         {'1', 0, U'1'},          {'1', kShift, 0},        {'-', 0, U'-'},
      {' ', 0, U' '},          {0xE9, 0, U'\u00E9'},    {kSdlkReturn, 0, 0},     {kSdlkDelete, 0, 0},
      {kSdlkUp, 0, 0},         {kSdlkKp0, kNum, 0},     {kSdlkKpEnter, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(keyboard::TypedChar(c.key, c.mods), c.typed) << std::hex << c.key << " with " << c.mods;
}

TEST(Keyboard, NumbersOutsideTheKeyRangeAreNeverHeld) {
  EXPECT_FALSE(keyboard::IsKeyHeld(-1));
  EXPECT_FALSE(keyboard::IsKeyHeld(256));
  EXPECT_FALSE(keyboard::IsKeyHeld(0x2C));  // nothing is pressed in a test
}

}  // namespace
