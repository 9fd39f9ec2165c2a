#include "platform/imgui_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_internal.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/busy_cursor.h"
#include "platform/event_router.h"
#include "platform/keyboard.h"
#include "platform/text_input.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "platform/window_manager.h"

namespace gui {
namespace {

constexpr float kFontPixels = 12.0f;  // 9 points at 96 dpi
constexpr int kOverlayMargin = 8;     // an overlay's distance from the window's corner
// Frames drawn after the last input or change, for the form to settle: hover and
// release states, a list scrolled to its end.
constexpr int kSettleFrames = 2;

float g_scale = 1.0f;

ImVec2 At(int x, int y) { return ImVec2(x * g_scale, y * g_scale); }
float Px(int v) { return v * g_scale; }

// One character of UTF-8 text; advances `i`. A broken sequence gives U+FFFD.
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

// A Japanese font through fontconfig: the first of the wanted families that has kanji.
// A configuration of its own, freed afterwards (the global one lives until exit).
std::string FindJapaneseFont() {
  FcConfig* fc = FcInitLoadConfigAndFonts();
  if (!fc) return {};
  std::string found;
  for (const char* name : {"VL PGothic:lang=ja", "VL Gothic:lang=ja", "sans-serif:lang=ja"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) continue;
    FcConfigSubstitute(fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(fc, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x8D77) && FcCharSetHasChar(chars, 0x30AD)) {  // 起, キ
      found = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
    if (!found.empty()) break;
  }
  FcConfigDestroy(fc);
  return found;
}

// Forms are drawn twice or three times as large on very high desktops.
void ScaleForDesktop() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h >= 2000) g_scale = static_cast<float>(mode.h / 1000);
  else g_scale = 1.0f;
}

void ApplyFormStyle() {
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowPadding = ImVec2(0, 0);
  style.WindowRounding = 0;
  style.WindowBorderSize = 0;
  style.FramePadding = ImVec2(3, 2);
  style.FrameRounding = 0;
  style.FrameBorderSize = 1;
  style.ItemSpacing = ImVec2(4, 3);
  style.ItemInnerSpacing = ImVec2(4, 2);
  style.ChildBorderSize = 1;
  ImVec4* c = style.Colors;
  c[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.94f, 1);
  c[ImGuiCol_ChildBg] = ImVec4(1, 1, 1, 1);
  c[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
  c[ImGuiCol_TextDisabled] = ImVec4(0.55f, 0.55f, 0.55f, 1);
  c[ImGuiCol_Border] = ImVec4(0.48f, 0.48f, 0.48f, 1);
  c[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
  c[ImGuiCol_Button] = ImVec4(0.88f, 0.88f, 0.88f, 1);
  c[ImGuiCol_ButtonHovered] = ImVec4(0.80f, 0.88f, 0.97f, 1);
  c[ImGuiCol_ButtonActive] = ImVec4(0.70f, 0.82f, 0.95f, 1);
  c[ImGuiCol_CheckMark] = ImVec4(0, 0, 0, 1);
  c[ImGuiCol_Header] = ImVec4(0.0f, 0.47f, 0.84f, 1);
  c[ImGuiCol_HeaderHovered] = ImVec4(0.80f, 0.88f, 0.97f, 1);
  c[ImGuiCol_PopupBg] = ImVec4(0.98f, 0.98f, 0.98f, 1);
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);  // a box does not darken the form
  style.PopupRounding = 0;
  style.PopupBorderSize = 1;
  style.ScaleAllSizes(g_scale);
}

// A key that a window with desktop keys answers itself, as it came.
struct TKeyStroke {
  SDL_Keycode Key = 0;
  bool Down = false;
  bool Repeat = false;
  bool Shift = false;
};

// The keys a form or box answers on release: bits of KeyScope::Held and Released.
constexpr unsigned kKeyEnter = 1, kKeyEsc = 2, kKeySpace = 4;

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

// The keyboard of a form or of a box over it, kept from frame to frame.
struct KeyScope {
  struct Stop {
    ImGuiID Id = 0;
    bool Button = false;
  };
  ImGuiID Focus = 0;          // the field or button with the focus (0: none yet)
  bool FocusOnButton = false;  // the focus was on a button placed at the last frame
  bool Appearing = true;      // the first stop placed takes the focus
  bool FreshFocus = true;     // it came by Tab or as the scope appeared, not yet taken
  unsigned Held = 0;          // keys that went down here and are not up yet
  ImGuiID SpaceOn = 0;        // the stop that had the focus as Space went down
  // This frame's.
  bool Live = false;  // takes the keys this frame
  unsigned Released = 0;
  int Tab = 0;    // +1 Tab, -1 Shift+Tab
  int Arrow = 0;  // -1 up or left, +1 down or right
  bool Pressed = false;  // a key pressed one of its buttons
  std::vector<Stop> Stops;  // in the order placed (kept from the last frame that took keys)
};

// The frame's keyboard: the window's strokes and scopes while its frame is drawn.
struct FrameKeys {
  const std::vector<TKeyStroke>* Strokes = nullptr;  // null: no desktop keys
  std::unordered_map<ImGuiID, KeyScope>* Scopes = nullptr;
  bool Taken = false;        // a scope took this frame's strokes
  bool FormKeys = true;      // the form answers them at all (not Boxes only)
  bool FormTakes = true;     // the form takes them (no box over it)
  bool FormOpened = false;   // the form's scope was opened this frame
  bool BoxUp = false;        // a box was placed this frame
  bool EditFocused = false;  // a read-only edit that takes typed keys has the focus
  KeyScope* Current = nullptr;  // the scope whose widgets are being placed
};
FrameKeys g_keys;

// The window whose frame is drawn lost the keyboard to another window (and has not got
// it back): none of its fields has the caret, since its typing goes elsewhere.
bool g_keyboardAway = false;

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

// The scope the next widget goes into, when it takes the keys: the form's is opened
// with the form's first widget.
KeyScope* LiveScope() {
  if (!g_keys.Strokes) return nullptr;
  if (!g_keys.FormOpened) {
    g_keys.FormOpened = true;
    OpenScope((*g_keys.Scopes)[kFormScope], g_keys.FormTakes);
  }
  return g_keys.Current && g_keys.Current->Live ? g_keys.Current : nullptr;
}

// The form's scope ends before the first box (and with the frame).
void CloseFormScope() {
  if (!g_keys.Strokes) return;
  LiveScope();
  KeyScope& form = (*g_keys.Scopes)[kFormScope];
  if (g_keys.Current == &form) CloseScope(form);
}

// A field or button placed in a scope that takes the keys: whether it has the focus.
bool FocusStop(KeyScope* s, ImGuiID id, bool button) {
  if (!s) return false;
  s->Stops.push_back({id, button});
  if (s->Appearing) {
    s->Appearing = false;
    s->Focus = id;
  }
  return s->Focus == id;
}

// The widget just placed took the focus by the mouse (a click on it).
void FocusByMouse(KeyScope* s, ImGuiID id) {
  if (s && ImGui::IsItemActive()) s->Focus = id;
}

// The focus ring within the rectangle.
void FocusRing(ImVec2 min, ImVec2 max, float inset) {
  ImGui::GetWindowDrawList()->AddRect(ImVec2(min.x + inset, min.y + inset), ImVec2(max.x - inset, max.y - inset),
                                      IM_COL32(0, 84, 153, 255), 0, 0, g_scale);
}
// Within the widget just placed.
void FocusRing() { FocusRing(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), Px(2)); }

class SdlDialogWindow;

// The program's windows of its own (not the panels drawn over the game window).
std::vector<SdlDialogWindow*>& OwnWindows() {
  static std::vector<SdlDialogWindow*> windows;
  return windows;
}

class SdlDialogWindow final : public DialogWindow {
 public:
  ~SdlDialogWindow() override {
    auto& own = OwnWindows();
    own.erase(std::remove(own.begin(), own.end(), this), own.end());
    SetFieldActive(false);
    if (overlay_) {
      // Drawn in the other window's context, which is current and stays so.
      SetVisible(false);
      if (imgui_) {
        ImGuiContext* prev = ImGui::GetCurrentContext();
        ImGui::SetCurrentContext(imgui_);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui_);
        if (prev != imgui_) ImGui::SetCurrentContext(prev);
      }
      return;
    }
    // The game window's context stays current once this window is gone.
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    ImGuiContext* prevImgui = ImGui::GetCurrentContext();
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    if (pictureFbo_) glDeleteFramebuffers(1, &pictureFbo_);
    if (picture_) glDeleteTextures(1, &picture_);
    if (imgui_) {
      ImGui::SetCurrentContext(imgui_);
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(imgui_);
      ImGui::SetCurrentContext(prevImgui != imgui_ ? prevImgui : nullptr);
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (prevContext && prevContext != context_) SDL_GL_MakeCurrent(prevWindow, prevContext);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Opens the window, then gives the OpenGL context back to whoever had it.
  bool Open(std::string_view title, int width, int height, std::string_view glyphText, std::string* error,
            SDL_Window* beside, bool shown, bool takesKeyboard = true, const TSize* least = nullptr) {
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    ImGuiContext* prevImgui = ImGui::GetCurrentContext();
    takesKeyboard_ = takesKeyboard;
    if (least != nullptr) {
      tool_ = true;
      least_ = *least;
      wanted_ = TSize{width, height};
    }
    bool ok = OpenWindow(title, width, height, glyphText, error, beside, shown && takesKeyboard);
    if (prevContext) SDL_GL_MakeCurrent(prevWindow, prevContext);
    ImGui::SetCurrentContext(prevImgui);
    if (ok && shown && !takesKeyboard) Show();
    return ok;
  }

  bool OpenWindow(std::string_view title, int width, int height, std::string_view glyphText,
                  std::string* error, SDL_Window* beside, bool shown) {
    auto fail = [&](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    std::string why;
    if (!video::Start(&why)) return fail(why);
    videoStarted_ = true;
    std::string fontFile = FindJapaneseFont();
    if (fontFile.empty()) return fail("no Japanese font was found (install fonts-vlgothic)");

    ScaleForDesktop();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    width_ = width;
    height_ = height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (beside && !tool_) PlaceBeside(beside, static_cast<int>(Px(width)), static_cast<int>(Px(height)), x, y);
    // A tool window: sizeable, off the taskbar, a utility window for the window manager.
    const Uint32 kind = tool_ ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR : 0;
    window_ = SDL_CreateWindow(std::string(title).c_str(), x, y, static_cast<int>(Px(width)),
                               static_cast<int>(Px(height)),
                               SDL_WINDOW_OPENGL | kind | (shown && !tool_ ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    if (tool_) {
      owner_ = beside;
      SDL_SetWindowMinimumSize(window_, static_cast<int>(Px(least_.W)), static_cast<int>(Px(least_.H)));
      if (owner_ != nullptr) wm::MakeToolWindowOf(window_, owner_);
    }
    visible_ = shown && !tool_;
    centreWhenShown_ = !shown && !beside;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(std::string("no OpenGL 3.3: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(1);

    reader_ = std::make_unique<evroute::EventReader>(SDL_GetWindowID(window_), true);
    OwnWindows().push_back(this);
    return StartImgui(fontFile, glyphText, error);
  }

  // A form over `window`, whose OpenGL context is current.
  bool OpenOverlay(SDL_Window* window, int width, int height, std::string_view glyphText, std::string* error) {
    overlay_ = true;
    visible_ = false;
    window_ = window;
    context_ = SDL_GL_GetCurrentContext();
    width_ = width;
    height_ = height;
    if (!window_ || !context_) {
      if (error) *error = "no window to draw on";
      return false;
    }
    std::string fontFile = FindJapaneseFont();
    if (fontFile.empty()) {
      if (error) *error = "no Japanese font was found (install fonts-vlgothic)";
      return false;
    }
    ScaleForDesktop();
    reader_ = std::make_unique<evroute::EventReader>(SDL_GetWindowID(window_), false);
    ImGuiContext* prev = ImGui::GetCurrentContext();
    bool ok = StartImgui(fontFile, glyphText, error);
    ImGui::SetCurrentContext(prev);
    return ok;
  }

  bool StartImgui(const std::string& fontFile, std::string_view glyphText, std::string* error) {
    auto fail = [&](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    imgui_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigInputTextCursorBlink = false;  // a steady caret: an idle form is not redrawn
    ApplyFormStyle();

    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesJapanese());
    ranges.AddText(glyphText.data(), glyphText.data() + glyphText.size());
    ranges.BuildRanges(&glyphRanges_);
    ImFontConfig config;
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    if (!io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels * g_scale, &config, glyphRanges_.Data))
      return fail("cannot load the font " + fontFile);
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    if (!io.Fonts->Build()) return fail("cannot build the font atlas from " + fontFile);

    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_)) return fail("the window's input cannot start");
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return fail("the window's drawing cannot start");
    // SDL's text input is on only while a field has the keyboard (EndFrame).
    return true;
  }

  void SetClientSize(int width, int height) override {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    if (!overlay_) SDL_SetWindowSize(window_, static_cast<int>(Px(width)), static_cast<int>(Px(height)));
    RequestFrames();
  }

  bool FrameDue() override {
    Collect();
    return formEventHeld_ || settle_ > 0;
  }
  void RequestFrames() override { settle_ = kSettleFrames + 1; }
  bool WaitEvents(uint32_t ms) override {
    uint32_t start = SDL_GetTicks();
    for (;;) {
      Collect();
      if (!held_.empty()) return true;
      uint32_t spent = SDL_GetTicks() - start;
      // A modal window wakes for every window's events: the game window's requests to
      // be drawn again are answered meanwhile (Collect).
      if (spent >= ms || !(modal_ ? evroute::WaitAny(ms - spent) : reader_->WaitPending(ms - spent))) {
        Collect();
        return !held_.empty();
      }
    }
  }

  void SetModal(bool modal) override {
    modal_ = modal;
    UpdateFront();
  }
  void SetOwner(void* owner) override {
    if (!overlay_) wm::MakeModalFor(window_, owner);
  }
  void SetTakesQuit(bool takes) override { reader_->SetWindowless(takes); }

  void SetVisible(bool visible) override {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) RequestFrames();
    else SetFieldActive(false);
    if (overlay_) {
      // Full screen hides the mouse pointer; the panel needs it.
      if (visible) {
        cursorBefore_ = SDL_ShowCursor(SDL_QUERY);
        SDL_ShowCursor(SDL_ENABLE);
        ForgetHiddenInput();
      } else {
        SDL_ShowCursor(cursorBefore_);
      }
      return;
    }
    if (visible) {
      Show();
    } else {
      SDL_HideWindow(window_);
      UpdateFront();
    }
  }
  void Show() {
    visible_ = true;
    if (centreWhenShown_) {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
      centreWhenShown_ = false;
    }
    if (tool_) {
      PlaceBesideOwner();
      wm::StayOffTaskbar(window_);
    }
    if (takesKeyboard_) SDL_ShowWindow(window_);
    else wm::ShowWithoutFocus(window_);
    // The frame was guessed before the window manager drew it: once it is known, the
    // window goes where it belongs with it.
    if (tool_) PlaceBesideOwner(true);
    UpdateFront();
  }
  TSize ClientSize() const override { return TSize{width_, height_}; }
  bool Visible() const override { return visible_; }
  void* NativeWindow() const override { return window_; }
  bool HasKeyboardFocus() const override { return window_ != nullptr && SDL_GetKeyboardFocus() == window_; }
  void SetSwapWait(bool wait) override {
    if (!overlay_) WithContext([&] { SDL_GL_SetSwapInterval(wait ? 1 : 0); });
  }
  void SetDesktopKeys(DesktopKeys keys) override {
    desktopKeys_ = keys;
    strokes_.clear();
    scopes_.clear();
  }

  void BeginFrame(TWindowEvents& events) override {
    // Each window has its own ImGui context and OpenGL context; the ones current
    // before the frame are current again after it (the game window's among them).
    // An overlay draws in the context that is current.
    prevWindow_ = SDL_GL_GetCurrentWindow();
    prevContext_ = SDL_GL_GetCurrentContext();
    prevImgui_ = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(imgui_);
    if (!overlay_) SDL_GL_MakeCurrent(window_, context_);
    Collect();
    // A key or a mouse button changes once per frame, and the mouse does not move
    // after a button changed: the rest waits for the next frame. With desktop keys a
    // Tab has a frame of its own: what came before it goes where the focus was, what
    // comes after it where the Tab moves it.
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
    // The form's own pointers wait while the busy one is shown.
    if (BusyCursorShown()) ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    else ImGui::GetIO().ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The mouse as the window's events tell it (the back end reads SDL's present
    // state, which is ahead of the events taken and blind to a click shorter than a
    // frame).
    ImGuiIO& io = ImGui::GetIO();
    if (mouse_ == MouseWhere::Known) io.MousePos = mousePos_;
    else if (mouse_ == MouseWhere::Outside) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = mouseDown_[b];
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(overlay_ ? ImVec2(Px(kOverlayMargin), Px(kOverlayMargin)) : ImVec2(0, 0));
    if (overlay_) ImGui::SetNextWindowBgAlpha(0.88f);
    ImGui::SetNextWindowSize(ImVec2(Px(width_), Px(height_)));
    ImGui::Begin("##form", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
    outerAway_ = g_keyboardAway;
    g_keyboardAway = keyboardAway_;
    outerKeys_ = g_keys;  // a box shown from a handler of another form's frame
    g_keys = FrameKeys{};
    if (desktopKeys_ != DesktopKeys::Off) {
      g_keys.Strokes = &strokes_;
      g_keys.Scopes = &scopes_;
      g_keys.FormKeys = g_keys.FormTakes = desktopKeys_ == DesktopKeys::All;
    }
  }

  void EndFrame(TCapture* capture) override {
    CloseFormScope();
    boxUp_ = g_keys.BoxUp;
    editFocused_ = g_keys.EditFocused;
    g_keys = outerKeys_;
    if (!overlay_) UpdateFront();
    g_keyboardAway = outerAway_;
    ImGui::End();
    ImGui::Render();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    if (!overlay_) {
      glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    const ImGuiIO& io = ImGui::GetIO();
    wantsKeys_ = io.WantCaptureKeyboard || io.WantTextInput;
    wantsMouse_ = io.WantCaptureMouse;
    // A text field is active now (ImGui tells WantTextInput a frame later), or an edit
    // that takes the keys typed into it has the focus.
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    SetFieldActive(visible_ && (editFocused_ || (g.ActiveId != 0 && g.InputTextState.ID == g.ActiveId)));
    if (capture) {
      capture->Width = w;
      capture->Height = h;
      capture->Rgba.assign(static_cast<size_t>(w) * h * 4, 0);
      std::vector<uint8_t> rows(capture->Rgba.size());
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
      size_t stride = static_cast<size_t>(w) * 4;
      for (int y = 0; y < h; ++y)
        std::memcpy(capture->Rgba.data() + stride * y, rows.data() + stride * (h - 1 - y), stride);
    }
    if (!overlay_) {
      KeepPicture(w, h);
      SDL_GL_SwapWindow(window_);
      if (prevContext_ && prevContext_ != context_) SDL_GL_MakeCurrent(prevWindow_, prevContext_);
    }
    ImGui::SetCurrentContext(prevImgui_ != imgui_ ? prevImgui_ : nullptr);
  }

  std::u32string MissingGlyphs(std::string_view text) const override {
    std::u32string missing;
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(imgui_);
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    for (size_t i = 0; i < text.size();) {
      char32_t c = NextChar(text, i);
      if (c < 0x20 || c > 0xFFFF) continue;
      if (!font->FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
          missing.find(c) == std::u32string::npos)
        missing.push_back(c);
    }
    ImGui::SetCurrentContext(prev);
    return missing;
  }

  TSize TextSize(std::string_view text, int wrapWidth) const override {
    ImGuiContext* prev = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(imgui_);
    TSize size = MeasureText(text, wrapWidth);
    ImGui::SetCurrentContext(prev);
    return size;
  }

  // Runs `work` with this window's OpenGL context current, then gives it back.
  template <typename Work>
  void WithContext(Work work) {
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(window_, context_);
    work();
    if (prevContext && prevContext != context_) SDL_GL_MakeCurrent(prevWindow, prevContext);
  }

  TextureId UploadTexture(int width, int height, const uint8_t* rgba) override {
    TextureId id = 0;
    WithContext([&] { id = Upload(width, height, rgba); });
    return id;
  }

  void FreeTexture(TextureId texture) override {
    GLuint tex = static_cast<GLuint>(texture);
    if (tex) WithContext([&] { glDeleteTextures(1, &tex); });
  }

 private:
  TextureId Upload(int width, int height, const uint8_t* rgba) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return tex;
  }

  // An event this window acts on: its own, or the quit request.
  static bool Relevant(const SDL_Event& e) { return e.type == SDL_QUIT || evroute::WindowOf(e) != 0; }

  // Moves the reader's events to the ones held for the next frame. A window in front
  // (UpdateFront) hands itself the keyboard when the player goes to another of the
  // program's windows; while a modal window's loop runs in place of the others', they
  // are drawn again from their last pictures as they ask.
  void Collect() {
    if (front_) HandKeyboardToFront();
    if (modal_) {
      winev::AnswerRedraws();
      for (SdlDialogWindow* other : OwnWindows())
        if (other != this) other->AnswerRedraws();
    }
    SDL_Event e;
    while (reader_->Next(e)) {
      if (!Relevant(e)) continue;
      // Only the last place of the mouse counts; the moves between are let go.
      if (overlay_ && e.type == SDL_MOUSEMOTION && !held_.empty() && held_.back().type == SDL_MOUSEMOTION)
        held_.back() = e;
      else
        held_.push_back(e);
      formEventHeld_ = formEventHeld_ || ForForm(e);
    }
  }

  // Whether an event is for the form. An overlay shares the game window's events: only
  // the keys and text while it has the keyboard, and the mouse over it (or held since a
  // click on it, or leaving it) are its own; a window's events are all its own.
  bool ForForm(const SDL_Event& e) const {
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
      case SDL_MOUSEBUTTONUP: return wantsMouse_ || over(e.button.x, e.button.y);
      case SDL_MOUSEWHEEL: return wantsMouse_;
      default: return true;
    }
  }

  // An overlay being shown again: what came while it was hidden was the game's (its
  // keys would otherwise be typed into the form), and no key or button is held.
  void ForgetHiddenInput() {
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

  // Text typed by a key that went down with Alt held, as that key's own character
  // (either case): the window's shortcut, not text. AltGr types other characters.
  bool AltShortcutText(std::string_view text) const {
    if (altKey_ == 0 || text.empty()) return false;
    size_t i = 0;
    char32_t c = NextChar(text, i);
    if (i != text.size()) return false;
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    return static_cast<SDL_Keycode>(c) == altKey_;
  }

  // Hands one event to ImGui and to the form's events.
  void Take(const SDL_Event& e, TWindowEvents& events) {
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
        // method): the form still sees the character it types.
        if (textin::CameWithoutText(e)) {
          const char32_t typed = keyboard::TypedChar(e.key.keysym.sym, e.key.keysym.mod);
          if (typed != 0) events.Typed.push_back(typed);
        }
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

  // In front, the window the player answers before the others: a modal one while it
  // is shown, any while a box is up over its form. The others are disabled meanwhile
  // (evroute's front reader), and it takes the keyboard as it comes to the front, as a
  // box or dialog does when it appears, however it was opened.
  void UpdateFront() {
    const bool front = !overlay_ && visible_ && (modal_ || boxUp_);
    if (front == front_) return;
    front_ = front;
    reader_->SetFront(front);
    handedFrom_ = nullptr;
    if (front && !HasKeyboardFocus()) {
      wm::TakeKeyboard(window_);
      handedFrom_ = SDL_GetKeyboardFocus();
    }
  }

  // The player went to another of the program's windows (a click, a key, Alt+Tab, a
  // pager's request): it hands the keyboard to the window in front and raises it, as a
  // desktop's owner window does for its modal dialog. Asked once for each time the
  // keyboard went elsewhere, and again for each click or key there.
  void HandKeyboardToFront() {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    const bool touched = reader_->TakeDisabledTouch();
    if (focus == window_) {
      handedFrom_ = nullptr;
      return;
    }
    if (touched || (focus != nullptr && focus != handedFrom_)) {
      wm::TakeKeyboard(window_);
      handedFrom_ = focus;
    }
  }

  // Keeps the frame just drawn (its back buffer, before it is shown), to show it again
  // while another window's loop runs.
  void KeepPicture(int w, int h) {
    if (w <= 0 || h <= 0) return;
    if (picture_ == 0) {
      glGenTextures(1, &picture_);
      glGenFramebuffers(1, &pictureFbo_);
    }
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glBindTexture(GL_TEXTURE_2D, picture_);
    if (w != pictureW_ || h != pictureH_) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      pictureW_ = w;
      pictureH_ = h;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
  }

  // The window asked to be drawn again while another window's loop runs (this one's
  // form may be halfway through a frame, a handler of which opened that window): its
  // last picture is shown again, at its top-left corner.
  void AnswerRedraws() {
    if (overlay_ || !visible_ || !reader_->TakeOut(winev::AsksRedraw) || picture_ == 0) return;
    WithContext([&] {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(window_, &w, &h);
      glViewport(0, 0, w, h);
      glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
      glBlitFramebuffer(0, 0, pictureW_, pictureH_, 0, h - pictureH_, pictureW_, h, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      SDL_GL_SwapWindow(window_);
    });
  }

  // Whether one of the form's text fields has the keyboard: SDL's text input follows.
  void SetFieldActive(bool active) {
    if (active == fieldActive_ || window_ == nullptr) return;
    fieldActive_ = active;
    textin::SetFieldActive(window_, active);
  }

  // The form takes the window's size (a sizeable window's, after the player or the
  // window manager changed it); a size the game did not give it is the player's, kept
  // for its next showing.
  void FollowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const TSize now{static_cast<int>(std::lround(w / g_scale)), static_cast<int>(std::lround(h / g_scale))};
    if (now.W <= 0 || now.H <= 0) return;
    const bool same = now.W == width_ && now.H == height_;
    width_ = now.W;
    height_ = now.H;
    RequestFrames();
    if (!tool_) return;
    if (same) {  // a second report of the size it took (two requests' reports read at once)
      ReportOfAsked(now);
      return;
    }
    if (now.W < least_.W || now.H < least_.H) {
      // Smaller than it can be (a window manager that grants a program's request under
      // the least size): it asks for its least size again.
      width_ = std::max(now.W, least_.W);
      height_ = std::max(now.H, least_.H);
      AskedFor(TSize{width_, height_});
      SDL_SetWindowSize(window_, static_cast<int>(Px(width_)), static_cast<int>(Px(height_)));
      return;
    }
    if (!ReportOfAsked(now)) wanted_ = now;
  }

  // The sizes the game asked for its tool window, oldest first, whose reports have not
  // come yet: a report may come after the game asked again. A report comes only for a
  // change: asked for the size it has (or will have once the reports to come are in),
  // the window brings none.
  void AskedFor(TSize size) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const TSize before = asked_.empty() ? TSize{static_cast<int>(std::lround(w / g_scale)),
                                                static_cast<int>(std::lround(h / g_scale))}
                                        : asked_.back();
    if (before.W == size.W && before.H == size.H) return;
    asked_.push_back(size);
    if (asked_.size() > kAskedKept) asked_.pop_front();
  }
  // Whether `size` answers one of the game's requests (and so those before it, which
  // came or were overtaken); else the size is the player's.
  bool ReportOfAsked(TSize size) {
    const auto it = std::find_if(asked_.begin(), asked_.end(),
                                 [&](const TSize& a) { return a.W == size.W && a.H == size.H; });
    if (it == asked_.end()) return false;
    asked_.erase(asked_.begin(), it + 1);
    return true;
  }

  // A tool window goes beside its owner within the desktop's work area (BesidePlace),
  // at the size wanted or narrowed to the room there. `shown`: the window manager drew
  // its frame already; the window moves only when that frame was guessed wrong.
  void PlaceBesideOwner(bool shown = false) {
    if (owner_ == nullptr) return;
    wm::TFrame ownerFrame{};
    if (SDL_GetWindowBordersSize(owner_, &ownerFrame.Top, &ownerFrame.Left, &ownerFrame.Bottom, &ownerFrame.Right) != 0)
      ownerFrame = wm::TFrame{};
    // Until the window manager tells, the frame it drew last time, else its owner's.
    wm::TFrame frame = frameKnown_ ? frame_ : ownerFrame;
    const bool known = wm::FrameOf(window_, frame, shown ? kFrameWaitMs : frameKnown_ ? 0 : kFrameAskMs);
    if (shown && known) frameKnown_ = true;
    if (shown && (!known || (frame.Left == frame_.Left && frame.Right == frame_.Right && frame.Top == frame_.Top &&
                             frame.Bottom == frame_.Bottom)))
      return;
    frame_ = frame;
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner_, &ox, &oy);
    SDL_GetWindowSize(owner_, &ow, &oh);
    SDL_Rect area{};
    const int display = SDL_GetWindowDisplayIndex(owner_);
    if (display < 0 ||
        (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0))
      return;
    const int across = frame.Left + frame.Right, down = frame.Top + frame.Bottom;
    auto outer = [&](TSize form) {
      return TSize{static_cast<int>(Px(form.W)) + across, static_cast<int>(Px(form.H)) + down};
    };
    const TRect at = BesidePlace(
        TRect{ox - ownerFrame.Left, oy - ownerFrame.Top, ow + ownerFrame.Left + ownerFrame.Right,
              oh + ownerFrame.Top + ownerFrame.Bottom},
        outer(wanted_), outer(least_), TRect{area.x, area.y, area.w, area.h});
    const int w = at.W - across, h = at.H - down;
    AskedFor(TSize{static_cast<int>(std::lround(w / g_scale)), static_cast<int>(std::lround(h / g_scale))});
    wm::PlaceFrame(window_, at.X, at.Y, w, h);
  }

  // The position (x, y) for a window of `width` × `height` beside `other`.
  static void PlaceBeside(SDL_Window* other, int width, int height, int& x, int& y) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(other, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(other, &ox, &oy);
    SDL_GetWindowSize(other, &ow, &oh);
    int display = SDL_GetWindowDisplayIndex(other);
    SDL_Rect screen{};
    if (display < 0 || (SDL_GetDisplayUsableBounds(display, &screen) != 0 &&
                        SDL_GetDisplayBounds(display, &screen) != 0))
      return;
    // The frames of this window are taken to be those of the other.
    const TSize outer{width + left + right, height + top + bottom};
    TRect at = BesidePlace(TRect{ox - left, oy - top, ow + left + right, oh + top + bottom}, outer, outer,
                           TRect{screen.x, screen.y, screen.w, screen.h});
    x = at.X + left;
    y = at.Y + top;
  }

  enum class MouseWhere { Unknown, Known, Outside };

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  std::deque<SDL_Event> held_;  // taken from the reader, for the next frame
  bool formEventHeld_ = false;  // one of them is for the form (ForForm)
  // What the form took at its last frame: the keyboard (an edit is active), the mouse
  // (over it, or held since a click on it).
  bool wantsKeys_ = false;
  bool wantsMouse_ = false;
  int settle_ = kSettleFrames + 1;
  MouseWhere mouse_ = MouseWhere::Unknown;
  ImVec2 mousePos_;
  bool mouseDown_[3] = {};
  SDL_Window* prevWindow_ = nullptr;
  SDL_GLContext prevContext_ = nullptr;
  ImGuiContext* prevImgui_ = nullptr;
  ImVector<ImWchar> glyphRanges_;
  std::unique_ptr<evroute::EventReader> reader_;
  bool videoStarted_ = false;
  bool overlay_ = false;
  bool modal_ = false;
  DesktopKeys desktopKeys_ = DesktopKeys::Off;
  bool boxUp_ = false;  // a box was up at the last frame
  bool front_ = false;  // in front of the program's other windows (UpdateFront)
  SDL_Window* handedFrom_ = nullptr;  // the window the keyboard was last handed back from
  GLuint picture_ = 0, pictureFbo_ = 0;  // the last frame drawn (KeepPicture)
  int pictureW_ = 0, pictureH_ = 0;
  SDL_Keycode altKey_ = 0;  // the last key went down with Alt held (0: it did not)
  std::vector<TKeyStroke> strokes_;  // the desktop keys taken for this frame
  std::unordered_map<ImGuiID, KeyScope> scopes_;  // the form's and its boxes' keyboards
  FrameKeys outerKeys_;  // the frame this one's drawing interrupted, if any
  bool visible_ = true;
  bool centreWhenShown_ = false;  // opened hidden, to be centred at its size when shown
  bool fieldActive_ = false;      // one of its text fields has the keyboard (textin)
  bool editFocused_ = false;      // a read-only edit had the focus at the last frame
  bool keyboardAway_ = false;     // it lost the keyboard to another window
  bool outerAway_ = false;        // g_keyboardAway of the frame this one's drawing interrupted
  // A tool window (CreateTool): its owner, the frame the window manager draws round it,
  // its smallest size, the size it is shown at (the player's once the player sized it)
  // and the sizes the game asked for it whose reports are still to come (AskedFor), in
  // form pixels.
  bool tool_ = false;
  SDL_Window* owner_ = nullptr;
  wm::TFrame frame_{};
  bool frameKnown_ = false;  // frame_ is what the window manager drew when it was shown
  TSize least_, wanted_;
  std::deque<TSize> asked_;
  static constexpr size_t kAskedKept = 8;
  // How long a tool window waits for the window manager to tell its frame: before it
  // is first shown (a manager that does not answer such a question leaves it guessed),
  // and once it is shown.
  static constexpr uint32_t kFrameAskMs = 100, kFrameWaitMs = 500;
  bool takesKeyboard_ = true;     // takes the keyboard as it is shown
  int cursorBefore_ = SDL_ENABLE;
  int width_ = 0;
  int height_ = 0;
};

std::string Id(std::string_view caption, std::string_view id) {
  return std::string(caption) + "##" + std::string(id);
}

}  // namespace

namespace {

// How far [a, a + aw) and [b, b + bw) overlap.
int Overlap(int a, int aw, int b, int bw) { return std::max(0, std::min(a + aw, b + bw) - std::max(a, b)); }

// `at` moved into `area` as far as it goes (its left and top kept when it is larger).
int Into(int at, int size, int areaAt, int areaSize) {
  return std::max(std::min(at, areaAt + areaSize - size), areaAt);
}

}  // namespace

TRect BesidePlace(const TRect& other, const TSize& size, const TSize& least, const TRect& area) {
  const int h = std::max(std::min(size.H, area.H), least.H);
  const int level = Into(other.Y, h, area.Y, area.H);
  const int rightRoom = area.X + area.W - (other.X + other.W);
  const int leftRoom = other.X - area.X;
  // Right of it, else left of it, at its width; else narrowed to the room there.
  if (rightRoom >= size.W) return TRect{other.X + other.W, level, size.W, h};
  if (leftRoom >= size.W) return TRect{other.X - size.W, level, size.W, h};
  if (rightRoom >= least.W) return TRect{other.X + other.W, level, rightRoom, h};
  if (leftRoom >= least.W) return TRect{area.X, level, leftRoom, h};
  // Where it covers least of the other: against the side of the area on its right or
  // its left, level with it, below it or above it (the first of the least).
  const int w = std::min(size.W, area.W);
  const int xs[] = {Into(other.X + other.W, w, area.X, area.W), Into(other.X - w, w, area.X, area.W)};
  const int ys[] = {level, Into(other.Y + other.H, h, area.Y, area.H), Into(other.Y - h, h, area.Y, area.H)};
  TRect best{xs[0], ys[0], w, h};
  long leastCovered = -1;
  for (int x : xs) {
    for (int y : ys) {
      const long covered = static_cast<long>(Overlap(x, w, other.X, other.W)) * Overlap(y, h, other.Y, other.H);
      if (leastCovered < 0 || covered < leastCovered) {
        leastCovered = covered;
        best = TRect{x, y, w, h};
      }
    }
  }
  return best;
}

std::unique_ptr<DialogWindow> DialogWindow::Create(std::string_view title, int width, int height,
                                                   std::string_view glyphText, std::string* error,
                                                   void* besideWindow, bool takesKeyboard) {
  auto window = std::make_unique<SdlDialogWindow>();
  if (!window->Open(title, width, height, glyphText, error, static_cast<SDL_Window*>(besideWindow), true,
                    takesKeyboard))
    return nullptr;
  return window;
}

std::unique_ptr<DialogWindow> DialogWindow::CreateTool(std::string_view title, int width, int height, int minWidth,
                                                       int minHeight, std::string_view glyphText, std::string* error,
                                                       void* owner) {
  auto window = std::make_unique<SdlDialogWindow>();
  const TSize least{minWidth, minHeight};
  if (!window->Open(title, width, height, glyphText, error, static_cast<SDL_Window*>(owner), false, false, &least))
    return nullptr;
  return window;
}

std::unique_ptr<DialogWindow> DialogWindow::CreateHidden(std::string_view title, int width, int height,
                                                         std::string_view glyphText, std::string* error) {
  auto window = std::make_unique<SdlDialogWindow>();
  if (!window->Open(title, width, height, glyphText, error, nullptr, false)) return nullptr;
  return window;
}

std::unique_ptr<DialogWindow> DialogWindow::CreateOverlay(void* sdlWindow, int width, int height,
                                                          std::string_view glyphText, std::string* error) {
  auto window = std::make_unique<SdlDialogWindow>();
  if (!window->OpenOverlay(static_cast<SDL_Window*>(sdlWindow), width, height, glyphText, error)) return nullptr;
  return window;
}

bool FramePace::Due(DialogWindow& window, uint32_t nowMs, bool changed) {
  if (changed) window.RequestFrames();
  if (!window.FrameDue()) return false;
  if (drawn_ && nowMs - lastMs_ < minFrameMs_) return false;
  drawn_ = true;
  lastMs_ = nowMs;
  return true;
}

uint32_t FramePace::DueInMs(DialogWindow& window, uint32_t nowMs) const {
  if (!window.FrameDue()) return kNotDue;
  uint32_t since = nowMs - lastMs_;
  return drawn_ && since < minFrameMs_ ? minFrameMs_ - since : 0;
}

void FramePace::Wait(DialogWindow& window, uint32_t nowMs, uint32_t maxWaitMs) {
  const uint32_t left = DueInMs(window, nowMs);
  if (left == kNotDue) {
    window.WaitEvents(maxWaitMs);
    return;
  }
  if (left > 0) SDL_Delay(std::min(left, maxWaitMs));
}

TSize MeasureText(std::string_view text, int wrapWidth) {
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  // As ImGui::CalcTextSize measures a label, with no frame needed.
  ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, wrapWidth > 0 ? Px(wrapWidth) : 0.0f, text.data(),
                                    text.data() + text.size());
  auto form = [](float px) { return static_cast<int>(std::ceil(std::floor(px + 0.99999f) / g_scale)); };
  return TSize{form(size.x), form(size.y)};
}

void FormTakesKeys(bool takes) { g_keys.FormTakes = takes && g_keys.FormKeys; }

void Label(int x, int y, std::string_view text) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void LabelWrapped(int x, int y, int width, std::string_view text) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushTextWrapPos(Px(x + width));
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
}

bool Button(int x, int y, int width, int height, std::string_view caption, bool enabled, ButtonRole role) {
  std::string shown;
  size_t mark = std::string::npos;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      mark = shown.size();
      continue;
    }
    shown.push_back(caption[i]);
  }
  ImGui::SetCursorPos(At(x, y));
  const std::string label = Id(shown, caption);
  const ImGuiID id = ImGui::GetID(label.c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  const bool focused = FocusStop(keys, id, true);
  bool keyed = false;
  if (keys && !keys->Pressed) {
    const bool enter = (keys->Released & kKeyEnter) != 0;
    const bool isDefault = role == ButtonRole::Default || role == ButtonRole::DefaultAndCancel;
    const bool isCancel = role == ButtonRole::Cancel || role == ButtonRole::DefaultAndCancel;
    keyed = (focused && enter) || (focused && (keys->Released & kKeySpace) && keys->SpaceOn == id) ||
            (isDefault && enter && !keys->FocusOnButton) || (isCancel && (keys->Released & kKeyEsc));
    keys->Pressed = keyed;
  }
  ImGui::BeginDisabled(!enabled);
  bool clicked = ImGui::Button(label.c_str(), ImVec2(Px(width), Px(height))) || keyed;
  FocusByMouse(keys, id);
  if (focused) FocusRing();
  if (mark != std::string::npos) {
    ImVec2 min = ImGui::GetItemRectMin();
    ImVec2 size = ImGui::CalcTextSize(shown.c_str());
    float left = min.x + (Px(width) - size.x) * 0.5f + ImGui::CalcTextSize(shown.c_str(), shown.c_str() + mark).x;
    float right = left + ImGui::CalcTextSize(shown.c_str() + mark, shown.c_str() + mark + 1).x;
    float base = min.y + (Px(height) + size.y) * 0.5f;
    ImGui::GetWindowDrawList()->AddLine(ImVec2(left, base), ImVec2(right, base),
                                        ImGui::GetColorU32(ImGuiCol_Text), g_scale);
  }
  ImGui::EndDisabled();
  return clicked && enabled;
}

bool CheckBox(int x, int y, std::string_view caption, bool& checked) {
  ImGui::SetCursorPos(At(x, y));
  return ImGui::Checkbox(std::string(caption).c_str(), &checked);
}

bool RadioButton(int x, int y, std::string_view caption, bool selected) {
  ImGui::SetCursorPos(At(x, y));
  return ImGui::RadioButton(std::string(caption).c_str(), selected);
}

int RadioGroup(int x, int y, int step, std::string_view id, const std::vector<std::string>& items, int selected,
               bool enabled) {
  const ImGuiID group = ImGui::GetID(Id("", id).c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  const bool focused = FocusStop(keys, group, false);
  const int n = static_cast<int>(items.size());
  int chosen = -1;
  ImGui::PushID(static_cast<int>(group));
  for (int i = 0; i < n; ++i) {
    if (RadioButton(x, y + step * i, items[i], i == selected)) chosen = i;
    FocusByMouse(keys, group);
    if (focused && i == selected) {  // around the caption, beside the circle
      const ImVec2 min = ImGui::GetItemRectMin();
      const float left = min.x + ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x - Px(2);
      FocusRing(ImVec2(left, min.y), ImGui::GetItemRectMax(), 0);
    }
  }
  ImGui::PopID();
  // The arrows go round the group, as a desktop's do.
  if (focused && keys->Arrow != 0 && n > 0) chosen = ((selected < 0 ? 0 : selected) + keys->Arrow + n) % n;
  return enabled ? chosen : -1;
}

void Hint(std::string_view text) {
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("%.*s", static_cast<int>(text.size()), text.data());
}

bool TabButton(int x, int y, int width, std::string_view caption, bool selected, bool top) {
  int height = selected ? 20 : 18;
  int shift = selected ? 0 : (top ? 2 : 0);
  ImGui::SetCursorPos(At(x, y + shift));
  ImGui::PushStyleColor(ImGuiCol_Button, selected ? ImVec4(0.98f, 0.98f, 0.98f, 1) : ImVec4(0.86f, 0.86f, 0.86f, 1));
  bool clicked = ImGui::Button(Id(caption, "tab").c_str(), ImVec2(Px(width), Px(height)));
  ImGui::PopStyleColor();
  return clicked;
}

void Panel(int x, int y, int width, int height) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  ImVec2 b(a.x + Px(width), a.y + Px(height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, IM_COL32(250, 250, 250, 255));
  draw->AddRect(a, b, IM_COL32(160, 160, 160, 255));
}

bool Edit(int x, int y, int width, std::string_view id, std::string_view text, bool focused, bool enabled) {
  ImGui::SetCursorPos(At(x, y));
  float height = ImGui::GetFrameHeight();
  bool clicked = ImGui::InvisibleButton(Id("", id).c_str(), ImVec2(Px(width), height)) && enabled;
  // With the focus it takes the keys typed into it (text input, Typed).
  if (focused && enabled) g_keys.EditFocused = true;
  ImVec2 a = ImGui::GetItemRectMin();
  ImVec2 b = ImGui::GetItemRectMax();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, enabled ? IM_COL32(255, 255, 255, 255) : IM_COL32(240, 240, 240, 255));
  if (focused)
    draw->AddRect(a, b, IM_COL32(0, 120, 215, 255), 0, 0, 2 * g_scale);
  else
    draw->AddRect(a, b, IM_COL32(122, 122, 122, 255));
  ImU32 colour = enabled ? IM_COL32(0, 0, 0, 255) : IM_COL32(140, 140, 140, 255);
  ImVec2 pad = ImGui::GetStyle().FramePadding;
  draw->PushClipRect(a, b, true);
  draw->AddText(ImVec2(a.x + pad.x, a.y + pad.y), colour, text.data(), text.data() + text.size());
  draw->PopClipRect();
  return clicked;
}

int ListBox(int x, int y, int width, int height, std::string_view id, const std::vector<std::string>& items,
            int selected) {
  ImGui::SetCursorPos(At(x, y));
  int clicked = -2;
  ImGui::BeginChild(Id("", id).c_str(), ImVec2(Px(width), Px(height)), true);
  for (size_t i = 0; i < items.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImGui::PushStyleColor(ImGuiCol_Text, static_cast<int>(i) == selected ? ImVec4(1, 1, 1, 1) : ImVec4(0, 0, 0, 1));
    if (ImGui::Selectable(items[i].c_str(), static_cast<int>(i) == selected)) clicked = static_cast<int>(i);
    ImGui::PopStyleColor();
    ImGui::PopID();
  }
  if (clicked == -2 && ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) clicked = -1;
  ImGui::EndChild();
  return clicked;
}

void Image(int x, int y, int width, int height, TextureId texture) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::Image(reinterpret_cast<ImTextureID>(texture), ImVec2(Px(width), Px(height)));
}

void StatusBar(int x, int y, int width, int height, std::string_view text) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  ImVec2 b(a.x + Px(width), a.y + Px(height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(a, b, IM_COL32(240, 240, 240, 255));
  draw->AddLine(a, ImVec2(b.x, a.y), IM_COL32(160, 160, 160, 255));
  float textY = a.y + (Px(height) - ImGui::GetFontSize()) * 0.5f;
  draw->AddText(ImVec2(a.x + Px(4), textY), IM_COL32(0, 0, 0, 255), text.data(), text.data() + text.size());
}

namespace {

// TextEdit, and with `sends` SendLine.
bool EditLine(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active,
              bool enabled, bool sends) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushItemWidth(Px(width));
  ImGui::BeginDisabled(!enabled);
  std::vector<char> buffer(maxBytes + 1, '\0');
  std::memcpy(buffer.data(), text.data(), std::min(text.size(), maxBytes));
  const std::string label = Id("", id);
  const ImGuiID item = ImGui::GetID(label.c_str());
  KeyScope* keys = enabled ? LiveScope() : nullptr;
  // The edit with the focus has the caret from this frame on: reached by Tab (or as the
  // form appears) with its text all selected, as a desktop's edit has it; again after
  // a click beside it, with the caret and selection it had. The one the focus left
  // gives it up.
  const bool focused = FocusStop(keys, item, false);
  if (g_keyboardAway) {
    // Its window lost the keyboard: no caret here until it comes back.
    if (ImGui::GetActiveID() == item) ImGui::ClearActiveID();
  } else if (focused) {
    if (ImGui::GetActiveID() != item && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
      ImGuiContext& g = *ImGui::GetCurrentContext();
      g.NavActivateInputId = item;
      g.NavActivateFlags = ImGuiActivateFlags_PreferInput;
      if (!keys->FreshFocus) g.NavActivateFlags |= ImGuiActivateFlags_TryToPreserveState;
    }
  } else if (keys && ImGui::GetActiveID() == item) {
    ImGui::ClearActiveID();
  }
  bool enter = ImGui::InputText(label.c_str(), buffer.data(), buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue);
  FocusByMouse(keys, item);
  if (focused && ImGui::IsItemActive()) keys->FreshFocus = false;
  text.assign(buffer.data());
  if (enter && sends && enabled) {
    // Enter lets go of the keyboard: the line takes it back at once, emptied (the text
    // it keeps while it has the keyboard is its own, not `text`).
    ImGui::SetActiveID(item, ImGui::GetCurrentWindow());
    if (ImGuiInputTextState* state = ImGui::GetInputTextState(item); state && !state->TextW.empty() && !state->TextA.empty())
      state->ClearText();
  }
  if (active) *active = ImGui::IsItemActive();
  ImGui::EndDisabled();
  ImGui::PopItemWidth();
  return enter && enabled;
}

}  // namespace

bool TextEdit(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active,
              bool enabled) {
  return EditLine(x, y, width, id, text, maxBytes, active, enabled, false);
}

bool SendLine(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes, bool* active) {
  return EditLine(x, y, width, id, text, maxBytes, active, true, true);
}

bool ComboBox(int x, int y, int width, std::string_view id, const std::vector<std::string>& items, int& selected) {
  ImGui::SetCursorPos(At(x, y));
  ImGui::PushItemWidth(Px(width));
  bool changed = false;
  const char* preview = selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected].c_str() : "";
  const std::string label = Id("", id);
  const ImGuiID item = ImGui::GetID(label.c_str());
  KeyScope* keys = LiveScope();
  // With the focus, the arrows step through the list without opening it.
  if (FocusStop(keys, item, false) && keys->Arrow != 0 && !items.empty()) {
    const int next = std::clamp(selected + keys->Arrow, 0, static_cast<int>(items.size()) - 1);
    changed = next != selected;
    selected = next;
    preview = items[selected].c_str();
  }
  const bool focused = keys && keys->Focus == item;
  const bool open = ImGui::BeginCombo(label.c_str(), preview);
  FocusByMouse(keys, item);
  if (focused && !open) FocusRing();
  if (open) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (ImGui::Selectable(items[i].c_str(), static_cast<int>(i) == selected) && static_cast<int>(i) != selected) {
        selected = static_cast<int>(i);
        changed = true;
      }
    }
    // Enter or Esc closes the open list, and goes no further (to the buttons after it).
    if (keys && (keys->Released & (kKeyEnter | kKeyEsc))) {
      ImGui::CloseCurrentPopup();
      keys->Pressed = true;
    }
    ImGui::EndCombo();
  }
  ImGui::PopItemWidth();
  return changed;
}

void TextLines(int x, int y, int width, int height, std::string_view id, const std::vector<std::string>& lines) {
  ImGui::SetCursorPos(At(x, y));
  // A margin within its frame: the lines keep clear of it, the last one too when it is
  // scrolled to the end.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(Px(3), Px(3)));
  const bool drawn =
      ImGui::BeginChild(Id("", id).c_str(), ImVec2(Px(width), Px(height)), true, ImGuiWindowFlags_AlwaysVerticalScrollbar);
  ImGui::PopStyleVar();
  bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY();
  // A line longer than the width goes on under itself, as a memo wraps its lines.
  ImGui::PushTextWrapPos(0.0f);
  for (const std::string& line : lines) ImGui::TextUnformatted(line.data(), line.data() + line.size());
  ImGui::PopTextWrapPos();
  // Not drawn (its window minimised leaves it no room), it keeps its place: scrolled to
  // an end it did not lay out, it would go back to its first line.
  if (atEnd && drawn) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

bool BeginBox(bool shown, int x, int y, int width, int height, std::string_view id) {
  std::string name = Id("", id);
  ImGuiID popup = ImGui::GetID(name.c_str());
  CloseFormScope();
  if (!shown) {
    if (g_keys.Scopes) g_keys.Scopes->erase(popup);  // shown again, it starts afresh
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int n = 0; n < g.OpenPopupStack.Size; ++n) {
      if (g.OpenPopupStack[n].PopupId == popup) {
        ImGui::ClosePopupToLevel(n, false);
        break;
      }
    }
    return false;
  }
  if (!ImGui::IsPopupOpen(popup, 0)) ImGui::OpenPopup(popup);
  ImVec2 origin = ImGui::GetWindowPos();
  ImGui::SetNextWindowPos(ImVec2(origin.x + Px(x), origin.y + Px(y)));
  ImGui::SetNextWindowSize(ImVec2(Px(width), Px(height)));
  if (!ImGui::BeginPopupModal(name.c_str(), nullptr,
                              ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                  ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse))
    return false;
  if (g_keys.Scopes) OpenScope((*g_keys.Scopes)[popup], true);
  g_keys.BoxUp = true;
  return true;
}

void EndBox() {
  if (g_keys.Current) CloseScope(*g_keys.Current);
  ImGui::EndPopup();
}

void GroupBox(int x, int y, int width, int height, std::string_view caption) {
  ImVec2 origin = ImGui::GetWindowPos();
  ImVec2 a(origin.x + Px(x), origin.y + Px(y) + ImGui::GetFontSize() * 0.5f);
  ImVec2 b(origin.x + Px(x + width), origin.y + Px(y + height));
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRect(a, b, IM_COL32(160, 160, 160, 255));
  ImVec2 size = ImGui::CalcTextSize(caption.data(), caption.data() + caption.size());
  ImVec2 t(a.x + Px(8), origin.y + Px(y));
  draw->AddRectFilled(ImVec2(t.x - Px(2), t.y), ImVec2(t.x + size.x + Px(2), t.y + size.y), IM_COL32(240, 240, 240, 255));
  draw->AddText(t, IM_COL32(0, 0, 0, 255), caption.data(), caption.data() + caption.size());
}

void SignIcon(int x, int y, int size, Sign sign) {
  ImVec2 origin = ImGui::GetWindowPos();
  const float s = Px(size);
  const ImVec2 a(origin.x + Px(x), origin.y + Px(y));
  const ImVec2 centre(a.x + s * 0.5f, a.y + s * 0.5f);
  const float stroke = s * 0.12f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  switch (sign) {
    case Sign::Information: {
      const ImU32 white = IM_COL32(255, 255, 255, 255);
      draw->AddCircleFilled(centre, s * 0.5f, IM_COL32(0, 103, 192, 255), 32);
      draw->AddCircleFilled(ImVec2(centre.x, a.y + s * 0.27f), stroke * 0.75f, white, 12);
      draw->AddRectFilled(ImVec2(centre.x - stroke * 0.5f, a.y + s * 0.42f),
                          ImVec2(centre.x + stroke * 0.5f, a.y + s * 0.78f), white);
      break;
    }
    case Sign::Warning: {
      const ImU32 black = IM_COL32(0, 0, 0, 255);
      draw->AddTriangleFilled(ImVec2(centre.x, a.y + s * 0.04f), ImVec2(a.x + s, a.y + s * 0.94f),
                              ImVec2(a.x, a.y + s * 0.94f), IM_COL32(252, 196, 0, 255));
      draw->AddRectFilled(ImVec2(centre.x - stroke * 0.5f, a.y + s * 0.33f),
                          ImVec2(centre.x + stroke * 0.5f, a.y + s * 0.67f), black);
      draw->AddCircleFilled(ImVec2(centre.x, a.y + s * 0.80f), stroke * 0.6f, black, 12);
      break;
    }
    case Sign::Error: {
      const ImU32 white = IM_COL32(255, 255, 255, 255);
      const float arm = s * 0.18f;
      draw->AddCircleFilled(centre, s * 0.5f, IM_COL32(216, 24, 36, 255), 32);
      draw->AddLine(ImVec2(centre.x - arm, centre.y - arm), ImVec2(centre.x + arm, centre.y + arm), white, stroke);
      draw->AddLine(ImVec2(centre.x + arm, centre.y - arm), ImVec2(centre.x - arm, centre.y + arm), white, stroke);
      break;
    }
  }
}

bool ShiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

}  // namespace gui
