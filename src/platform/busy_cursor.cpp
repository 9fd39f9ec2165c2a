#include "platform/busy_cursor.h"

#include <SDL.h>

namespace gui {
namespace {

bool g_busy = false;
SDL_Cursor* g_wait = nullptr;  // while shown, where the driver has pointers

}  // namespace

void ShowBusyCursor(bool busy) {
  if (busy == g_busy) return;
  g_busy = busy;
  if (busy) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    g_wait = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    if (g_wait != nullptr) SDL_SetCursor(g_wait);
    return;
  }
  if (g_wait == nullptr) return;
  // SDL frees its pointers when its video ends: nothing is left to give back then.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(g_wait);
  }
  g_wait = nullptr;
}

bool BusyCursorShown() { return g_busy; }

}  // namespace gui
