// Shift-JIS (code page 932) texts of the game's data and settings, and UTF-8 inside
// the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// True for a byte that starts a double-byte character of code page 932.
constexpr bool IsCp932Lead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Converts through iconv "CP932". A byte sequence that does not convert becomes
// U+FFFD (or '?' the other way); conversion never fails as a whole.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

// Characters of a CP932 string: a double-byte pair counts once. A lone lead byte at
// the end counts as one character.
size_t Cp932CharCount(std::string_view cp932);
// The longest prefix of at most `limit` bytes that does not split a double-byte pair.
std::string_view Cp932CutBytes(std::string_view cp932, size_t limit);
// Upper-cases ASCII letters only, leaving the trail byte of each double-byte pair
// alone (a trail byte can fall in 'a'..'z').
std::string Cp932UpperAscii(std::string_view cp932);
// Case-insensitive equality by the fold above.
bool Cp932EqualNoCase(std::string_view a, std::string_view b);

// What a player typed into a number or an address, with the characters an input
// method types for the keyboard's ASCII read as that ASCII: the full-width forms
// U+FF01..U+FF5E (digits, letters, the dot of wide Latin input) and the full-width
// space U+3000 as U+0021..U+007E and the space, and the ideographic full stops that
// the period key types in kana input ("。" U+3002, half-width "｡" U+FF61) as ".".
// Everything else stays as it is, a broken UTF-8 byte included.
std::string TypedAscii(std::string_view utf8);

// Replaces control characters (below 0x20 and 0x7F) with spaces, for names and chat
// lines from outside. Works on UTF-8 as well as CP932 (neither uses those bytes in
// multi-byte sequences).
std::string ReplaceControlChars(std::string_view s);

}  // namespace text
