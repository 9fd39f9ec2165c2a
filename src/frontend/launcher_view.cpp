/*
 * Draws the launcher form with immediate-mode controls and feeds window input back to it. Run
 * repeats Pass and Wait until the form's Result leaves Open; Pass ticks the pad timer and calls
 * Frame when a redraw is due. Frame hands the collected input to the form first and then draws,
 * and a control clicked while drawing calls its handler on the spot. The form owns the state shown
 * here, while this side keeps only the window, the picture's texture and the timing. RunLauncher
 * ties it together and decides when the pads are released.
 */
#include "frontend/launcher_view.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/launcher.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/pads.h"

namespace {

using namespace launcher;
namespace text = launcher_text;

constexpr int kTitleHeight = 22;
constexpr int kStatusHeight = 20;
constexpr int kTabY = 24;
constexpr int kPageY = 44;
constexpr int kPageHeight = 232;
// The page starts 2 pixels into the 253-wide panel, so this width leaves 2 on the right as well.
constexpr int kPageWidth = 249;
constexpr int kButtonsY = 284;
// The pad capture timer's tick while a pad edit has the focus, and the longest wait
// for an event while it has not.
constexpr uint32_t kTimerMs = 15;
constexpr uint32_t kIdleWaitMs = 1000;

// Takes the focus off a key or pad edit, so that later keys bind nothing and pad capture stops. It
// is called ahead of the clicked control's own handler.
void Clicked(TForm2& form) { form.SetFocus(kFocusOther); }

}  // namespace

TLauncherWindow::TLauncherWindow(TForm2& form, std::unique_ptr<gui::DialogWindow> window)
    : form_(form), window_(std::move(window)) {}

TLauncherWindow::~TLauncherWindow() {
  // The texture is freed through the window, so this has to happen while window_ still exists; 0
  // means no texture.
  if (logo_) window_->FreeTexture(logo_);
}

std::unique_ptr<TLauncherWindow> TLauncherWindow::Open(TForm2& form, std::string* error) {
  // The starting width comes from the form, so FormCreate has to run before the window is opened.
  auto window = gui::DialogWindow::Create(text::kCaption, form.ClientWidth, kLauncherClientHeight,
                                          AllTexts(), error);
  if (!window) return nullptr;
  return std::unique_ptr<TLauncherWindow>(new TLauncherWindow(form, std::move(window)));
}

// Joins the fixed texts and the signs of the key names into one string, which Open passes to the
// window on creation. Nothing gathers them by itself, so a text added to launcher_text has to be
// listed here too.
std::string TLauncherWindow::AllTexts() {
  std::string all;
  auto add = [&all](const char* s) { all += s; };
  for (const char* s : {text::kCaption, text::kTitle, text::kPleaseWait, text::kStatusStart, text::kCheck2,
                        text::kCheck2Hint, text::kCheckFPS, text::kChecklogo, text::kCNoBGM, text::kCheckVWait,
                        text::kCheckVWaitHint, text::kCheckF640, text::kCheckAvi, text::kOKBtn, text::kCanBtn,
                        text::kPadsFound, text::kPadLBtn, text::kLabel30, text::kButton, text::kCheckPd})
    add(s);
  for (const char* s : text::kPages) add(s);
  for (const char* s : text::kInnerPages) add(s);
  for (const char* s : text::kRadio) add(s);
  for (const char* s : text::kRadioHints) add(s);
  for (const char* s : text::kPage1Notes) add(s);
  for (const char* s : text::kPage2Notes) add(s);
  for (const char* s : text::kPlayers) add(s);
  for (const char* s : text::kKeyRows) add(s);
  for (const char* s : text::kPadRows) add(s);
  for (const char* s : text::kPadNotes) add(s);
  add("0123456789↑↓←→()");  // key names and button numbers
  return all;
}

void TLauncherWindow::Frame(gui::TCapture* capture) {
  gui::TWindowEvents events;
  // Applies a width that a handler changed during the previous frame, such as hiding the picture.
  window_->SetClientSize(form_.ClientWidth, kLauncherClientHeight);
  window_->BeginFrame(events);
  // Characters go before key releases, so that a number pad key's own code replaces the digit's
  // code.
  for (char32_t c : events.Typed) form_.TypedChar(c);
  for (int32_t vk : events.KeyUps) form_.KeyUp(vk);
  for (char letter : events.AltLetters) {
    if (letter == 's') form_.OKBtnClick();
    if (letter == 'c') form_.CanBtnClick();
  }
  // Closing counts only while the form is open, so a start by Alt+S in the same frame is not
  // turned into a cancel.
  if (events.CloseRequested && form_.Result == TForm2::TResult::Open) form_.Result = TForm2::TResult::Cancelled;
  // Follows the input, since a typed p may just have loaded another picture.
  UpdateLogoTexture();
  Draw();
  window_->EndFrame(capture);
}

// Snapshot of what a timer tick can change on screen. If Timer1Timer comes to alter another
// visible field, it must be added here, or Pass will not report the change.
TLauncherWindow::TTimerShown TLauncherWindow::TimerShown() const {
  return TTimerShown{{form_.EditsP[0], form_.EditsP[1], form_.EditsP[2], form_.EditsP[3]}, form_.Focus};
}

bool TLauncherWindow::Pass(uint32_t nowMs) {
  bool changed = false;
  // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFFA to 9
  // it is 15, which is a tick.
  if (form_.Timer1Enabled && nowMs - lastTick_ >= kTimerMs) {
    lastTick_ = nowMs;
    TTimerShown before = TimerShown();
    form_.Timer1Timer();
    // A button held down rewrites the same text on each tick, which compares equal and so does not
    // count as a change.
    changed = TimerShown() != before;
  }
  if (!pace_.Due(*window_, nowMs, changed)) return false;
  Frame();
  return true;
}

void TLauncherWindow::Wait(uint32_t nowMs) {
  uint32_t wait = kIdleWaitMs;
  if (form_.Timer1Enabled) {
    uint32_t since = nowMs - lastTick_;
    // 6 ms after the last tick this waits 9 more; after 15 or more it does not wait, as a tick is
    // already due.
    wait = since < kTimerMs ? kTimerMs - since : 0;
  }
  pace_.Wait(*window_, nowMs, wait);
}

void TLauncherWindow::Run() {
  while (form_.Result == TForm2::TResult::Open) {
    Pass(clk::NowMs());
    // Checked again so that a finished form does not sit through a wait of up to a second.
    if (form_.Result != TForm2::TResult::Open) break;
    Wait(clk::NowMs());
  }
  // Label1 is drawn before the start button is handled, so a click needs one more frame to show
  // the new title text. Both buttons are disabled by then and closing is ignored, so this frame
  // cannot change Result.
  if (form_.Result == TForm2::TResult::Started) Frame();  // "Please Wait..."
}

void TLauncherWindow::UpdateLogoTexture() {
  // The serial tells whether the form loaded again; without this test the texture would be rebuilt
  // in each frame.
  if (logoSerial_ == form_.LogoSerial) return;
  logoSerial_ = form_.LogoSerial;
  if (logo_) window_->FreeTexture(logo_);
  // Cleared before the early return, so that a form without a picture does not keep a freed
  // handle.
  logo_ = 0;
  if (!form_.Image1) return;
  const Bitmap& bmp = *form_.Image1;
  std::vector<uint8_t> rgba(static_cast<size_t>(bmp.Width) * bmp.Height * 4);
  for (int32_t y = 0; y < bmp.Height; ++y)
    for (int32_t x = 0; x < bmp.Width; ++x) {
      // Reorders the packed value to R, G, B bytes and makes the pixel opaque: 0x00FF8040 becomes
      // FF 80 40 FF.
      uint32_t argb = bmp.PixelARGB(x, y);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * bmp.Width + x) * 4];
      p[0] = static_cast<uint8_t>(argb >> 16);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb);
      p[3] = 255;
    }
  logo_ = window_->UploadTexture(bmp.Width, bmp.Height, rgba.data());
}

void TLauncherWindow::Draw() {
  // Read once, so a click that changes ClientWidth does not shift the rest of this frame; the next
  // one resizes the window.
  int width = form_.ClientWidth;
  gui::Label(4, 5, form_.Label1);
  if (form_.Image1Visible && form_.Image1 && logo_) {
    // Limits the height to the space between the title and the status bar.
    int h = std::min(form_.Image1->Height, kLauncherClientHeight - kTitleHeight - kStatusHeight);
    gui::Image(0, kTitleHeight, form_.Image1->Width, h, logo_);
  }
  // The panel keeps to the right edge: with a picture 320 wide the client is 573 and x0 is 320,
  // with the picture hidden it is 255 and x0 is 2.
  int x0 = width - kPanelWidth;
  for (int page = 0; page < 3; ++page) {
    // The tabs come before the page, so a click already shows the new page in this frame.
    if (gui::TabButton(x0 + 2 + page * 72, kTabY, 72, text::kPages[page], form_.Page == page)) {
      form_.Page = page;
      Clicked(form_);
    }
  }
  gui::Panel(x0 + 2, kPageY, kPageWidth, kPageHeight);
  if (form_.Page == kPageGeneral) DrawGeneralPage(x0);
  else if (form_.Page == kPageKeys) DrawKeyPage(x0);
  else DrawPadPage(x0);

  if (gui::Button(x0 + 6, kButtonsY, 118, 26, text::kOKBtn, form_.OKBtnEnabled)) {
    Clicked(form_);
    form_.OKBtnClick();
  }
  if (gui::Button(x0 + 130, kButtonsY, 118, 26, text::kCanBtn, form_.CanBtnEnabled)) {
    Clicked(form_);
    form_.CanBtnClick();
  }
  gui::StatusBar(0, kLauncherClientHeight - kStatusHeight, width, kStatusHeight, form_.StBar);
}

void TLauncherWindow::DrawGeneralPage(int x0) {
  int x = x0 + 10;
  if (form_.InnerPage == 0) {
    for (int r = 1; r <= 3; ++r) {
      if (gui::RadioButton(x, 52 + (r - 1) * 19, text::kRadio[r - 1], form_.Radio == r)) {
        Clicked(form_);
        form_.Radio1Click(r);
      }
      // Each hint directly follows the control it describes; keep the pairs together when adding
      // rows.
      gui::Hint(text::kRadioHints[r - 1]);
    }
    if (gui::CheckBox(x, 114, text::kCheck2, form_.Check2)) Clicked(form_);
    gui::Hint(text::kCheck2Hint);
    if (gui::CheckBox(x, 133, text::kCheckFPS, form_.CheckFPS)) Clicked(form_);
    if (gui::CheckBox(x, 152, text::kChecklogo, form_.Checklogo)) {
      Clicked(form_);
      // The handler reads Checklogo, so it has to run after the box has changed it.
      form_.ChecklogoClick();
    }
    if (gui::CheckBox(x, 171, text::kCNoBGM, form_.CNoBGM)) Clicked(form_);
    gui::Label(x, 200, text::kPage1Notes[0]);
    gui::Label(x, 216, text::kPage1Notes[1]);
  } else {
    if (gui::CheckBox(x, 52, text::kCheckVWait, form_.CheckVWait)) Clicked(form_);
    gui::Hint(text::kCheckVWaitHint);
    if (gui::CheckBox(x, 71, text::kCheckF640, form_.CheckF640)) Clicked(form_);
    if (gui::CheckBox(x, 90, text::kCheckAvi, form_.CheckAvi)) Clicked(form_);
    gui::LabelWrapped(x, 122, kPageWidth - 16, text::kPage2Notes[0]);
    gui::LabelWrapped(x, 164, kPageWidth - 16, text::kPage2Notes[1]);
  }
  // Unlike the main tabs, these come after the contents, so a click takes effect in the next
  // frame.
  for (int inner = 0; inner < 2; ++inner) {
    if (gui::TabButton(x0 + 4 + inner * 64, kPageY + kPageHeight - 22, 64, text::kInnerPages[inner],
                       form_.InnerPage == inner, false)) {
      form_.InnerPage = inner;
      Clicked(form_);
    }
  }
}

void TLauncherWindow::DrawKeyPage(int x0) {
  gui::Label(x0 + 106, 52, text::kPlayers[0]);
  gui::Label(x0 + 188, 52, text::kPlayers[1]);
  for (int row = 0; row < 8; ++row) {
    int y = 72 + row * 24;
    gui::Label(x0 + 10, y + 2, text::kKeyRows[row]);
    for (int player = 0; player < 2; ++player) {
      // Numbers the edits as SetKeyForEdit splits them: the second player's row 3 is focus 12,
      // Edits[11] and Keys[3]. The row captions must keep the order of Keys.
      int focus = kFocusEdit1 + player * 8 + row;
      std::string id = "Edit" + std::to_string(focus);
      if (gui::Edit(x0 + 84 + player * 80, y, 74, id, form_.Edits[focus - kFocusEdit1], form_.Focus == focus))
        form_.SetFocus(focus);
    }
  }
}

void TLauncherWindow::DrawPadPage(int x0) {
  int x = x0 + 10;
  gui::Label(x, 54, form_.PadNL + text::kPadsFound);
  if (gui::Button(x0 + 186, 50, 56, 20, text::kPadLBtn)) {
    Clicked(form_);
    form_.PadLBtnClick();
  }
  int clicked = gui::ListBox(x, 76, 232, 52, "PadList", form_.PadList, form_.PadListSelected);
  // -2 stands for no click. A result of -1 still takes the focus away, but PadListClick then
  // leaves the selection alone.
  if (clicked > -2) {
    Clicked(form_);
    form_.PadListClick(clicked);
  }
  gui::Label(x, 134, form_.Label30);
  for (int i = 0; i < 4; ++i) {
    int column = i / 2;  // EditP1 above EditP2 on the left, EditP3 above EditP4 on the right
    // Index 1 lies below 0 and index 2 to its right. Timer1Timer's stick steps, edit ^ 1 and edit
    // ^ 2, depend on this layout.
    int line = i % 2;
    int y = 152 + line * 24;
    gui::Label(x + column * 118, y + 2, text::kPadRows[i]);
    int focus = kFocusEditP1 + i;
    if (gui::Edit(x + column * 118 + 30, y, 78, "EditP" + std::to_string(i + 1), form_.EditsP[i],
                  form_.Focus == focus, form_.EditsPEnabled))
      form_.SetFocus(focus);
  }
  if (gui::CheckBox(x, 204, text::kCheckPd, form_.CheckPd)) Clicked(form_);
  gui::LabelWrapped(x, 226, kPageWidth - 16, text::kPadNotes[0]);
  gui::LabelWrapped(x, 242, kPageWidth - 16, text::kPadNotes[1]);
}

TLauncherEnd RunLauncher() {
  // Static, so that the form Form2 points to outlives this call.
  static std::unique_ptr<IPadInput> pads;
  static std::unique_ptr<TForm2> form;
  pads = CreateSdlPads();
  // The form gets only a borrowed pad pointer. The empty loader and folder select the archive
  // reader and the executable's own folder.
  form = std::make_unique<TForm2>(TLauncherDevices{pads.get(), nullptr, ""});
  Form2 = form.get();
  form->FormCreate();
  // Automated runs (tests) start the game at once with the settings as read, and
  // show and save nothing.
  if (QuitAfterFramesSetting(std::getenv("KIRAMETH_QUIT_AFTER_FRAMES")) > 0) {
    // FormHide clears the form's pad pointer, so it goes before the pads are freed.
    form->FormHide();
    pads.reset();
    return TLauncherEnd::Start;
  }

  std::string error;
  std::unique_ptr<TLauncherWindow> window = TLauncherWindow::Open(*form, &error);
  if (!window) {
    ui::ShowMessageBox("起動設定を開けませんでした: " + error, "Kirameth", ui::MessageIcon::Error);
    pads.reset();
    return TLauncherEnd::NoWindow;
  }
  window->Run();
  // The window refers to the form and is closed first; the form itself stays for the rest of the
  // run.
  window.reset();
  pads.reset();  // hiding the form frees the pad component
  return form->Result == TForm2::TResult::Started ? TLauncherEnd::Start : TLauncherEnd::Cancelled;
}
