/*
 * Turns SDL events into the few that the game window acts on: key presses, quit and redraw. One
 * reader, shared by the functions here, holds the window filter; SetGameWindow narrows it from
 * every window to one. In normal running Poll drains the reader, while under a modal dialog
 * AnswerRedraws takes just the redraw requests and runs the stored callback.
 */
#include "platform/window_events.h"

#include <SDL.h>

#include "platform/event_router.h"
#include "platform/input_devices.h"

namespace winev {
namespace {

Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    default: return Key::Other;
  }
}

evroute::EventReader& Reader() {
  // Built on first use and kept for the whole run, so the window filter lasts between calls.
  static evroute::EventReader reader(evroute::kAnyWindow, true);
  return reader;
}

std::function<void()>& RedrawUnderDialogs() {
  static std::function<void()> redraw;
  return redraw;
}

void Add(std::vector<Event>& out, const SDL_Event& e) {
  if (e.type == SDL_QUIT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
    out.push_back({Event::Type::Quit, Key::Other, false});
  } else if (AsksRedraw(e)) {
    out.push_back({Event::Type::Redraw, Key::Other, false});
  } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
    Key key = KeyOf(e.key.keysym.sym);
    // Unlisted keys produce no event. F4 still gets through while a text edit has the keyboard.
    if (key == Key::Other || (KeyboardTaken() && key != Key::F4)) return;
    out.push_back({Event::Type::KeyDown, key, (e.key.keysym.mod & KMOD_SHIFT) != 0});
  }
}

}  // namespace

bool AsksRedraw(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // follows every resize, whoever made it
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MOVED:
      return true;
    default:
      return false;
  }
}

void SetGameWindow(void* sdlWindow) {
  uint32_t id = evroute::WindowIdOf(sdlWindow);
  // An id of 0, meaning no window, puts the reader back to reading every window.
  Reader().SetWindow(id != 0 ? id : evroute::kAnyWindow);
}

void SetRedrawUnderDialogs(std::function<void()> redraw) { RedrawUnderDialogs() = std::move(redraw); }

void AnswerRedraws() {
  // Before the game window is known its reader takes every window's events.
  if (!RedrawUnderDialogs() || Reader().Window() == evroute::kAnyWindow) return;
  // The callback runs at most once per call, however many requests were waiting.
  if (Reader().TakeOut(AsksRedraw)) RedrawUnderDialogs()();
}

std::vector<Event> Poll(uint32_t waitMs) {
  std::vector<Event> out;
  SDL_Event e;
  // Only the first event is waited for; the loop below then takes whatever else is pending without
  // waiting. The result may be empty even after an event came, since Add drops those the game has
  // no use for.
  if (waitMs > 0 && Reader().Wait(e, waitMs)) Add(out, e);
  while (Reader().Next(e)) Add(out, e);
  return out;
}

}  // namespace winev
