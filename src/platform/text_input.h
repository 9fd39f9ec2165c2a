// SDL's text input, which passes the keys through the desktop's input method (ibus,
// fcitx) and turns them into text, is on only while a text field has the keyboard: in
// the window that has the keyboard, a field that takes typing is active. Elsewhere (the
// game window, a form's buttons and choices, the launcher's key boxes, which take keys
// and not text) each key comes as it is pressed, whatever mode the input method is in.
// SDL's video must be running. In sdl_input.cpp.
#pragma once

union SDL_Event;

namespace textin {

// Starts following the keyboard (after SDL's video started, which turns text input on
// by itself): off until a field asks, and decided again as each window takes the
// keyboard, before the keys that follow are read.
void Follow();

// Whether a text field of `sdlWindow` (an SDL_Window*) has its keyboard now (false as
// well when the window goes); text input follows at once.
void SetFieldActive(void* sdlWindow, bool active);

// Whether text input is on now.
bool On();

// Whether a key that went down (an SDL_KEYDOWN as a window's reader hands it out) came
// while text input was off, and so brought no text: what it types is then the key's own
// character (keyboard::TypedChar). Told once for each key; a key of long ago is
// forgotten.
bool CameWithoutText(const SDL_Event& keyDown);

}  // namespace textin
