// The keyboard as the game sees it: keys are the game's own key numbers (the
// DirectInput key codes "keys.sav" stores: 0xC8 up arrow, 0x2C Z ...), mapped from
// SDL's physical scancodes by one table.
#pragma once

#include <cstdint>

namespace keyboard {

// The key number of an SDL scancode, or -1 for a key the game has no number for.
int32_t KeyNumberFromScancode(int32_t sdlScancode);
// The SDL scancode of a key number, or 0 (unknown) for a number without a key.
int32_t ScancodeFromKeyNumber(int32_t keyNumber);
// The Windows virtual key of an SDL key code (what the launcher's key-up events
// carry), or 0.
int32_t VirtualKeyFromSdlKeycode(int32_t sdlKeycode);
// The character a key types, from its SDL key code (the keyboard layout's own for the
// key) and the SDL modifier bits held, for a key that brought no text (text input was
// off, text_input.h): a letter a-z is upper case with Shift or Caps Lock (not both);
// another printable character without Shift is the key code's own. Nothing (0) for a
// key that types no character (Enter, the arrows, the keypad), with Ctrl, Alt or the
// logo key held, and for Shift on a key other than a letter, whose character only the
// layout knows.
char32_t TypedChar(int32_t sdlKeycode, uint16_t sdlMods);

// True while the key with this number is held down (SDL's keyboard state of the
// focused window). Numbers outside 0..255 are unbound and never held.
bool IsKeyHeld(int32_t keyNumber);

}  // namespace keyboard
