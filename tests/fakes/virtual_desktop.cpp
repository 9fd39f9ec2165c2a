/*
 * Asks an X display, over a short connection of its own, whether its root window names a window
 * manager's check window.
 */
#include "fakes/virtual_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace virtual_desktop {

bool ManagerRuns(const std::string& display) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Success alone does not prove it: a missing property also returns Success, with type None and
  // no items.
  const bool named = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format,
                                        &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  XCloseDisplay(x);
  return named;
}

}  // namespace virtual_desktop
