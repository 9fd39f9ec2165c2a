// The dialog windows' keyboard and text input: the form's and its boxes' key scopes
// and focus stops, the window's events taken into its frames, the keyboard handed to
// the window in front, and SDL's text input (the desktop's input method) on while one
// of the form's text fields has the keyboard.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "platform/imgui_window_parts.h"
#include "platform/keyboard.h"
#include "platform/text_input.h"
#include "platform/window_events.h"
#include "platform/window_manager.h"

namespace gui {
namespace detail {

FrameKeys g_keys;
bool g_keyboardAway = false;

char32_t NextChar(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t v = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    v = (v << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return v;
}

namespace {

unsigned ReleaseKeyBit(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_ESCAPE: return kKeyEsc;
    case SDLK_SPACE: return kKeySpace;
    default: return 0;
  }
}

// Keys ImGui never sees in a window with desktop keys: the form answers them.
bool FormOwnKey(SDL_Keycode key) {
  return key == SDLK_TAB || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE;
}

constexpr ImGuiID kFormScope = 0;

// Moves the focus by `step` stops round `stops` (from none: to the first or the last).
void MoveFocus(KeyScope& s, const std::vector<KeyScope::Stop>& stops, int step) {
  const int n = static_cast<int>(stops.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (stops[i].Id == s.Focus) at = i;
  at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
  s.Focus = stops[at].Id;
  s.FocusOnButton = stops[at].Button;
  s.FreshFocus = true;
}

}  // namespace

void OpenScope(KeyScope& s, bool live) {
  s.Live = live;
  s.Released = 0;
  s.Tab = 0;
  s.Arrow = 0;
  s.Pressed = false;
  g_keys.Current = &s;
  if (!live) {
    s.Held = 0;
    return;
  }
  std::vector<KeyScope::Stop> before;
  before.swap(s.Stops);
  if (g_keys.Taken) return;  // another form or box of this frame took them
  g_keys.Taken = true;
  for (const TKeyStroke& k : *g_keys.Strokes) {
    if (unsigned bit = ReleaseKeyBit(k.Key)) {
      if (k.Down && !k.Repeat) {
        s.Held |= bit;
        if (bit == kKeySpace) s.SpaceOn = s.Focus;
      } else if (!k.Down && (s.Held & bit)) {
        s.Held &= ~bit;
        s.Released |= bit;
      }
    } else if (k.Down && k.Key == SDLK_TAB) {
      s.Tab = k.Shift ? -1 : 1;
      // The Tab's frame (it has one of its own) places the fields with the focus
      // where it goes: an edit that takes it has the caret before the next keys come.
      if (!before.empty()) {
        MoveFocus(s, before, s.Tab);
        s.Tab = 0;
      }
    } else if (k.Down && (k.Key == SDLK_UP || k.Key == SDLK_LEFT)) {
      s.Arrow = -1;
    } else if (k.Down && (k.Key == SDLK_DOWN || k.Key == SDLK_RIGHT)) {
      s.Arrow = 1;
    }
  }
}

// A Tab that came before the scope had stops (as it appeared) moves the focus for the
// next frame.
void CloseScope(KeyScope& s) {
  g_keys.Current = nullptr;
  if (!s.Live) return;
  if (s.Tab != 0 && !s.Stops.empty()) return MoveFocus(s, s.Stops, s.Tab);
  s.FocusOnButton = false;
  for (const KeyScope::Stop& stop : s.Stops)
    if (stop.Id == s.Focus) s.FocusOnButton = stop.Button;
}

KeyScope* LiveScope() {
  if (!g_keys.Strokes) return nullptr;
  if (!g_keys.FormOpened) {
    g_keys.FormOpened = true;
    OpenScope((*g_keys.Scopes)[kFormScope], g_keys.FormTakes);
  }
  return g_keys.Current && g_keys.Current->Live ? g_keys.Current : nullptr;
}

void CloseFormScope() {
  if (!g_keys.Strokes) return;
  LiveScope();
  KeyScope& form = (*g_keys.Scopes)[kFormScope];
  if (g_keys.Current == &form) CloseScope(form);
}

bool FocusStop(KeyScope* s, ImGuiID id, bool button) {
  if (!s) return false;
  s->Stops.push_back({id, button});
  if (s->Appearing) {
    s->Appearing = false;
    s->Focus = id;
  }
  return s->Focus == id;
}

void FocusByMouse(KeyScope* s, ImGuiID id) {
  if (s && ImGui::IsItemActive()) s->Focus = id;
}

void SdlDialogWindow::SetDesktopKeys(DesktopKeys keys) {
  desktopKeys_ = keys;
  strokes_.clear();
  scopes_.clear();
}

void SdlDialogWindow::Collect() {
  if (front_) HandKeyboardToFront();
  if (modal_) {
    winev::AnswerRedraws();
    for (SdlDialogWindow* other : OwnWindows())
      if (other != this) other->AnswerRedraws();
  }
  SDL_Event e;
  while (reader_->Next(e)) {
    if (!Relevant(e)) continue;
    if (tool_ && !front_) FocusOnlyWhenClicked(e);
    // Only the last place of the mouse counts; the moves between are let go.
    if (overlay_ && e.type == SDL_MOUSEMOTION && !held_.empty() && held_.back().type == SDL_MOUSEMOTION)
      held_.back() = e;
    else
      held_.push_back(e);
    formEventHeld_ = formEventHeld_ || ForForm(e);
  }
}

void SdlDialogWindow::TakeFrameEvents(TWindowEvents& events) {
  std::vector<SDL_Scancode> keysChanged;
  uint32_t buttonsChanged = 0;
  bool any = false;
  strokes_.clear();
  while (!held_.empty()) {
    const SDL_Event& e = held_.front();
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
      SDL_Scancode key = e.key.keysym.scancode;
      if (std::find(keysChanged.begin(), keysChanged.end(), key) != keysChanged.end()) break;
      if (e.type == SDL_KEYUP || e.key.repeat == 0) keysChanged.push_back(key);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      uint32_t bit = 1u << (e.button.button & 31);
      if (buttonsChanged & bit) break;
      buttonsChanged |= bit;
    } else if (e.type == SDL_MOUSEMOTION && buttonsChanged != 0) {
      break;
    }
    const bool tab = desktopKeys_ != DesktopKeys::Off && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_TAB;
    if (tab && any) break;
    const bool enter =
        e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER);
    Take(e, events);
    held_.pop_front();
    any = true;
    if (tab || enter) break;
  }
  if (held_.empty()) formEventHeld_ = false;
  if (any) settle_ = kSettleFrames;
  else if (settle_ > 0) --settle_;
}

bool SdlDialogWindow::ForForm(const SDL_Event& e) const {
  if (!overlay_) return true;
  auto over = [this](int32_t x, int32_t y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float left = Px(kOverlayMargin), top = Px(kOverlayMargin);
    return fx >= left && fy >= top && fx < left + Px(width_) && fy < top + Px(height_);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: return wantsKeys_;
    case SDL_MOUSEMOTION: return wantsMouse_ || over(e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    // A click off the form while one of its fields has the keyboard takes it away: the
    // form's frame comes at once, before the keys that follow the click.
    case SDL_MOUSEBUTTONUP: return wantsMouse_ || wantsKeys_ || over(e.button.x, e.button.y);
    case SDL_MOUSEWHEEL: return wantsMouse_;
    default: return true;
  }
}

void SdlDialogWindow::ForgetHiddenInput() {
  SDL_Event e;
  while (reader_->Next(e)) {
  }
  held_.clear();
  formEventHeld_ = false;
  mouse_ = MouseWhere::Unknown;
  for (bool& down : mouseDown_) down = false;
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui_);
  ImGui::GetIO().ClearInputKeys();
  ImGui::GetIO().ClearInputCharacters();
  ImGui::SetCurrentContext(prev);
}

bool SdlDialogWindow::AltShortcutText(std::string_view text) const {
  if (altKey_ == 0 || text.empty()) return false;
  size_t i = 0;
  char32_t c = NextChar(text, i);
  if (i != text.size()) return false;
  if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
  return static_cast<SDL_Keycode>(c) == altKey_;
}

void SdlDialogWindow::Take(const SDL_Event& e, TWindowEvents& events) {
  const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
  if (desktopKeys_ != DesktopKeys::Off && key) {
    strokes_.push_back(TKeyStroke{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                                  (e.key.keysym.mod & KMOD_SHIFT) != 0});
  }
  // The keys a form or box answers itself; with Boxes only, while a box is up.
  const bool ownKeys = desktopKeys_ == DesktopKeys::All || (desktopKeys_ == DesktopKeys::Boxes && boxUp_);
  const bool shortcut = e.type == SDL_TEXTINPUT && AltShortcutText(e.text.text);
  if (e.type == SDL_KEYDOWN) altKey_ = (e.key.keysym.mod & KMOD_ALT) ? e.key.keysym.sym : 0;
  if (e.type == SDL_TEXTINPUT) altKey_ = 0;
  if (shortcut) return;
  if (!(ownKeys && key && FormOwnKey(e.key.keysym.sym))) {
    SDL_Event copy = e;
    ImGui_ImplSDL2_ProcessEvent(&copy);
  }
  switch (e.type) {
    case SDL_QUIT:
      events.CloseRequested = true;
      events.QuitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboardAway_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) keyboardAway_ = false;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !overlay_) FollowSize();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.CloseRequested = true;
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouse_ = MouseWhere::Outside;
      if (e.window.event == SDL_WINDOWEVENT_ENTER) mouse_ = MouseWhere::Unknown;
      break;
    case SDL_TEXTINPUT: {
      std::string_view text(e.text.text);
      for (size_t i = 0; i < text.size();) events.Typed.push_back(NextChar(text, i));
      break;
    }
    case SDL_KEYDOWN:
      if ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z)
        events.AltLetters.push_back(static_cast<char>(e.key.keysym.sym));
      // With no text field active the key brought no text (nor went through the input
      // method): the form still sees the character its keyboard layout types.
      if (const char32_t typed = textin::TypedWithoutText(e)) events.Typed.push_back(typed);
      break;
    case SDL_KEYUP:
      events.KeyUps.push_back(keyboard::VirtualKeyFromSdlKeycode(e.key.keysym.sym));
      break;
    case SDL_MOUSEMOTION:
      mouse_ = MouseWhere::Known;
      mousePos_ = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      mouse_ = MouseWhere::Known;
      mousePos_ = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b >= 0) mouseDown_[b] = e.type == SDL_MOUSEBUTTONDOWN;
      break;
    }
    default:
      break;
  }
}

void SdlDialogWindow::OpenFrameKeys() {
  outerAway_ = g_keyboardAway;
  g_keyboardAway = keyboardAway_;
  outerKeys_ = g_keys;  // a box shown from a handler of another form's frame
  g_keys = FrameKeys{};
  g_keys.Composing = textin::Composition(window_);
  if (desktopKeys_ != DesktopKeys::Off) {
    g_keys.Strokes = &strokes_;
    g_keys.Scopes = &scopes_;
    g_keys.FormKeys = g_keys.FormTakes = desktopKeys_ == DesktopKeys::All;
  }
}

void SdlDialogWindow::CloseFrameKeys() {
  CloseFormScope();
  boxUp_ = g_keys.BoxUp;
  caretPlaced_ = g_keys.CaretPlaced;
  caret_ = g_keys.Caret;
  g_keys = outerKeys_;
  if (!overlay_) UpdateFront();
  g_keyboardAway = outerAway_;
}

void SdlDialogWindow::UpdateFront() {
  const bool front = !overlay_ && visible_ && (modal_ || boxUp_);
  if (front == front_) return;
  front_ = front;
  reader_->SetFront(front);
  handedFrom_ = nullptr;
  if (tool_) wm::LetManagerFocus(window_, front);
  if (front && !HasKeyboardFocus()) {
    wm::TakeKeyboard(window_);
    handedFrom_ = SDL_GetKeyboardFocus();
    handedAt_ = SDL_GetTicks();
  }
}

void SdlDialogWindow::FocusOnlyWhenClicked(const SDL_Event& e) {
  if (e.type == SDL_MOUSEBUTTONDOWN && !HasKeyboardFocus()) {
    wm::ClaimKeyboard(window_);
    keyboardAway_ = false;  // it comes: the field clicked keeps the caret meanwhile
  }
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) wm::LetManagerFocus(window_, false);
}

void SdlDialogWindow::HandKeyboardToFront() {
  SDL_Window* focus = SDL_GetKeyboardFocus();
  const bool touched = reader_->TakeDisabledTouch();
  if (focus == window_) {
    handedFrom_ = nullptr;
    return;
  }
  const uint32_t now = SDL_GetTicks();
  if (touched || (focus != nullptr && (focus != handedFrom_ || now - handedAt_ >= kHandAgainMs))) {
    wm::TakeKeyboard(window_);
    handedFrom_ = focus;
    handedAt_ = now;
  }
}

void SdlDialogWindow::FollowFields() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  SetFieldActive(visible_ && g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId);
  if (fieldActive_ && caretPlaced_) textin::SetCaret(window_, caret_.X, caret_.Y, caret_.W, caret_.H);
}

void SdlDialogWindow::SetFieldActive(bool active) {
  if (active == fieldActive_ || window_ == nullptr) return;
  fieldActive_ = active;
  textin::SetFieldActive(window_, active);
}

}  // namespace detail

void FormTakesKeys(bool takes) {
  using detail::g_keys;
  g_keys.FormTakes = takes && g_keys.FormKeys;
}

bool ShiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

}  // namespace gui
