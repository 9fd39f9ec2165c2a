#include "platform/x_errors.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace xerrors {
namespace {

// Once for each error of each request (the error code, the request's major and minor
// codes). Called by Xlib on the thread whose call read the error, its display locked:
// nothing here makes a request.
int OnError(Display* display, XErrorEvent* e) {
  char error[128] = "";
  XGetErrorText(display, e->error_code, error, sizeof error);
  char major[16];
  std::snprintf(major, sizeof major, "%u", static_cast<unsigned>(e->request_code));
  char request[128] = "";
  XGetErrorDatabaseText(display, "XRequest", major, "", request, sizeof request);
  char key[48];
  std::snprintf(key, sizeof key, "x-error %u %u %u", static_cast<unsigned>(e->error_code),
                static_cast<unsigned>(e->request_code), static_cast<unsigned>(e->minor_code));
  char text[400];
  std::snprintf(text, sizeof text,
                "X error: %s, request %s (%u.%u) on resource 0x%lx; the game goes on (said once for this "
                "error of this request)",
                error, request[0] != '\0' ? request : "of an extension", static_cast<unsigned>(e->request_code),
                static_cast<unsigned>(e->minor_code), static_cast<unsigned long>(e->resourceid));
  logging::Once(key, text);
  return 0;
}

}  // namespace

void Tolerate() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  XSetErrorHandler(OnError);
}

}  // namespace xerrors
