// The game window's events as the game sees them: the keys the main window answers
// itself, the request to close, and the window system's request to draw the window
// again. Read from SDL on the main thread, between frame passes. Events of other
// windows (the network log window) are theirs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace winev {

enum class Key { Other, Escape, Enter, Space, Control, F1, F2, F3, F4 };

struct Event {
  // Redraw: the window was uncovered, shown, restored, resized or moved, and what it
  // showed may be lost (nothing keeps a window's pixels without a compositor).
  enum class Type { KeyDown, Quit, Redraw } type = Type::KeyDown;
  Key key = Key::Other;
  bool shift = false;  // Shift was held as the key went down
};

// The game window (an SDL_Window*): from now on only its events and the events of no
// window are read here. Null (the start) reads every window's events.
void SetGameWindow(void* sdlWindow);

// While one of the game's modal dialogs or boxes is up, its loop runs in place of the
// game's: the game window gets no input, yet it is uncovered, resized and moved, and
// asks to be drawn again. `redraw` shows its last picture again (empty: nobody does).
void SetRedrawUnderDialogs(std::function<void()> redraw);
// Called by a modal window's loop between its frames: answers the game window's
// requests to be drawn again that came meanwhile (they go; its other events stay).
void AnswerRedraws();

// Whether an event of a window asks it to be drawn again: it was uncovered, shown,
// restored, resized or moved, and what it showed may be lost (nothing keeps a window's
// pixels without a compositor).
bool AsksRedraw(const SDL_Event& e);

// Takes the pending events (SDL's video must be running). With waitMs > 0 it first
// waits up to that long for one to come. A held key's repeats are left out: each key
// acts once per press. While another window's text edit has the keyboard
// (KeyboardTaken), keys other than F4 are left out.
std::vector<Event> Poll(uint32_t waitMs);

}  // namespace winev
