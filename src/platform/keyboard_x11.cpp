// What a key of the X server types: its keysym looked up in the keyboard layout with
// the key event's modifiers and group, as the layout has it and with no input method
// in between. Kept apart from keyboard.cpp: Xlib's names are macros.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <initializer_list>

#include "platform/keyboard.h"

namespace keyboard {
namespace {

// The modifier bits of the X state held by keys with these keysyms (none where the
// layout has no such key: AltGr often takes the right Alt key's place).
unsigned ModifiersOf(Display* display, std::initializer_list<KeySym> keysyms) {
  unsigned mask = 0;
  for (KeySym k : keysyms) mask |= XkbKeysymToModifiers(display, k);
  return mask;
}

// The keysym of a key in the layout with the modifiers and group of `state`; NoSymbol
// for none.
KeySym KeysymOf(Display* display, unsigned keycode, unsigned state) {
  unsigned consumed = 0;
  KeySym keysym = NoSymbol;
  if (!XkbLookupKeySym(display, static_cast<KeyCode>(keycode), state, &consumed, &keysym)) return NoSymbol;
  return keysym;
}

}  // namespace

bool LookUpX11KeyPress(const void* sdlSysWmMsg, TX11KeyPress& key) {
  const auto* msg = static_cast<const SDL_SysWMmsg*>(sdlSysWmMsg);
  if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& e = msg->msg.x11.event;
  if (e.type != KeyPress) return false;
  const XKeyEvent& press = e.xkey;
  // A key press the input method made up (for a composed character) has no key.
  if (press.display == nullptr || press.keycode == 0) return false;
  // Ctrl, Alt and the logo key make a command of the key; AltGr (ISO_Level3_Shift or
  // Mode_switch) only picks its level or group, which the keysym has already. Which
  // modifiers Alt and the logo key hold is looked up (a walk over the whole layout)
  // only when a modifier other than Ctrl is held: a key pressed alone, as a battle's
  // keys are, needs none.
  const unsigned heldBeyondCtrl = press.state & 0xFFu & ~static_cast<unsigned>(ControlMask);
  const unsigned command =
      ControlMask |
      (heldBeyondCtrl != 0
           ? ModifiersOf(press.display, {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R, XK_Super_L, XK_Super_R})
           : 0u);
  key.Typed = TypedCharOfKeysym(static_cast<uint32_t>(KeysymOf(press.display, press.keycode, press.state)),
                                (press.state & command) != 0);
  const unsigned firstLevel = XkbBuildCoreState(0, XkbGroupForCoreState(press.state));
  key.Base = TypedCharOfKeysym(static_cast<uint32_t>(KeysymOf(press.display, press.keycode, firstLevel)), false);
  return true;
}

}  // namespace keyboard
