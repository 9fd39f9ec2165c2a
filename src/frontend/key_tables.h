// The launcher's three key tables: typed characters and Windows virtual keys turned
// into the game's key numbers (DirectInput key codes, as "keys.sav" stores them), and
// the names the key edits show for those numbers.
#pragma once

#include <cstdint>
#include <string>

namespace keys {

// The key number of a typed character (case-sensitive: only the lower-case letters,
// digits and a few signs have one), or -1.
int32_t TypedCharKeyCode(char32_t typed);

struct TVirtualKeyRow {
  int32_t VirtualKey;
  const char* Name;  // UTF-8, as the edit shows it
  int32_t Code;
};
// The row of a Windows virtual key (arrows, paging keys, the number pad ...), or null.
const TVirtualKeyRow* FindVirtualKey(int32_t virtualKey);

// The shown name of a key number; empty for a number without a row.
std::string KeyName(int32_t code);

}  // namespace keys
