// SDL's text input, which passes the keys through the desktop's input method (ibus,
// fcitx) and turns them into text, is on only while a text field has the keyboard: in
// the window that has the keyboard, a field that takes typing is active. Elsewhere (the
// game window, a form's buttons and choices, the launcher's key boxes, which take keys
// and not text) each key comes as it is pressed, whatever mode the input method is in.
// While it is on, the input method shows what it is composing through the field: the
// field draws it at its caret (Composition), and the input method puts its candidates
// beside that caret (SetCaret). SDL's video must be running. In sdl_input.cpp.
#pragma once

#include <string>

union SDL_Event;

namespace textin {

// Starts following the keyboard (after SDL's video started, which turns text input on
// by itself): off until a field asks, and decided again as each window takes the
// keyboard, before the keys that follow are read.
void Follow();

// Whether a text field of `sdlWindow` (an SDL_Window*) has its keyboard now (false as
// well when the window goes); text input follows at once. A field that lets go of the
// keyboard drops what was being composed for it.
void SetFieldActive(void* sdlWindow, bool active);

// Whether text input is on now.
bool On();

// Where the caret of `sdlWindow`'s active field is, in the window's coordinates: while
// that window has the keyboard, the input method shows its candidates (and a pre-edit
// window of its own, where it draws one) beside it. Nothing without an active field.
void SetCaret(void* sdlWindow, int x, int y, int w, int h);

// The caret the input method was told last, and of which window (null: none since
// that window's field let go of the keyboard): for tests, from any thread.
struct TPlacedCaret {
  void* Window = nullptr;
  int X = 0, Y = 0, W = 0, H = 0;
};
TPlacedCaret PlacedCaret();

// What the input method is composing for `sdlWindow`'s active field, not yet typed
// (UTF-8), and the caret within it in characters; empty when nothing is. While it
// converts (kana to kanji, a clause at a time), the clause being converted starts at
// the caret and is `Clause` characters long; 0 while it only composes.
struct TComposition {
  std::string Text;
  int Caret = 0;
  int Clause = 0;
  bool operator==(const TComposition&) const = default;
};
TComposition Composition(void* sdlWindow);

// An event as it leaves SDL's queue, before any window reads it: an editing event
// tells its window's composition. One too long for an editing event (SDL_TEXTEDITING_EXT,
// whose text SDL lends) becomes a plain SDL_TEXTEDITING, its text cut, and SDL's is
// freed: the windows' readers copy and drop events as they go.
void TakeEditing(SDL_Event& e);

// What a key that went down (an SDL_KEYDOWN as a window's reader hands it out) types,
// when it came while text input was off and so brought no text: the character its
// keyboard layout gives it with the modifiers held, as the key's X event tells
// (keyboard::LookUpX11KeyPress), past the input method; on another video driver, or for
// a key the X input method took, the key's own (keyboard::TypedChar). 0 for a key that
// types nothing, and for one that came while text input was on (its text comes by
// itself). Told once for each key; a key of long ago is forgotten.
char32_t TypedWithoutText(const SDL_Event& keyDown);

}  // namespace textin
