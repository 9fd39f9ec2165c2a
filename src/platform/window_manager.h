// What the game asks of the desktop's window manager for its windows, where the window
// system lets a program ask (X11, through the window's properties and the requests the
// window managers read): which window stays above which, and which window has the
// keyboard. Elsewhere (Wayland, the drivers that show nothing) the windows open as the
// window system opens them.
#pragma once

#include <cstdint>

namespace wm {

// `dialog` (an SDL_Window*, not shown yet) is a modal dialog of `owner` (an SDL_Window*):
// the window manager keeps it above its owner, a full-screen one too, and a click on
// the owner gives the dialog the keyboard where the manager does that for modal dialogs
// (the game hands it over itself where it does not: TakeKeyboard).
void MakeModalFor(void* dialog, void* owner);

// Shows `window` (an SDL_Window*, hidden) without taking the keyboard from the window
// that has it; a click on it gives it the keyboard as usual.
void ShowWithoutFocus(void* window);

// Raises `window` (an SDL_Window*, shown) and gives it the keyboard: the program's own
// request to the window manager, as a program makes it for a box it has just put up
// or for a dialog whose owner the player went to.
void TakeKeyboard(void* window);

}  // namespace wm

namespace wm {

// `tool` (an SDL_Window*, not shown yet, opened as a utility window off the taskbar) is
// a small tool window of `owner` (an SDL_Window*): the window manager keeps it above
// its owner and lets it go with it.
void MakeToolWindowOf(void* tool, void* owner);

// States that `window` (an SDL_Window*, hidden) has no taskbar button and no place on
// the pager (nor in Alt+Tab), as it is about to be shown. Some window managers
// (openbox, icewm) drop a window's state once it is hidden, so each showing states it
// anew.
void StayOffTaskbar(void* window);

// The frame the window manager draws round a window, in pixels on each side.
struct TFrame {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};
// The frame round `window` (an SDL_Window*). Of a window not shown yet the window
// manager is asked, and the answer awaited up to `waitMs`. False when it tells none.
bool FrameOf(void* window, TFrame& frame, uint32_t waitMs);

// Whether the window manager may give `window` (an SDL_Window*) the keyboard of its own
// accord: as the desktop moves (a workspace switch, a restore, another window closing,
// Alt+Tab) or as it is clicked. Without, it takes the keyboard only when the program
// gives it (TakeKeyboard, ClaimKeyboard): a tool window that has it only when the
// player clicks into it. Each manager reads the change as it is made.
void LetManagerFocus(void* window, bool let);

// Gives `window` (an SDL_Window*, shown) the keyboard, as the program's own doing (the
// player clicked into it), for a window the manager does not focus of its own accord
// (LetManagerFocus): the manager may focus it again, until the program says otherwise
// (as the window loses the keyboard).
void ClaimKeyboard(void* window);

// States that `window` (an SDL_Window*) cannot change its size, or that it can again
// (a full-screen one): fixed, its frame offers no maximise button and no resizing,
// only moving, minimising and closing.
void KeepFixedSize(void* window, bool fixed);

// Puts `window` (an SDL_Window*, shown or not) with its frame's top-left corner at
// (x, y) of the desktop and its inside `w` × `h`, as a program asks for its window's
// place (the window manager may still keep it where its own rules say).
void PlaceFrame(void* window, int x, int y, int w, int h);

}  // namespace wm
