// The game's input devices on a real machine: SDL2's keyboard state, read through the
// game's key numbers, and the pads opened by the joystick module; and SDL's text input,
// on only while a text field has the keyboard (text_input.h).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/input_devices.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/text_input.h"

namespace {

class SdlInputDevices final : public IInputDevices {
 public:
  explicit SdlInputDevices(int32_t (*keyFromScancode)(int)) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
      const int32_t key = keyFromScancode ? keyFromScancode(s) : 0;
      if (key > 0 && key < static_cast<int32_t>(scancodes_.size()))
        scancodes_[static_cast<size_t>(key)].push_back(s);
    }
  }

  bool KeyDown(int32_t key) const override {
    if (key <= 0 || key >= static_cast<int32_t>(scancodes_.size())) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return false;
    for (int s : scancodes_[static_cast<size_t>(key)])
      if (s < count && state[s]) return true;
    return false;
  }

  PadState Pad(int index) const override { return joystick::Read(index); }

 private:
  std::array<std::vector<int>, 256> scancodes_;  // by key number
};

}  // namespace

std::unique_ptr<IInputDevices> CreateSdlInputDevices(int32_t (*keyFromScancode)(int scancode)) {
  return std::make_unique<SdlInputDevices>(keyFromScancode);
}

namespace textin {
namespace {

// A window whose form has a text field active (few: one per form at most): where its
// caret is, and what the input method is composing for it.
struct TField {
  SDL_Window* Window = nullptr;
  bool CaretKnown = false;
  SDL_Rect Caret{};
  TComposition Composing;
};
std::vector<TField>& Fields() {
  static std::vector<TField> fields;
  return fields;
}
TField* FieldOf(SDL_Window* window) {
  for (TField& f : Fields())
    if (f.Window == window) return &f;
  return nullptr;
}

// The caret SDL was given last, for tests on other threads.
std::mutex& PlacedLock() {
  static std::mutex lock;
  return lock;
}
TPlacedCaret& Placed() {
  static TPlacedCaret placed;
  return placed;
}

// The input method places its candidates beside the caret of the window with the
// keyboard (SDL turns the window's coordinates into the screen's).
void PlaceCaret(const TField& f) {
  if (!f.CaretKnown) return;
  SDL_Rect r = f.Caret;
  SDL_SetTextInputRect(&r);
  std::lock_guard lock(PlacedLock());
  Placed() = TPlacedCaret{f.Window, r.x, r.y, r.w, r.h};
}

// While text input is off the keys bring no text, and what each types is looked up in
// the keyboard layout: on X11 from the key's own X event, which SDL passes on (as an
// SDL_SYSWMEVENT before the key's SDL_KEYDOWN) only while asked to.
void FollowKeysOfLayout(bool textInput) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wanted = !textInput && driver != nullptr && SDL_strcmp(driver, "x11") == 0;
  if ((SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) == SDL_ENABLE) != wanted)
    SDL_EventState(SDL_SYSWMEVENT, wanted ? SDL_ENABLE : SDL_DISABLE);
}

// On only while the window with the keyboard (`focus`) has an active field. Text input
// going off drops what was being composed (the input method is reset, and tells
// nothing of it).
void Apply(SDL_Window* focus) {
  const TField* field = focus != nullptr ? FieldOf(focus) : nullptr;
  const bool wanted = field != nullptr;
  FollowKeysOfLayout(wanted);
  if (wanted) PlaceCaret(*field);
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
    for (TField& f : Fields()) f.Composing = TComposition{};
  }
}

// A key that went down while text input was off, as SDL queued it, and what its
// layout types for it, where its X event told.
struct TKeyId {
  Uint32 Window, Timestamp;
  SDL_Scancode Scancode;
  Uint8 Repeat;
  bool operator==(const TKeyId&) const = default;
};
struct TKeyWithoutText {
  TKeyId Key;
  bool LayoutTold = false;
  char32_t Typed = 0;
};
// The keys are told before their windows' readers get to them, most within a frame;
// the game window's are never asked for and go as the list fills.
constexpr size_t kKeysKept = 64;

TKeyId KeyOf(const SDL_KeyboardEvent& key) {
  return TKeyId{key.windowID, key.timestamp, key.keysym.scancode, key.repeat};
}

std::mutex& KeysLock() {
  static std::mutex lock;
  return lock;
}
std::deque<TKeyWithoutText>& KeysWithoutText() {
  static std::deque<TKeyWithoutText> keys;
  return keys;
}
// The last X event, when it was the press of a key: SDL sends the key's SDL_KEYDOWN
// right after it, while it handles the same X event; the next X event forgets it. A key
// the X input method takes (a dead key, and the key after it) comes with none, and a
// key it hands back comes after its own SDL_KEYDOWN: the press is taken only for an
// SDL_KEYDOWN that names the same key (keyboard::IsSdlKeyOf).
struct TLastXKey {
  bool Told = false;
  keyboard::TX11KeyPress Press;
};
TLastXKey g_lastXKey;  // under KeysLock

// Called by SDL as each event comes, before it is queued: a window that takes the
// keyboard decides at once, before the keys that follow it are read; a key notes
// whether text input was off as it came (SDL then sends no text for it), and what its
// layout types for it.
int OnEvent(void*, SDL_Event* e) {
  if (e->type == SDL_SYSWMEVENT) {
    TLastXKey x;
    x.Told = keyboard::LookUpX11KeyPress(e->syswm.msg, x.Press);
    std::lock_guard lock(KeysLock());
    g_lastXKey = x;
    return 1;
  }
  if (e->type == SDL_KEYDOWN) {
    std::lock_guard lock(KeysLock());
    const TLastXKey x = g_lastXKey;
    g_lastXKey = TLastXKey{};
    if (SDL_IsTextInputActive() == SDL_FALSE) {
      const bool told = x.Told && keyboard::IsSdlKeyOf(e->key.keysym.sym, x.Press.Base);
      auto& keys = KeysWithoutText();
      if (keys.size() >= kKeysKept) keys.pop_front();
      keys.push_back(TKeyWithoutText{KeyOf(e->key), told, x.Press.Typed});
    }
  }
  if (e->type != SDL_WINDOWEVENT) return 1;
  if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    Apply(SDL_GetWindowFromID(e->window.windowID));
  } else if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    Apply(focus != nullptr && SDL_GetWindowID(focus) == e->window.windowID ? nullptr : focus);
  }
  return 1;
}

}  // namespace

void Follow() {
  // Text longer than an editing event holds comes whole, in one event (TakeEditing).
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // SDL forgets its watches when its events stop with the video; a second one is never
  // added.
  SDL_DelEventWatch(OnEvent, nullptr);
  SDL_AddEventWatch(OnEvent, nullptr);
  Apply(SDL_GetKeyboardFocus());
}

void SetFieldActive(void* sdlWindow, bool active) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  auto& fields = Fields();
  TField* at = FieldOf(window);
  if (active && at == nullptr) {
    fields.emplace_back();
    fields.back().Window = window;
  }
  if (!active && at != nullptr) {
    fields.erase(fields.begin() + (at - fields.data()));
    std::lock_guard lock(PlacedLock());
    if (Placed().Window == window) Placed() = TPlacedCaret{};
  }
  Apply(SDL_GetKeyboardFocus());
}

void SetCaret(void* sdlWindow, int x, int y, int w, int h) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  TField* f = FieldOf(window);
  if (f == nullptr) return;
  const SDL_Rect r{x, y, w, h};
  if (f->CaretKnown && SDL_RectEquals(&f->Caret, &r)) return;
  f->CaretKnown = true;
  f->Caret = r;
  if (SDL_GetKeyboardFocus() == window && SDL_IsTextInputActive() == SDL_TRUE) PlaceCaret(*f);
}

TPlacedCaret PlacedCaret() {
  std::lock_guard lock(PlacedLock());
  return Placed();
}

void TakeEditing(SDL_Event& e) {
  if (e.type != SDL_TEXTEDITING && e.type != SDL_TEXTEDITING_EXT) return;
  const bool lent = e.type == SDL_TEXTEDITING_EXT;
  const char* text = lent ? e.editExt.text : e.edit.text;
  const Uint32 windowId = lent ? e.editExt.windowID : e.edit.windowID;
  TField* f = FieldOf(SDL_GetWindowFromID(windowId));
  if (f != nullptr) {
    f->Composing.Text = text != nullptr ? text : "";
    // The caret, in characters from the start (SDL tells it in `start`), and the
    // clause being converted from there (in `length`): ibus tells the caret and a
    // length of -1 while composing, and only the clause, its start and length, while
    // converting.
    const int chars = static_cast<int>(SDL_utf8strlen(f->Composing.Text.c_str()));
    f->Composing.Caret = std::clamp(static_cast<int>(lent ? e.editExt.start : e.edit.start), 0, chars);
    f->Composing.Clause =
        std::clamp(static_cast<int>(lent ? e.editExt.length : e.edit.length), 0, chars - f->Composing.Caret);
  }
  if (!lent) return;
  // The readers get a plain one, its text cut to what it holds on a character's edge.
  SDL_Event plain{};
  plain.edit.type = SDL_TEXTEDITING;
  plain.edit.timestamp = e.editExt.timestamp;
  plain.edit.windowID = windowId;
  plain.edit.start = e.editExt.start;
  plain.edit.length = e.editExt.length;
  SDL_utf8strlcpy(plain.edit.text, text != nullptr ? text : "", sizeof plain.edit.text);
  SDL_free(e.editExt.text);
  e = plain;
}

TComposition Composition(void* sdlWindow) {
  const TField* f = FieldOf(static_cast<SDL_Window*>(sdlWindow));
  return f != nullptr ? f->Composing : TComposition{};
}

bool On() { return SDL_IsTextInputActive() == SDL_TRUE; }

char32_t TypedWithoutText(const SDL_Event& keyDown) {
  if (keyDown.type != SDL_KEYDOWN) return 0;
  TKeyWithoutText key;
  {
    std::lock_guard lock(KeysLock());
    auto& keys = KeysWithoutText();
    const TKeyId id = KeyOf(keyDown.key);
    const auto at = std::find_if(keys.begin(), keys.end(), [&](const TKeyWithoutText& k) { return k.Key == id; });
    if (at == keys.end()) return 0;
    key = *at;
    keys.erase(at);
  }
  if (key.LayoutTold) return key.Typed;
  return keyboard::TypedChar(keyDown.key.keysym.sym, keyDown.key.keysym.mod);
}

}  // namespace textin
