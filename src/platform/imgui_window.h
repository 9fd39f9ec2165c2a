// A dialog window of its own (the launcher and the other forms): an SDL2 window with
// an OpenGL context and Dear ImGui, with a Japanese font. Positions and sizes are in
// form pixels; the window scales them on large desktops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// What the player did since the last frame.
struct TWindowEvents {
  // Typed characters, in order, whatever has the focus. A letter or digit typed with
  // Alt held is the window's shortcut (AltLetters), not a typed one; the characters that
  // AltGr types are. While no text field is active (text_input.h) the keys bring no text
  // and pass by the input method: each gives the character the keyboard layout types
  // for it with the modifiers held (textin::TypedWithoutText).
  std::vector<char32_t> Typed;
  std::vector<int32_t> KeyUps;    // released keys as Windows virtual keys (0: no such key)
  std::vector<char> AltLetters;  // Alt + a letter (lower case), for the buttons' accelerators
  bool CloseRequested = false;    // the close button, or the quit request
  // The quit request (the end of the desktop session, an interrupt): the program is to
  // end.
  bool QuitRequested = false;
};

// The picture of one drawn frame, top row first, 4 bytes per pixel (R, G, B, A).
struct TCapture {
  int32_t Width = 0;
  int32_t Height = 0;
  std::vector<uint8_t> Rgba;
};

using TextureId = uintptr_t;

// A rectangle in desktop pixels.
struct TRect {
  int X = 0, Y = 0, W = 0, H = 0;
};
// A size in form pixels.
struct TSize {
  int W = 0, H = 0;
};
// Where a window goes beside `other` inside `area` (the desktop's work area), all
// outer rectangles and sizes (frames included): at `size` right of `other`, else left
// of it; where neither has room, narrowed to the room on its right, else on its left,
// as far as `least` wide; its top level with the other's, moved down or up into the
// area. Where
// no room is wide enough, at `size` (cut to the area) where it covers least of `other`:
// against the side of the area right or left of it, level with it, below or above it
// (the first of these that covers least).
TRect BesidePlace(const TRect& other, const TSize& size, const TSize& least, const TRect& area);

// Who answers the keyboard as a desktop dialog does (DialogWindow::SetDesktopKeys).
enum class DesktopKeys { Off, Boxes, All };

class DialogWindow {
 public:
  // Opens the window. `glyphText` holds every text the window will show, so that the
  // font carries its characters. Null with the reason in `error` when there is no
  // display, no OpenGL or no Japanese font.
  // With `besideWindow` (an SDL_Window*) it opens beside that window, inside the
  // screen, else centred on the desktop. Without `takesKeyboard` it opens, and is
  // shown again, leaving the keyboard with the window that has it (a click on it
  // gives it the keyboard).
  static std::unique_ptr<DialogWindow> Create(std::string_view title, int width, int height,
                                              std::string_view glyphText, std::string* error,
                                              void* besideWindow = nullptr, bool takesKeyboard = true);
  // A sizeable tool window of `owner` (an SDL_Window*): a utility window off the
  // taskbar that the window manager keeps above its owner. Hidden until
  // SetVisible(true); each showing puts it beside its owner within the desktop's work
  // area (BesidePlace) at `width` × `height`, or at the size the player gave it since,
  // narrowed as far as `minWidth` to fit beside; it is never smaller than `minWidth` ×
  // `minHeight`. It appears leaving the keyboard with the window that has it (a click on
  // it gives it the keyboard).
  static std::unique_ptr<DialogWindow> CreateTool(std::string_view title, int width, int height, int minWidth,
                                                  int minHeight, std::string_view glyphText, std::string* error,
                                                  void* owner);
  // The same, hidden until SetVisible(true), then centred on the desktop at its size
  // then: for a form whose size comes from its texts (TextSize).
  static std::unique_ptr<DialogWindow> CreateHidden(std::string_view title, int width, int height,
                                                    std::string_view glyphText, std::string* error);
  // A form drawn over another window (an SDL_Window* whose OpenGL context is current),
  // at its top-left corner: the game window's in-game panel. It reads that window's
  // events beside the window's own reader. BeginFrame and EndFrame run while that
  // context is current and its picture is drawn, before it is shown; EndFrame neither
  // clears nor shows.
  static std::unique_ptr<DialogWindow> CreateOverlay(void* sdlWindow, int width, int height,
                                                     std::string_view glyphText, std::string* error);
  virtual ~DialogWindow() = default;

  // Modal: while it is shown the program's other windows get no input and no close
  // request, and they are drawn again as they ask, from the pictures they showed last
  // (the game window through winev::AnswerRedraws). It takes the keyboard as it is
  // shown, and again whenever the player goes to another of the program's windows (a
  // click, a key, Alt+Tab). A window whose form has a box up (BeginBox) is the same
  // while the box is up, though its loop is the program's own.
  virtual void SetModal(bool modal) = 0;
  // The window (an SDL_Window*) it is a modal dialog of, before it is shown: the
  // desktop keeps it above that one, a full-screen one too.
  virtual void SetOwner(void* owner) = 0;
  // Whether the quit request (the end of the desktop session, an interrupt) reaches
  // this window as CloseRequested; on by default. The log window leaves it to the game.
  virtual void SetTakesQuit(bool takes) = 0;
  // Shows or hides the window (an overlay: draws it or not, with the mouse pointer).
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  // The SDL window (SDL_Window*) it is drawn in.
  virtual void* NativeWindow() const = 0;
  // Whether this window has the keyboard focus of the desktop.
  virtual bool HasKeyboardFocus() const = 0;
  // Whether showing a frame waits for the screen's vertical blank (on by default). A
  // window drawn between the game's frames must not wait.
  virtual void SetSwapWait(bool wait) = 0;
  // Whether its form and the boxes over it answer the keyboard as a desktop dialog's
  // do (off by default): Tab and Shift+Tab move the focus through their fields and
  // buttons in the order they are placed (the first has it as the form or box
  // appears); Space, or Enter, presses the button that has the focus; Enter (the
  // keypad's too) anywhere else presses the default button and Esc the way back
  // (ButtonRole). A key counts when it went down and came up while the same form or
  // box took the keys: one held as it came does not. Radio groups and drop-down lists
  // with the focus take the arrow keys. With Boxes only the boxes do; the form's own
  // fields and buttons keep the keys as a plain form has them (an edit's Enter).
  virtual void SetDesktopKeys(DesktopKeys keys) = 0;

  virtual void SetClientSize(int width, int height) = 0;
  // The form's size now, in form pixels: a sizeable window's follows its window.
  virtual TSize ClientSize() const = 0;
  // Whether the window wants a frame drawn: an event of its own waits, or the frames
  // that let the form settle after an input or a change (hover, a release, a scroll
  // to the end) are not all drawn yet. A form that is not due need not be drawn. Of
  // the window under an overlay, only the keys and text while the form has the
  // keyboard and the mouse over the form (or held since a click on it) count, and
  // nothing that came while the overlay was hidden reaches the form.
  virtual bool FrameDue() = 0;
  // What the form shows changed: a frame is due, and the settling ones after it.
  virtual void RequestFrames() = 0;
  // Waits up to `ms` milliseconds for an event of this window; true when one came.
  // Other windows' events that come meanwhile stay queued for them.
  virtual bool WaitEvents(uint32_t ms) = 0;
  // Pumps the window's events and starts a frame (the whole window is one form).
  // A key or a button that went down and up since the last frame comes up only in the
  // next one, so that the form sees every press however short; FrameDue is then true.
  // What comes after an Enter is the next frame's too: an edit acts on its Enter
  // before it takes the text typed after it.
  virtual void BeginFrame(TWindowEvents& events) = 0;
  // Draws the frame; `capture` receives its picture before it is shown.
  virtual void EndFrame(TCapture* capture = nullptr) = 0;
  // The characters of `text` the font lacks (empty: all are there).
  virtual std::u32string MissingGlyphs(std::string_view text) const = 0;
  // The size of `text` as Label shows it, or LabelWrapped with this `wrapWidth` (> 0).
  virtual TSize TextSize(std::string_view text, int wrapWidth = 0) const = 0;

  virtual TextureId UploadTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void FreeTexture(TextureId texture) = 0;
};

// When a form's frames are drawn: only when one is due (an event, a change of what
// the form shows, the settling frames), at most one every `minFrameMs`.
class FramePace {
 public:
  explicit FramePace(uint32_t minFrameMs) : minFrameMs_(minFrameMs) {}
  // Whether to draw a frame now; `changed`: what the form shows changed since it was
  // last looked at.
  bool Due(DialogWindow& window, uint32_t nowMs, bool changed);
  // Between passes: waits for the window's next event, at most `maxWaitMs` (the
  // form's next timer or network tick); while a frame is due but too soon, only for
  // the rest of its time.
  void Wait(DialogWindow& window, uint32_t nowMs, uint32_t maxWaitMs);
  // How long until a frame is to be drawn if nothing comes: 0 when one is due now, the
  // rest of its time when one is due but too soon, kNotDue when none is.
  uint32_t DueInMs(DialogWindow& window, uint32_t nowMs) const;
  static constexpr uint32_t kNotDue = 0xFFFFFFFFu;

 private:
  uint32_t minFrameMs_;
  bool drawn_ = false;
  uint32_t lastMs_ = 0;
};

// Widgets, valid between BeginFrame and EndFrame. Each is placed at (x, y) in form
// pixels; the ones that can be clicked return true on the click.
void Label(int x, int y, std::string_view text);
// A text wrapped within `width`.
void LabelWrapped(int x, int y, int width, std::string_view text);
// The size of `text` as Label shows it, or LabelWrapped with this `wrapWidth` (> 0).
TSize MeasureText(std::string_view text, int wrapWidth = 0);
// What a button answers besides a click (and Space or Enter while it has the focus)
// in a window with desktop keys: Enter anywhere in its form or box (the default
// button), Esc (the way back), or both (a box's only button).
enum class ButtonRole { Plain, Default, Cancel, DefaultAndCancel };
// "&" marks the accelerator letter (shown underlined).
bool Button(int x, int y, int width, int height, std::string_view caption, bool enabled = true,
            ButtonRole role = ButtonRole::Plain);
bool CheckBox(int x, int y, std::string_view caption, bool& checked);
bool RadioButton(int x, int y, std::string_view caption, bool selected);
// Radio buttons one under the other, `step` pixels apart, as one field; returns the
// item clicked (or chosen with the arrow keys while the group has the focus), -1 for
// none. Disabled, it shows the same and answers nothing.
int RadioGroup(int x, int y, int step, std::string_view id, const std::vector<std::string>& items, int selected,
               bool enabled = true);
// A tooltip for the widget just placed.
void Hint(std::string_view text);
// A page tab; `top` tabs hang below their row, bottom ones above it.
bool TabButton(int x, int y, int width, std::string_view caption, bool selected, bool top = true);
void Panel(int x, int y, int width, int height);
// A read-only edit showing `text`; a click gives it the focus. It takes keys, not text:
// with the focus the keys come as they are pressed (TWindowEvents::Typed, KeyUps),
// past the desktop's input method whatever its mode.
bool Edit(int x, int y, int width, std::string_view id, std::string_view text, bool focused,
          bool enabled = true);
// A list; returns the clicked item, -1 for a click below the items, -2 without a click.
int ListBox(int x, int y, int width, int height, std::string_view id,
            const std::vector<std::string>& items, int selected);
void Image(int x, int y, int width, int height, TextureId texture);
// An editable line of text (UTF-8, at most `maxBytes` bytes). Returns true on Enter;
// `active` tells whether it has the keyboard. With the keyboard it types through the
// desktop's input method: what is being composed shows at its caret, underlined, with
// the line's text after the caret moved aside, and the input method's candidates
// stand beside that caret (textin).
bool TextEdit(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes,
              bool* active = nullptr, bool enabled = true);
// A line that hands over what is typed (a chat line): Enter returns true with `text`,
// then the line is empty and keeps the keyboard for the next one.
bool SendLine(int x, int y, int width, std::string_view id, std::string& text, size_t maxBytes,
              bool* active = nullptr);
// A drop-down list; true when the choice changed.
bool ComboBox(int x, int y, int width, std::string_view id, const std::vector<std::string>& items,
              int& selected);
// Read-only lines, each wrapped within the width, with a vertical scroll bar, kept
// scrolled to the end while it is at the end.
void TextLines(int x, int y, int width, int height, std::string_view id, const std::vector<std::string>& lines);
// A box over the form that takes every click and key while it is up (a question, a
// prompt), the window's and the other windows' of the program: its window takes the
// keyboard as it appears and keeps it as a modal one does (DialogWindow::SetModal).
// The widgets placed between BeginBox and EndBox are placed within it.
// `shown` false takes it away. True while it is up: then EndBox must follow.
bool BeginBox(bool shown, int x, int y, int width, int height, std::string_view id);
void EndBox();
// A message box's sign, `size` pixels square: a blue disc with an "i" (information),
// a yellow triangle with an "!" (warning), a red disc with an "×" (error).
enum class Sign { Information, Warning, Error };
void SignIcon(int x, int y, int size, Sign sign);
// A framed group with its caption.
void GroupBox(int x, int y, int width, int height, std::string_view caption);
// In a window with desktop keys, whether the form itself takes this frame's keys: not
// while a box is up over it. Called before the form's first widget; on by default.
// The boxes are placed after the form's widgets.
void FormTakesKeys(bool takes);
// Whether Shift is held now.
bool ShiftHeld();
void StatusBar(int x, int y, int width, int height, std::string_view text);

}  // namespace gui
