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

// True while the key with this number is held down (SDL's keyboard state of the
// focused window). Numbers outside 0..255 are unbound and never held.
bool IsKeyHeld(int32_t keyNumber);

}  // namespace keyboard
