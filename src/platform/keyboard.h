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
// The character a key types, from the keysym its keyboard layout gives it with the
// modifiers held (the X server's: its group and level, so Shift, Caps Lock and AltGr
// are in it already). Nothing (0) with Ctrl, Alt or the logo key held
// (`commandHeld`), and for a keysym that types no character: a dead key, a modifier,
// an arrow, a control character (Enter, Tab, Backspace, Esc, Delete).
char32_t TypedCharOfKeysym(uint32_t keysym, bool commandHeld);
// The same from a key's SDL key code (the keyboard layout's own for the key,
// unshifted) and the SDL modifier bits held, where no X event tells the layout's
// character (another video driver): a letter a-z is upper case with Shift or Caps Lock
// (not both); another printable character without Shift is the key code's own.
// Nothing (0) for a key that types no character (Enter, the arrows, the keypad), with
// Ctrl, Alt or the logo key held, and for Shift on a key other than a letter, whose
// character only the layout knows.
char32_t TypedChar(int32_t sdlKeycode, uint16_t sdlMods);

// A key press of the X server looked up in its keyboard layout, with the event's
// modifiers and group: what it types (TypedCharOfKeysym), and what its first level
// types (Shift, Caps Lock and AltGr let go), after which SDL names the key (IsSdlKeyOf).
struct TX11KeyPress {
  char32_t Typed = 0;
  char32_t Base = 0;
};
// From SDL's copy of an X event (the message of an SDL_SYSWMEVENT, an SDL_SysWMmsg):
// true for the press of a key, told in `key`; false for any other event (one the X
// input method made up, with no key, among them). In keyboard_x11.cpp.
bool LookUpX11KeyPress(const void* sdlSysWmMsg, TX11KeyPress& key);
// Whether an SDL key code (SDL's name of a key: the character its layout types at the
// key's first level, or a code of its own for a key that types none there) names the
// key whose first level types `base` (0: nothing).
bool IsSdlKeyOf(int32_t sdlKeycode, char32_t base);

// True while the key with this number is held down (SDL's keyboard state of the
// focused window). Numbers outside 0..255 are unbound and never held.
bool IsKeyHeld(int32_t keyNumber);

}  // namespace keyboard
