/*
 * Translates keyboard input into the game's key numbers, and those numbers back into display
 * names, from three constant tables searched row by row from the top. Characters and virtual keys
 * need separate lookups, as the number pad can type the same digit as the top row: a typed 0 gives
 * 0x0B, while virtual key 0x60 gives 0x52. The functions keep no state, and a miss comes back as
 * -1, null or an empty string, which the caller has to test.
 */
#include "frontend/key_tables.h"

#include <array>

namespace keys {
namespace {

struct TTypedRow {
  char32_t Typed;
  int32_t Code;
};

// Letters stand here in lower case only, so a typed capital A finds no row and yields no key
// number.
constexpr std::array<TTypedRow, 47> kTypedChars = {{
    {U',', 0x33}, {U'-', 0x0C}, {U'.', 0x34}, {U'/', 0x35}, {U'0', 0x0B}, {U'1', 0x02},
    {U'2', 0x03}, {U'3', 0x04}, {U'4', 0x05}, {U'5', 0x06}, {U'6', 0x07}, {U'7', 0x08},
    {U'8', 0x09}, {U'9', 0x0A}, {U':', 0x92}, {U';', 0x27}, {U'@', 0x29}, {U'[', 0x1A},
    {U'\\', 0x7D}, {U']', 0x1B}, {U'^', 0x0D}, {U'a', 0x1E}, {U'b', 0x30}, {U'c', 0x2E},
    {U'd', 0x20}, {U'e', 0x12}, {U'f', 0x21}, {U'g', 0x22}, {U'h', 0x23}, {U'i', 0x17},
    {U'j', 0x24}, {U'k', 0x25}, {U'l', 0x26}, {U'm', 0x32}, {U'n', 0x31}, {U'o', 0x18},
    {U'p', 0x19}, {U'q', 0x10}, {U'r', 0x13}, {U's', 0x1F}, {U't', 0x14}, {U'u', 0x16},
    {U'v', 0x2F}, {U'w', 0x11}, {U'x', 0x2D}, {U'y', 0x15}, {U'z', 0x2C},
}};

// Each name must equal the one kKeyNames gives for the same code. A released key shows this one,
// while ShowKeyNames takes the other when the form is filled; 0xD2 reads Insert in both.
constexpr std::array<TVirtualKeyRow, 28> kVirtualKeys = {{
    {0x08, "BackSpace", 0x0E},     {0x21, "PageUp", 0xC9},       {0x22, "PageDown", 0xD1},
    {0x23, "END", 0xCF},           {0x24, "HOME", 0xC7},         {0x25, "←", 0xCB},
    {0x26, "↑", 0xC8},             {0x27, "→", 0xCD},            {0x28, "↓", 0xD0},
    {0x2D, "Insert", 0xD2},        {0x2E, "Delete", 0xD3},       {0x60, "0(NUM)", 0x52},
    {0x61, "1(NUM)", 0x4F},        {0x62, "2(NUM)", 0x50},       {0x63, "3(NUM)", 0x51},
    {0x64, "4(NUM)", 0x4B},        {0x65, "5(NUM)", 0x4C},       {0x66, "6(NUM)", 0x4D},
    {0x67, "7(NUM)", 0x47},        {0x68, "8(NUM)", 0x48},       {0x69, "9(NUM)", 0x49},
    {0x6A, "Multi(NUM)", 0x37},    {0x6B, "ADD(NUM)", 0x4E},     {0x6D, "Subtract(NUM)", 0x4A},
    {0x6E, "Decimal(NUM)", 0x53},  {0x6F, "Divide(NUM)", 0xB5},  {0x90, "NumLock", 0x45},
    {0x91, "ScrollLock", 0x46},
}};

struct TNameRow {
  int32_t Code;
  const char* Name;
};

// Also names numbers that neither input table yields, such as 0x1C and 0x39, so a binding that
// came from the settings still gets a text. The array size has to equal the number of rows: spare
// rows would be zeroed, and KeyName(0) would then build a string from a null pointer.
constexpr std::array<TNameRow, 85> kKeyNames = {{
    {0x01, "Esc"},          {0x02, "1"},          {0x03, "2"},
    {0x04, "3"},            {0x05, "4"},          {0x06, "5"},
    {0x07, "6"},            {0x08, "7"},          {0x09, "8"},
    {0x0A, "9"},            {0x0B, "0"},          {0x0C, "-"},
    {0x0D, "^"},            {0x0E, "BackSpace"},  {0x0F, "TAB"},
    {0x10, "Q"},            {0x11, "W"},          {0x12, "E"},
    {0x13, "R"},            {0x14, "T"},          {0x15, "Y"},
    {0x16, "U"},            {0x17, "I"},          {0x18, "O"},
    {0x19, "P"},            {0x1A, "["},          {0x1B, "]"},
    {0x1C, "Return"},       {0x1D, "LCtrl"},      {0x1E, "A"},
    {0x1F, "S"},            {0x20, "D"},          {0x21, "F"},
    {0x22, "G"},            {0x23, "H"},          {0x24, "J"},
    {0x25, "K"},            {0x26, "L"},          {0x27, ";"},
    {0x29, "@"},            {0x2A, "LShift"},     {0x2C, "Z"},
    {0x2D, "X"},            {0x2E, "C"},          {0x2F, "V"},
    {0x30, "B"},            {0x31, "N"},          {0x32, "M"},
    {0x33, ","},            {0x34, "."},          {0x35, "/"},
    {0x36, "RShift"},       {0x37, "Multi(NUM)"}, {0x38, "LAlt"},
    {0x39, "Space"},        {0x45, "NumLock"},    {0x46, "ScrollLock"},
    {0x47, "7(NUM)"},       {0x48, "8(NUM)"},     {0x49, "9(NUM)"},
    {0x4A, "Subtract(NUM)"}, {0x4B, "4(NUM)"},    {0x4C, "5(NUM)"},
    {0x4D, "6(NUM)"},       {0x4E, "ADD(NUM)"},   {0x4F, "1(NUM)"},
    {0x50, "2(NUM)"},       {0x51, "3(NUM)"},     {0x52, "0(NUM)"},
    {0x53, "Decimal(NUM)"}, {0x7D, "\\"},         {0x92, ":"},
    {0x9D, "RCtrl"},        {0xB5, "Divide(NUM)"}, {0xB8, "RAlt"},
    {0xC7, "HOME"},         {0xC8, "↑"},          {0xC9, "PageUp"},
    {0xCB, "←"},            {0xCD, "→"},          {0xCF, "END"},
    {0xD0, "↓"},            {0xD1, "PageDown"},   {0xD2, "Insert"},
    {0xD3, "Delete"},
}};

}  // namespace

int32_t TypedCharKeyCode(char32_t typed) {
  for (const TTypedRow& row : kTypedChars)
    if (row.Typed == typed) return row.Code;
  // The table holds no negative code, so a caller can test for success with >= 0.
  return -1;
}

// The returned pointer leads into the constant table: it stays valid for the whole run and must
// not be freed.
const TVirtualKeyRow* FindVirtualKey(int32_t virtualKey) {
  for (const TVirtualKeyRow& row : kVirtualKeys)
    if (row.VirtualKey == virtualKey) return &row;
  return nullptr;
}

std::string KeyName(int32_t code) {
  for (const TNameRow& row : kKeyNames)
    if (row.Code == code) return row.Name;
  // 0x28, for instance, has no row, so an edit bound to it shows blank.
  return {};
}

}  // namespace keys
