/*
 * Drives SDL's virtual joysticks for tests. Each attached pad keeps an open joystick handle in a
 * list, and callers name it by its position there. Detaching empties the slot but keeps it, so the
 * other pads' numbers never shift. Values given to the setters reach the pads' state at the next
 * Update.
 */
#include "fakes/virtual_pads.h"

#include <SDL.h>

VirtualPads::VirtualPads() {
  // Pads count while no window of the test program has the keyboard (SDL leaves pad
  // presses out then, as for a game in the background).
  if (const char* old = SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS)) {
    // The text is copied because SetHint below may free SDL's own string. The pointer stays null
    // when there was no hint, which keeps "unset" apart from "empty".
    oldBackground_ = old;
    oldBackgroundHint_ = oldBackground_.c_str();
  }
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

VirtualPads::~VirtualPads() {
  // Pads go last to first, while the subsystem still runs. With two pads i takes 1, then 0; with
  // none the body never runs.
  for (size_t i = pads_.size(); i-- > 0;) Detach(static_cast<int>(i));
  if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, oldBackgroundHint_);
}

int VirtualPads::Listed() { return SDL_NumJoysticks(); }

bool VirtualPads::Attach(const std::string& name, int buttons, int axes, int hats) {
  if (!ready_) return false;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = static_cast<Uint16>(axes);
  desc.nbuttons = static_cast<Uint16>(buttons);
  desc.nhats = static_cast<Uint16>(hats);
  desc.name = name.c_str();
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return false;
  // SDL's index can change as devices come and go, so the pad keeps the opened handle instead.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  if (!joystick) {
    // Takes the new pad out again, or it would stay listed with no slot here to detach it by.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  pads_.push_back(Pad{joystick, buttons, axes, hats});
  return true;
}

VirtualPads::Pad* VirtualPads::At(int pad) {
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (pad < 0 || static_cast<size_t>(pad) >= pads_.size() || !pads_[static_cast<size_t>(pad)].Joystick)
    return nullptr;
  return &pads_[static_cast<size_t>(pad)];
}

bool VirtualPads::SetButton(int pad, int button, bool down) {
  Pad* p = At(pad);
  return p && SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(p->Joystick), button, down ? 1 : 0) == 0;
}

bool VirtualPads::SetAxis(int pad, int axis, int16_t value) {
  Pad* p = At(pad);
  return p && SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(p->Joystick), axis, value) == 0;
}

bool VirtualPads::SetHat(int pad, int hat, uint8_t position) {
  Pad* p = At(pad);
  return p && SDL_JoystickSetVirtualHat(static_cast<SDL_Joystick*>(p->Joystick), hat, position) == 0;
}

void VirtualPads::Release(int pad) {
  Pad* p = At(pad);
  if (!p) return;
  for (int b = 0; b < p->Buttons; ++b) SetButton(pad, b, false);
  for (int a = 0; a < p->Axes; ++a) SetAxis(pad, a, 0);
  for (int h = 0; h < p->Hats; ++h) SetHat(pad, h, vhat::Centred);
}

void VirtualPads::Detach(int pad) {
  Pad* p = At(pad);
  if (!p) return;
  auto* joystick = static_cast<SDL_Joystick*>(p->Joystick);
  // Detaching needs the current device index, so it is searched for by instance ID, read while the
  // handle is still open.
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  SDL_JoystickClose(joystick);
  // At now gives null for this slot, so a second Detach, such as the destructor's, does nothing.
  p->Joystick = nullptr;
}

void VirtualPads::Update() { SDL_JoystickUpdate(); }

bool VirtualPads::EventsQueued() { return SDL_JoystickEventState(SDL_QUERY) == SDL_ENABLE; }
