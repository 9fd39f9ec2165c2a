#include "platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wm {
namespace {

// The X11 connection and window of an SDL window; false on another window system.
bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  if (window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display != nullptr && xwindow != 0;
}

}  // namespace

void MakeModalFor(void* dialog, void* owner) {
  auto* d = static_cast<SDL_Window*>(dialog);
  auto* o = static_cast<SDL_Window*>(owner);
  if (d == nullptr || o == nullptr || d == o) return;
  // WM_TRANSIENT_FOR: above its owner.
  SDL_SetWindowModalFor(d, o);
  // _NET_WM_STATE_MODAL: the owner's clicks bring the dialog the keyboard. A window
  // not shown yet states it in its own property; the window manager reads it as the
  // window appears.
  Display* display = nullptr;
  Window window = 0;
  if (!X11Window(d, display, window)) return;
  Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeAppend, reinterpret_cast<unsigned char*>(&modal), 1);
  XFlush(display);
}

void ShowWithoutFocus(void* window) {
  auto* w = static_cast<SDL_Window*>(window);
  if (w == nullptr) return;
  Display* display = nullptr;
  Window xwindow = 0;
  if (X11Window(w, display, xwindow)) {
    // A user time of 0 as the window appears: the window manager gives it no focus.
    // SDL writes the time of the player's last key or click in it again meanwhile, so
    // each showing states it anew.
    long zero = 0;
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&zero), 1);
    XFlush(display);
  }
  SDL_ShowWindow(w);
}

}  // namespace wm
