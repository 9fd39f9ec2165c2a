// What the game asks of the desktop's window manager for its windows, where the window
// system lets a program ask (X11, through the window's properties the window managers
// read): which window stays above which, and which window may take the keyboard as it
// appears. Elsewhere (Wayland, the drivers that show nothing) the windows open as the
// window system opens them.
#pragma once

namespace wm {

// `dialog` (an SDL_Window*, not shown yet) is a modal dialog of `owner` (an SDL_Window*):
// the window manager keeps it above its owner, and a click on the owner gives the
// dialog the keyboard, as a desktop's own modal dialogs have it.
void MakeModalFor(void* dialog, void* owner);

// Shows `window` (an SDL_Window*, hidden) without taking the keyboard from the window
// that has it; a click on it gives it the keyboard as usual.
void ShowWithoutFocus(void* window);

}  // namespace wm
