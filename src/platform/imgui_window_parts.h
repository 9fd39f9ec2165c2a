// What the pieces of the dialog windows share (not for use outside them): the form's
// scale, the keyboard of the frame being drawn, and the window class itself. The window
// and its placement are in imgui_window.cpp and imgui_window_place.cpp, its keyboard and
// text input in imgui_window_keys.cpp, the widgets in imgui_widgets.cpp.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/event_router.h"
#include "platform/imgui_window.h"
#include "platform/text_input.h"
#include "platform/window_manager.h"

namespace gui::detail {

// Form pixels to window pixels: forms are drawn twice or three times as large on very
// high desktops.
extern float g_scale;
inline ImVec2 At(int x, int y) { return ImVec2(x * g_scale, y * g_scale); }
inline float Px(int v) { return v * g_scale; }

// One character of UTF-8 text; advances `i`. A broken sequence gives U+FFFD.
char32_t NextChar(std::string_view s, size_t& i);

// A key that a window with desktop keys answers itself, as it came.
struct TKeyStroke {
  SDL_Keycode Key = 0;
  bool Down = false;
  bool Repeat = false;
  bool Shift = false;
};

// The keys a form or box answers on release: bits of KeyScope::Held and Released.
constexpr unsigned kKeyEnter = 1, kKeyEsc = 2, kKeySpace = 4;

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
  KeyScope* Current = nullptr;  // the scope whose widgets are being placed
  // What the input method composes for the window's field with the keyboard, and where
  // that field put its caret this frame (window pixels).
  textin::TComposition Composing;
  bool CaretPlaced = false;
  TRect Caret;
};
extern FrameKeys g_keys;

// The window whose frame is drawn lost the keyboard to another window (and has not got
// it back): none of its fields has the caret, since its typing goes elsewhere.
extern bool g_keyboardAway;

// Opens a scope for the widgets placed next (a box's; the form's opens by itself with
// its first widget): `live`, it takes this frame's keys unless another scope took them.
void OpenScope(KeyScope& s, bool live);
// Ends the scope whose widgets were placed.
void CloseScope(KeyScope& s);
// The scope the next widget goes into, when it takes the keys: the form's is opened
// with the form's first widget.
KeyScope* LiveScope();
// The form's scope ends before the first box (and with the frame).
void CloseFormScope();
// A field or button placed in a scope that takes the keys: whether it has the focus.
bool FocusStop(KeyScope* s, ImGuiID id, bool button);
// The widget just placed took the focus by the mouse (a click on it).
void FocusByMouse(KeyScope* s, ImGuiID id);

class SdlDialogWindow;

// The program's windows of its own (not the panels drawn over the game window).
std::vector<SdlDialogWindow*>& OwnWindows();

class SdlDialogWindow final : public DialogWindow {
 public:
  ~SdlDialogWindow() override;

  // Opens the window, then gives the OpenGL context back to whoever had it.
  bool Open(std::string_view title, int width, int height, std::string_view glyphText, std::string* error,
            SDL_Window* beside, bool shown, bool takesKeyboard = true, const TSize* least = nullptr);
  // A form over `window`, whose OpenGL context is current.
  bool OpenOverlay(SDL_Window* window, int width, int height, std::string_view glyphText, std::string* error);

  void SetClientSize(int width, int height) override;
  bool FrameDue() override;
  void RequestFrames() override;
  bool WaitEvents(uint32_t ms) override;
  void SetModal(bool modal) override;
  void SetOwner(void* owner) override;
  void SetTakesQuit(bool takes) override;
  void SetVisible(bool visible) override;
  TSize ClientSize() const override { return TSize{width_, height_}; }
  bool Visible() const override { return visible_; }
  void* NativeWindow() const override { return window_; }
  bool HasKeyboardFocus() const override { return window_ != nullptr && SDL_GetKeyboardFocus() == window_; }
  void SetSwapWait(bool wait) override;
  void SetDesktopKeys(DesktopKeys keys) override;
  void BeginFrame(TWindowEvents& events) override;
  void EndFrame(TCapture* capture) override;
  std::u32string MissingGlyphs(std::string_view text) const override;
  TSize TextSize(std::string_view text, int wrapWidth) const override;
  TextureId UploadTexture(int width, int height, const uint8_t* rgba) override;
  void FreeTexture(TextureId texture) override;

 private:
  enum class MouseWhere { Unknown, Known, Outside };
  static constexpr int kOverlayMargin = 8;  // an overlay's distance from the window's corner
  // Frames drawn after the last input or change, for the form to settle: hover and
  // release states, a list scrolled to its end.
  static constexpr int kSettleFrames = 2;

  // The window (imgui_window.cpp).
  bool OpenWindow(std::string_view title, int width, int height, std::string_view glyphText, std::string* error,
                  SDL_Window* beside, bool shown);
  bool StartImgui(const std::string& fontFile, std::string_view glyphText, std::string* error);
  void Show();
  // Runs `work` with this window's OpenGL context current, then gives it back.
  template <typename Work>
  void WithContext(Work work) {
    SDL_Window* prevWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext prevContext = SDL_GL_GetCurrentContext();
    SDL_GL_MakeCurrent(window_, context_);
    work();
    if (prevContext && prevContext != context_) SDL_GL_MakeCurrent(prevWindow, prevContext);
  }
  TextureId Upload(int width, int height, const uint8_t* rgba);
  // A tool window has the keyboard only when the player clicks into it: a click claims
  // it, and once it is lost the manager may no longer give it of its own accord.
  void FocusOnlyWhenClicked(const SDL_Event& e);
  // Keeps the frame just drawn (its back buffer, before it is shown), to show it again
  // while another window's loop runs.
  void KeepPicture(int w, int h);
  // The window asked to be drawn again while another window's loop runs (this one's
  // form may be halfway through a frame, a handler of which opened that window): its
  // last picture is shown again, at its top-left corner.
  void AnswerRedraws();

  // Its keyboard and text input (imgui_window_keys.cpp).
  // An event this window acts on: its own, or the quit request.
  static bool Relevant(const SDL_Event& e) { return e.type == SDL_QUIT || evroute::WindowOf(e) != 0; }
  // Moves the reader's events to the ones held for the next frame. A window in front
  // (UpdateFront) hands itself the keyboard when the player goes to another of the
  // program's windows; while a modal window's loop runs in place of the others', they
  // are drawn again from their last pictures as they ask.
  void Collect();
  // Hands the frame's share of the held events to ImGui and to the form's events: a
  // key or a mouse button changes once per frame, and the mouse does not move after a
  // button changed; the rest waits for the next frame. With desktop keys a Tab has a
  // frame of its own: what came before it goes where the focus was, what comes after
  // it where the Tab moves it. A frame that took any starts the settling frames again.
  void TakeFrameEvents(TWindowEvents& events);
  // Whether an event is for the form. An overlay shares the game window's events: only
  // the keys and text while it has the keyboard, and the mouse over it (or held since a
  // click on it, or leaving it) are its own; a window's events are all its own.
  bool ForForm(const SDL_Event& e) const;
  // An overlay being shown again: what came while it was hidden was the game's (its
  // keys would otherwise be typed into the form), and no key or button is held.
  void ForgetHiddenInput();
  // Text typed by a key that went down with Alt held, as that key's own character
  // (either case): the window's shortcut, not text. AltGr types other characters.
  bool AltShortcutText(std::string_view text) const;
  // Hands one event to ImGui and to the form's events.
  void Take(const SDL_Event& e, TWindowEvents& events);
  // The frame's keyboard, from the form's first widget to its last: this window's
  // keys take the place of those of the frame this one's drawing interrupted, if any,
  // which are back as it ends.
  void OpenFrameKeys();
  void CloseFrameKeys();
  // In front, the window the player answers before the others: a modal one while it
  // is shown, any while a box is up over its form. The others are disabled meanwhile
  // (evroute's front reader), and it takes the keyboard as it comes to the front, as a
  // box or dialog does when it appears, however it was opened.
  void UpdateFront();
  // The player went to another of the program's windows (a click, a key, Alt+Tab, a
  // pager's request): it hands the keyboard to the window in front and raises it, as a
  // desktop's owner window does for its modal dialog. Asked once for each time the
  // keyboard went elsewhere, and again for each click or key there.
  void HandKeyboardToFront();
  // After a frame: whether one of the form's text fields has the keyboard now (ImGui
  // tells WantTextInput a frame later), and where its caret is.
  void FollowFields();
  // Whether one of the form's text fields has the keyboard: SDL's text input follows.
  void SetFieldActive(bool active);

  // Its size and place (imgui_window_place.cpp).
  // The form takes the window's size (a sizeable window's, after the player or the
  // window manager changed it); a size the game did not give it is the player's, kept
  // for its next showing.
  void FollowSize();
  // The sizes the game asked for its tool window, oldest first, whose reports have not
  // come yet: a report may come after the game asked again. A report comes only for a
  // change: asked for the size it has (or will have once the reports to come are in),
  // the window brings none.
  void AskedFor(TSize size);
  // Whether `size` answers one of the game's requests (and so those before it, which
  // came or were overtaken); else the size is the player's.
  bool ReportOfAsked(TSize size);
  // A tool window goes beside its owner within the desktop's work area (BesidePlace),
  // at the size wanted or narrowed to the room there. `shown`: the window manager drew
  // its frame already; the window moves only when that frame was guessed wrong.
  void PlaceBesideOwner(bool shown = false);
  // The position (x, y) for a window of `width` × `height` beside `other`.
  static void PlaceBeside(SDL_Window* other, int width, int height, int& x, int& y);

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
  uint32_t handedAt_ = 0;             // when it was last asked for (SDL ticks)
  // A request the window manager let go (amid a change of focus of its own) is made
  // again this long after, while the keyboard stays on another of the program's windows.
  static constexpr uint32_t kHandAgainMs = 300;
  GLuint picture_ = 0, pictureFbo_ = 0;  // the last frame drawn (KeepPicture)
  int pictureW_ = 0, pictureH_ = 0;
  SDL_Keycode altKey_ = 0;  // the last key went down with Alt held (0: it did not)
  std::vector<TKeyStroke> strokes_;  // the desktop keys taken for this frame
  std::unordered_map<ImGuiID, KeyScope> scopes_;  // the form's and its boxes' keyboards
  FrameKeys outerKeys_;  // the frame this one's drawing interrupted, if any
  bool visible_ = true;
  bool centreWhenShown_ = false;  // opened hidden, to be centred at its size when shown
  bool fieldActive_ = false;      // one of its text fields has the keyboard (textin)
  bool caretPlaced_ = false;      // a text field with the keyboard placed its caret at the last frame...
  TRect caret_;                   // ...there (window pixels)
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

}  // namespace gui::detail
