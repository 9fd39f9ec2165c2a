// SDL's text input, which passes the keys through the desktop's input method (ibus,
// fcitx) and turns them into text, is on only while a text field has the keyboard: in
// the window that has the keyboard, a field that takes typing is active (an edit, or a
// read-only edit that takes the keys typed into it, as the launcher's key boxes do).
// Elsewhere (the game window, a form's buttons and choices) each key comes as it is
// pressed, whatever mode the input method is in. SDL's video must be running. In
// sdl_input.cpp.
#pragma once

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

}  // namespace textin
