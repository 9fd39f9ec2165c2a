// The window: its SDL window, OpenGL context and ImGui context, its font, its frames
// and the pictures it keeps. Its keyboard and text input are in imgui_window_keys.cpp,
// its size and place in imgui_window_place.cpp.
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
#include <cstring>

#include "platform/busy_cursor.h"
#include "platform/event_router.h"
#include "platform/imgui_window_parts.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "platform/window_manager.h"

namespace gui {
namespace detail {

// Desktop pixels to one form pixel, shared by the windows. ScaleForDesktop sets it before a window
// works out its size, its font and its style, so those three agree with one another.
float g_scale = 1.0f;

// Pointers only: the list does not keep a window alive. OpenWindow adds a window once its context
// and event reader exist, the destructor takes it out, and an overlay is not entered at all. The
// static within the function is built at the first call.
std::vector<SdlDialogWindow*>& OwnWindows() {
  static std::vector<SdlDialogWindow*> windows;
  return windows;
}

namespace {

// Multiplied by g_scale when the font is loaded: 24 pixels at scale 2. The glyphs are rasterised
// at that size, not stretched.
constexpr float kFontPixels = 12.0f;  // 9 points at 96 dpi

// A Japanese font through fontconfig: the first of the wanted families that has kanji.
// A configuration of its own, freed afterwards (the global one lives until exit).
std::string FindJapaneseFont() {
  FcConfig* fc = FcInitLoadConfigAndFonts();
  if (!fc) return {};
  std::string found;
  for (const char* name : {"VL PGothic:lang=ja", "VL Gothic:lang=ja", "sans-serif:lang=ja"}) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (!pattern) continue;
    // Both substitutions have to come before FcFontMatch, which expects a pattern already filled
    // in by the configuration and the defaults.
    FcConfigSubstitute(fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // Fontconfig answers with its nearest font even when the named family is not installed, so a
    // match alone proves nothing; the characters it holds are checked below.
    FcPattern* match = FcFontMatch(fc, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) continue;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
        FcCharSetHasChar(chars, 0x8D77) && FcCharSetHasChar(chars, 0x30AD)) {  // 起, キ
      // Copied into the string here because `file` points into `match`, which is destroyed next.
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
  // The division is of whole numbers, so the scale is whole too: a height of 2160 gives 2 and 3000
  // gives 3, while 1440 is under the limit and stays at 1. If the mode cannot be read, the scale
  // is 1.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h >= 2000) g_scale = static_cast<float>(mode.h / 1000);
  else g_scale = 1.0f;
}

// Works on the current ImGui context, so StartImgui makes the new one current first.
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
  // Last, since it multiplies the sizes set above: they are given in form pixels, and a frame
  // padding of 3 becomes 6 at scale 2. A second call on the same context would scale them again.
  style.ScaleAllSizes(g_scale);
}

}  // namespace

// Leaves the list of own windows first, then lets go of the field, and only then tears down the
// drawing. For an overlay, or a window that failed before it was listed, the erase finds nothing.
SdlDialogWindow::~SdlDialogWindow() {
  auto& own = OwnWindows();
  own.erase(std::remove(own.begin(), own.end(), this), own.end());
  SetFieldActive(false);
  // An overlay borrows its SDL window and OpenGL context, so only its ImGui part is destroyed.
  // Hiding it first gives the mouse pointer back the state it had before the overlay was shown.
  if (overlay_) {
    // Drawn in the other window's context, which is current and stays so.
    SetVisible(false);
    if (imgui_) {
      ImGuiContext* prev = ImGui::GetCurrentContext();
      ImGui::SetCurrentContext(imgui_);
      ImGui_ImplOpenGL3_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(imgui_);
      // The context just destroyed must not become current again; if it was the current one, none
      // is left current.
      if (prev != imgui_) ImGui::SetCurrentContext(prev);
    }
    return;
  }
  // The game window's context stays current once this window is gone.
  SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
  ImGuiContext* prevImgui = ImGui::GetCurrentContext();
  // OpenGL names belong to a context, so this window's own must be current while its picture, its
  // framebuffer and ImGui's drawing objects are deleted.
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
  // Skipped when this window's context was the current one, as it no longer exists. The context
  // goes before the window it was made for.
  if (prevContext && prevContext != context_) SDL_GL_MakeCurrent(prevWindow, prevContext);
  if (window_) SDL_DestroyWindow(window_);
  // SDL counts the starts of its video subsystem, so this gives back only the one OpenWindow took,
  // and nothing if that start failed.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Wraps OpenWindow so that the caller's OpenGL and ImGui contexts are current again afterwards,
// whether it succeeds or fails. A non-null `least` makes it a tool window, with `least` as its
// smallest size and width and height as the size wanted. With no OpenGL context current before,
// the new window's stays current.
bool SdlDialogWindow::Open(std::string_view title, int width, int height, std::string_view glyphText,
                           std::string* error, SDL_Window* beside, bool shown, bool takesKeyboard,
                           const TSize* least) {
  SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
  ImGuiContext* prevImgui = ImGui::GetCurrentContext();
  takesKeyboard_ = takesKeyboard;
  if (least != nullptr) {
    tool_ = true;
    least_ = *least;
    wanted_ = TSize{width, height};
  }
  // A window that must not take the keyboard is created hidden even when it is to be shown: Show
  // then brings it up by the way that leaves the focus alone.
  bool ok = OpenWindow(title, width, height, glyphText, error, beside, shown && takesKeyboard);
  if (prevContext) SDL_GL_MakeCurrent(prevWindow, prevContext);
  ImGui::SetCurrentContext(prevImgui);
  if (ok && shown && !takesKeyboard) Show();
  return ok;
}

bool SdlDialogWindow::OpenWindow(std::string_view title, int width, int height, std::string_view glyphText,
                                 std::string* error, SDL_Window* beside, bool shown) {
  // Sets the caller's message, if one is wanted, and gives the false to return.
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

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  width_ = width;
  height_ = height;
  // Centred unless PlaceBeside puts other values into x and y. A tool window is placed by Show
  // instead.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (beside && !tool_) PlaceBeside(beside, static_cast<int>(Px(width)), static_cast<int>(Px(height)), x, y);
  // A tool window: sizeable, off the taskbar, a utility window for the window manager.
  const Uint32 kind = tool_ ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR : 0;
  // The title is copied into a string because a string_view need not end in a null, which SDL
  // needs. Sizes go from form pixels to desktop pixels here: a width of 300 is 600 at scale 2.
  window_ = SDL_CreateWindow(std::string(title).c_str(), x, y, static_cast<int>(Px(width)),
                             static_cast<int>(Px(height)),
                             SDL_WINDOW_OPENGL | kind | (shown && !tool_ ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
  if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
  if (tool_) {
    owner_ = beside;
    SDL_SetWindowMinimumSize(window_, static_cast<int>(Px(least_.W)), static_cast<int>(Px(least_.H)));
    if (owner_ != nullptr) wm::MakeToolWindowOf(window_, owner_);
    // It has the keyboard only when the player clicks into it (FocusOnlyWhenClicked), or
    // while a box is up over it (UpdateFront): never as the desktop moves the keyboard
    // (a workspace switch, a restore, another window closing, Alt+Tab).
    wm::LetManagerFocus(window_, false);
  }
  visible_ = shown && !tool_;
  // A window opened hidden with nothing to stand beside is centred at its first showing, by the
  // size it has then, which SetClientSize may have changed since.
  centreWhenShown_ = !shown && !beside;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail(std::string("no OpenGL 3.3: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval applies to the current context, so it follows SDL_GL_MakeCurrent. With 1, a
  // swap waits for the display's refresh.
  SDL_GL_SetSwapInterval(1);

  reader_ = std::make_unique<evroute::EventReader>(SDL_GetWindowID(window_), true);
  OwnWindows().push_back(this);
  return StartImgui(fontFile, glyphText, error);
}

// Draws on a window someone else owns. That window's OpenGL context must be current at the call,
// since it is the one taken up here and used for the frames. The overlay starts hidden and needs
// SetVisible(true).
bool SdlDialogWindow::OpenOverlay(SDL_Window* window, int width, int height, std::string_view glyphText, std::string* error) {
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

// Needs window_ and context_ set and that OpenGL context current. It leaves the new ImGui context
// current, and both callers put the earlier one back.
bool SdlDialogWindow::StartImgui(const std::string& fontFile, std::string_view glyphText, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  ImGuiIO& io = ImGui::GetIO();
  // With no file names ImGui writes no settings or log file to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigInputTextCursorBlink = false;  // a steady caret: an idle form is not redrawn
  ApplyFormStyle();

  ImFontGlyphRangesBuilder ranges;
  ranges.AddRanges(io.Fonts->GetGlyphRangesJapanese());
  ranges.AddText(glyphText.data(), glyphText.data() + glyphText.size());
  // Kept in a member because ImGui holds on to the pointer to the ranges, not a copy, and reads it
  // when the atlas is built. The text's own characters are added to ImGui's Japanese set, which
  // does not have every kanji.
  ranges.BuildRanges(&glyphRanges_);
  ImFontConfig config;
  config.OversampleH = 1;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  if (!io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kFontPixels * g_scale, &config, glyphRanges_.Data))
    return fail("cannot load the font " + fontFile);
  // Chosen before Build, which is where the glyphs are rasterised; adding the font only recorded
  // it.
  io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  io.Fonts->FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  if (!io.Fonts->Build()) return fail("cannot build the font atlas from " + fontFile);

  if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_)) return fail("the window's input cannot start");
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return fail("the window's drawing cannot start");
  // SDL's text input is on only while a field has the keyboard (EndFrame).
  return true;
}

// Takes form pixels. An overlay changes only its panel, which BeginFrame sizes from width_ and
// height_, and leaves the window beneath as it is.
void SdlDialogWindow::SetClientSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (!overlay_) SDL_SetWindowSize(window_, static_cast<int>(Px(width)), static_cast<int>(Px(height)));
  RequestFrames();
}

// Collects first, so an event that has just arrived counts. It is also true for a while without
// events, as long as settle_ is above zero.
bool SdlDialogWindow::FrameDue() {
  Collect();
  return formEventHeld_ || settle_ > 0;
}

void SdlDialogWindow::RequestFrames() { settle_ = kSettleFrames + 1; }

// True once an event is held for this window, false when the time runs out. Waking for something
// Collect does not keep starts another wait for only the rest: of 100 ms with 30 spent, 70.
// Testing `spent >= ms` first keeps that unsigned difference from wrapping round.
bool SdlDialogWindow::WaitEvents(uint32_t ms) {
  uint32_t start = SDL_GetTicks();
  for (;;) {
    Collect();
    if (!held_.empty()) return true;
    uint32_t spent = SDL_GetTicks() - start;
    // A modal window wakes for every window's events: the game window's requests to
    // be drawn again are answered meanwhile (Collect).
    if (spent >= ms || !(modal_ ? evroute::WaitAny(ms - spent) : reader_->WaitPending(ms - spent))) {
      // One more look after the wait gives up, so an event that came in at the last moment is
      // still reported.
      Collect();
      return !held_.empty();
    }
  }
}

void SdlDialogWindow::SetModal(bool modal) {
  modal_ = modal;
  UpdateFront();
}

void SdlDialogWindow::SetOwner(void* owner) {
  if (!overlay_) wm::MakeModalFor(window_, owner);
}

void SdlDialogWindow::SetTakesQuit(bool takes) { reader_->SetWindowless(takes); }

// Returning early when nothing changes matters for an overlay: showing it twice would otherwise
// record the pointer it had switched on itself as the state to restore.
void SdlDialogWindow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) RequestFrames();
  else SetFieldActive(false);
  if (overlay_) {
    // Full screen hides the mouse pointer; the panel needs it.
    if (visible) {
      // SDL_QUERY asks for the pointer's state without changing it.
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

// Centring happens once, so a window shown again stays where it was moved to. A tool window is
// placed before it appears, so that it does not jump into place, and once more afterwards.
void SdlDialogWindow::Show() {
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

void SdlDialogWindow::SetSwapWait(bool wait) {
  // The interval is a property of the current context, so this window's is made current for the
  // call.
  if (!overlay_) WithContext([&] { SDL_GL_SetSwapInterval(wait ? 1 : 0); });
}

void SdlDialogWindow::BeginFrame(TWindowEvents& events) {
  // Each window has its own ImGui context and OpenGL context; the ones current
  // before the frame are current again after it (the game window's among them).
  // An overlay draws in the context that is current.
  prevWindow_ = SDL_GL_GetCurrentWindow();
  // Members rather than locals because EndFrame restores them: the two calls must come in pairs,
  // with no second BeginFrame on the same window between them.
  prevContext_ = SDL_GL_GetCurrentContext();
  prevImgui_ = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui_);
  if (!overlay_) SDL_GL_MakeCurrent(window_, context_);
  Collect();
  TakeFrameEvents(events);
  // The form's own pointers wait while the busy one is shown.
  if (BusyCursorShown()) ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  else ImGui::GetIO().ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The mouse as the window's events tell it (the back end reads SDL's present
  // state, which is ahead of the events taken and blind to a click shorter than a
  // frame).
  ImGuiIO& io = ImGui::GetIO();
  // Set after the back end's NewFrame, which writes these fields itself, and before
  // ImGui::NewFrame, which reads them. -FLT_MAX is ImGui's way of saying there is no mouse; in any
  // other state the back end's position stands.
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
  OpenFrameKeys();
}

// Finishes what BeginFrame began. An overlay is neither cleared nor swapped: it is drawn over what
// its window's back buffer already holds, and the swap is left to that window's owner.
void SdlDialogWindow::EndFrame(TCapture* capture) {
  // Before ImGui::End, while the form is still the window being built.
  CloseFrameKeys();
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
  FollowFields();
  if (capture) {
    capture->Width = w;
    capture->Height = h;
    // The whole drawable is read, in desktop pixels, and before the swap, after which the back
    // buffer's contents are undefined.
    capture->Rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    std::vector<uint8_t> rows(capture->Rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = static_cast<size_t>(w) * 4;
    // OpenGL returns the bottom row first and a capture starts at the top: with h = 3, row 0 comes
    // from row 2, row 1 from row 1 and row 2 from row 0.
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

// Names each character the font cannot show once, in the order they first appear.
std::u32string SdlDialogWindow::MissingGlyphs(std::string_view text) const {
  std::u32string missing;
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui_);
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextChar(text, i);
    // Control characters such as line ends need no glyph. Those above 0xFFFF are passed over as
    // well: cut to a 16-bit ImWchar they would be looked up as another character, U+20BB7 as
    // U+0BB7.
    if (c < 0x20 || c > 0xFFFF) continue;
    // The ordinary lookup would return the fallback glyph and so hide that the character is
    // missing.
    if (!font->FindGlyphNoFallback(static_cast<ImWchar>(c)) &&
        missing.find(c) == std::u32string::npos)
      missing.push_back(c);
  }
  ImGui::SetCurrentContext(prev);
  return missing;
}

// MeasureText uses the first font of the current ImGui context, so this window's is put in place
// for the call. No frame need be open.
TSize SdlDialogWindow::TextSize(std::string_view text, int wrapWidth) const {
  ImGuiContext* prev = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(imgui_);
  TSize size = MeasureText(text, wrapWidth);
  ImGui::SetCurrentContext(prev);
  return size;
}

TextureId SdlDialogWindow::UploadTexture(int width, int height, const uint8_t* rgba) {
  TextureId id = 0;
  WithContext([&] { id = Upload(width, height, rgba); });
  return id;
}

void SdlDialogWindow::FreeTexture(TextureId texture) {
  GLuint tex = static_cast<GLuint>(texture);
  // Zero, meaning no texture, is let through without a switch of context.
  if (tex) WithContext([&] { glDeleteTextures(1, &tex); });
}

// Expects the right OpenGL context to be current, which UploadTexture sees to. `rgba` holds width
// * 4 bytes a row with no gaps between rows.
TextureId SdlDialogWindow::Upload(int width, int height, const uint8_t* rgba) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // The minifying filter has to be set: OpenGL's default wants mipmaps, and without them the
  // texture would count as incomplete. The nearest texel also keeps scaled pictures sharp.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return tex;
}

// Copies the finished back buffer into a texture, which AnswerRedraws can show again without
// running the form. It must come before the swap. A drawable with no size keeps the picture it
// had.
void SdlDialogWindow::KeepPicture(int w, int h) {
  if (w <= 0 || h <= 0) return;
  if (picture_ == 0) {
    glGenTextures(1, &picture_);
    glGenFramebuffers(1, &pictureFbo_);
  }
  // The texture bound by the caller is noted here and bound again at the end.
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  glBindTexture(GL_TEXTURE_2D, picture_);
  if (w != pictureW_ || h != pictureH_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_, 0);
    // Back to the window's own framebuffer, or the copy below would read from the very texture it
    // writes to.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pictureW_ = w;
    pictureH_ = h;
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

// Shows the last picture again when the window system asks for a redraw, with no form code run.
// The request is taken out of the reader only for a visible window that is not an overlay.
void SdlDialogWindow::AnswerRedraws() {
  if (overlay_ || !visible_ || !reader_->TakeOut(winev::AsksRedraw) || picture_ == 0) return;
  WithContext([&] {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
    // OpenGL counts rows from the bottom, so the target is moved up to keep the picture's top at
    // the window's top: a 300 pixel picture in a window now 360 high goes to rows 60 to 360. The
    // clear fills the rest.
    glBlitFramebuffer(0, 0, pictureW_, pictureH_, 0, h - pictureH_, pictureW_, h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
  });
}

}  // namespace detail

using detail::SdlDialogWindow;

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
  // Opened hidden and without the keyboard: the caller brings it up with SetVisible(true).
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

// A true answer also records nowMs as the time of the last frame, so the caller should draw
// whenever it gets one. The first frame is not held back.
bool FramePace::Due(DialogWindow& window, uint32_t nowMs, bool changed) {
  if (changed) window.RequestFrames();
  if (!window.FrameDue()) return false;
  // Unsigned subtraction stays right when the millisecond count wraps round to zero. A frame
  // refused here is only put off, as what made it due remains.
  if (drawn_ && nowMs - lastMs_ < minFrameMs_) return false;
  drawn_ = true;
  lastMs_ = nowMs;
  return true;
}

// Zero means draw now, kNotDue that nothing asks for a frame. With 16 ms between frames, the last
// at 1000 and now 1006, it gives 10.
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
  // A plain delay, because WaitEvents returns at once while events are held, and the loop would
  // then spin until the frame's time came. It sleeps no longer than maxWaitMs.
  if (left > 0) SDL_Delay(std::min(left, maxWaitMs));
}

}  // namespace gui
