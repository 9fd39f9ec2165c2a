#include "frontend/net_views.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/message_box.h"

namespace {

constexpr int kSetW = 300;
constexpr int kSetH = 250;
// The set-up dialog services the network this often while a session is open or a
// join waits, whether it draws or not; with neither there is nothing to answer, and
// it only looks now and then.
constexpr uint32_t kNetServiceMs = 5;
constexpr uint32_t kNoSessionServiceMs = 250;

const std::vector<std::string> kPrecisions = {"高精度", "低精度"};
const std::vector<std::string> kRoles = {"親として待機", "子として親に接続", "観戦する"};
const std::vector<std::string> kPathKinds = {"パスワード", "IPアドレス"};

}  // namespace

std::string TNetSetView::AllTexts() {
  std::string all =
      "ネット対戦準備ウィンドウ名前関係親として待機子として親に接続観戦する接続パスパスワードIPアドレス"
      "接続設定接続精度高精度低精度OKキャンセルしばらくお待ちください･･･ポート指定ポート番号を指定"
      "自動接続失敗しました。手動接続を試みますか？はいいいえ手動接続アドレスポート接続"
      "ホストとして待機できませんでした（ポートが使用中かもしれません）"
      "接続できませんでした接続先のアドレスを入力してください相手のPCはゲームのバージョンが違うようです･･･";
  for (const char* h : kNetHandles) all += h;
  return all;
}

namespace {

// Within a box: its caption at the top, the room between a text and the buttons under
// it, the buttons' size.
constexpr int kCaptionY = 6;
constexpr int kTextGap = 16;
constexpr int kButtonW = 70, kButtonH = 22;

// Where the buttons go under a text wrapped within `width` at `textY` (no higher than
// `lowest`), and the height of a box with them at its bottom.
int ButtonsBelow(int textY, int width, std::string_view text, int lowest = 0) {
  return std::max(lowest, textY + gui::MeasureText(text, width).H + kTextGap);
}
int BoxHeight(int buttonsY) { return buttonsY + kButtonH + 8; }

// A box over a form for the prompts that Windows would show as their own dialogs,
// with its caption (none when empty); it takes the clicks and keys while it is up.
bool Box(bool shown, int x, int y, int width, int height, std::string_view id, std::string_view caption) {
  if (!gui::BeginBox(shown, x, y, width, height, id)) return false;
  if (!caption.empty()) gui::Label(8, kCaptionY, caption);
  return true;
}

// The set-up dialog's boxes, at one place over it.
constexpr int kSetBoxX = 20, kSetBoxY = 50, kSetBoxW = kSetW - 40;
bool SetupBox(bool shown, int height, const char* caption) {
  return Box(shown, kSetBoxX, kSetBoxY, kSetBoxW, height, caption, caption);
}

// A box's two buttons side by side in its middle at `y`: the default one (Enter) and
// the way back (Esc). 1 for the first, 0 for the second, -1 for neither.
int BoxButtons(int width, int y, const char* ok, const char* back) {
  int answer = -1;
  if (gui::Button(width / 2 - kButtonW - 10, y, kButtonW, kButtonH, ok, true, gui::ButtonRole::Default)) answer = 1;
  if (gui::Button(width / 2 + 10, y, kButtonW, kButtonH, back, true, gui::ButtonRole::Cancel)) answer = 0;
  return answer;
}

}  // namespace

int AskYesNo(bool shown, int x, int y, int width, std::string_view id, std::string_view caption,
             std::string_view text) {
  const int textY = caption.empty() ? 10 : kCaptionY + 20;
  const int textW = width - 16;
  const int buttonsY = ButtonsBelow(textY, textW, text);
  if (!Box(shown, x, y, width, BoxHeight(buttonsY), id, caption)) return -1;
  gui::LabelWrapped(8, textY, textW, text);
  const int answer = BoxButtons(width, buttonsY, "はい", "いいえ");
  gui::EndBox();
  return answer;
}

namespace {

// The dialog and its boxes answer the keyboard as desktop dialogs do (the window's
// desktop keys): the fields and buttons in the order placed here are the Tab order,
// and each names its default button (Enter) and its way back (Esc).
void DrawSetup(TNetSetF& f) {
  using gui::ButtonRole;
  const bool idle = f.Phase == nsIdle;
  gui::FormTakesKeys(f.Phase != nsAskPort && f.Phase != nsAskManual && f.Phase != nsManual);
  gui::GroupBox(8, 6, kSetW - 16, 44, "名前");
  gui::TextEdit(18, 24, kSetW - 36, "Edit2", f.Edit2, 63, nullptr, idle);

  gui::GroupBox(8, 56, 140, 78, "関係");
  if (int role = gui::RadioGroup(16, 74, 19, "RGroup1", kRoles, f.RGroup1, idle); role >= 0) f.RGroup1Click(role);

  if (f.GBox1Visible) {
    gui::GroupBox(156, 56, kSetW - 164, 78, "接続設定");
    gui::Label(166, 76, "接続精度");
    if (idle) gui::ComboBox(166, 96, 110, "CBox1", kPrecisions, f.CBox1);
  } else {
    gui::Label(158, 60, "接続パス");
    gui::TextEdit(158, 78, kSetW - 168, "Edit1", f.Edit1, 255, nullptr, idle);
    if (int kind = gui::RadioGroup(158, 102, 16, "RadioPass", kPathKinds, f.RadioPass ? 0 : 1, idle); kind >= 0)
      f.RadioPass = kind == 0;
  }

  // The report of the last attempt, in the form while no box is over it.
  const bool boxUp = f.Phase == nsAskPort || f.Phase == nsAskManual || f.Phase == nsManual;
  if (!f.Report.empty() && !boxUp) gui::LabelWrapped(10, 142, kSetW - 20, f.Report);
  if (gui::Button(60, 188, 80, 24, "OK", f.OKBtnEnabled && idle, ButtonRole::Default)) f.OKBtnClick(gui::ShiftHeld());
  if (gui::Button(160, 188, 80, 24, "キャンセル", true, ButtonRole::Cancel)) f.CanBtnClick();
  gui::StatusBar(0, kSetH - 20, kSetW, 20, f.StBar1);

  // Each box is placed while it is up or going (one that goes is taken away first).
  if (SetupBox(f.Phase == nsAskPort, BoxHeight(76), "ポート指定")) {
    gui::Label(8, 26, "ポート番号を指定");
    gui::TextEdit(8, 44, kSetBoxW - 16, "port", f.PortText, 15);
    if (int ok = BoxButtons(kSetBoxW, 76, "OK", "キャンセル"); ok >= 0)
      f.PortAnswer(ok == 1 ? std::optional<std::string_view>(f.PortText) : std::nullopt);
    gui::EndBox();
  }
  if (int yes = AskYesNo(f.Phase == nsAskManual, kSetBoxX, kSetBoxY, kSetBoxW, "ネット対戦準備ウィンドウ",
                         "ネット対戦準備ウィンドウ", "自動接続失敗しました。手動接続を試みますか？");
      yes >= 0)
    f.ManualAnswer(yes == 1);
  // Its own report goes between the fields and the buttons, which move down as far as
  // it needs.
  constexpr int kManualReportY = 76;
  const int manualButtonsY =
      f.ManualReport.empty() ? 100 : ButtonsBelow(kManualReportY, kSetBoxW - 16, f.ManualReport, 100);
  if (SetupBox(f.Phase == nsManual, BoxHeight(manualButtonsY), "手動接続")) {
    gui::Label(8, 28, "アドレス");
    gui::TextEdit(70, 26, kSetBoxW - 80, "maddr", f.ManualAddress, 255);
    gui::Label(8, 52, "ポート");
    gui::TextEdit(70, 50, 80, "mport", f.ManualPort, 15);
    if (!f.ManualReport.empty()) gui::LabelWrapped(8, kManualReportY, kSetBoxW - 16, f.ManualReport);
    if (int connect = BoxButtons(kSetBoxW, manualButtonsY, "接続", "キャンセル"); connect == 1) f.ManualConnect();
    else if (connect == 0) f.ManualCancel();
    gui::EndBox();
  }
}

TNetSetView::TShown SetupShown(const TNetSetF& f) {
  return TNetSetView::TShown{f.Edit2,      f.Edit1,   f.StBar1, f.Report,  f.ManualAddress,
                             f.ManualPort, f.ManualReport, f.RGroup1, f.CBox1, f.Phase,
                             f.RadioPass,  f.GBox1Visible, f.OKBtnEnabled};
}

TNetWinView::TShown LogShown(const TNetWinF& f) {
  return TNetWinView::TShown{f.List1.size(),
                             f.List1.empty() ? std::string() : f.List1.back(),
                             f.InfoLabel,
                             f.Label1,
                             f.EditIP,
                             f.Edit1,
                             f.LBox1,
                             f.PasswordShown,
                             f.ConfirmingClose,
                             f.OutBtnVisible,
                             f.InSession};
}

}  // namespace

std::unique_ptr<TNetSetView> TNetSetView::Open(TNetSetF& form, std::string* error) {
  auto window = gui::DialogWindow::CreateHidden("ネット対戦準備ウィンドウ", kSetW, kSetH, AllTexts(), error);
  if (!window) return nullptr;
  window->SetModal(true);  // the game window is disabled under it
  window->SetOwner(DDDD != nullptr ? DDDD->NativeWindow() : nullptr);  // and stays under it
  window->SetDesktopKeys(gui::DesktopKeys::All);
  window->SetVisible(true);
  return std::unique_ptr<TNetSetView>(new TNetSetView(form, std::move(window)));
}

void TNetSetView::Frame(gui::TCapture* capture) {
  gui::TWindowEvents events;
  window_->BeginFrame(events);
  if (events.CloseRequested) form_.CanBtnClick();
  DrawSetup(form_);
  window_->EndFrame(capture);
}

bool TNetSetView::Pass(uint32_t nowMs) {
  TShown now = SetupShown(form_);
  bool changed = now != shown_;
  if (changed) shown_ = std::move(now);
  if (!pace_.Due(*window_, nowMs, changed)) return false;
  Frame();
  shown_ = SetupShown(form_);
  return true;
}

void RunNetSetupDialog() {
  TNetSetupServices& services = GameNetSetupServices();
  TNetSetF form(services);
  std::string error;
  auto view = TNetSetView::Open(form, &error);
  if (!view) {
    ui::ShowMessageBox("ネット対戦準備ウィンドウを開けません: " + error, "Kirameth", ui::MessageIcon::Error);
    return;
  }
  form.FormShow();
  uint32_t serviced = clk::NowMs() - kNoSessionServiceMs;
  while (form.Phase != nsClosed) {
    // The network is serviced at its own pace; while a join waits, Service does it.
    uint32_t period = form.Phase == nsConnecting || services.SessionOpen() || services.SessionJoining()
                          ? kNetServiceMs
                          : kNoSessionServiceMs;
    uint32_t now = clk::NowMs();
    if (now - serviced >= period) {
      serviced = now;
      if (form.Phase == nsConnecting) form.Service();
      else services.PollSession();
    }
    view->Pass(now);
    if (form.Phase == nsClosed) break;
    // A click that starts a join shortens the wait at once.
    if (form.Phase == nsConnecting) period = kNetServiceMs;
    now = clk::NowMs();
    uint32_t since = now - serviced;
    view->Wait(now, since < period ? period - since : 0);
  }
}

std::string TNetWinView::AllTexts() {
  return "ログウィンドウ接続パスワードIPアドレス◇情報： 低精度高精度勝マッチ野次いれる切断する遅延許容量"
         "通信を切ってもよろしいですか？？はいいいえIPｱﾄﾞﾚｽの取得に失敗";
}

TNetWinLayout TNetWinLayout::Of(int width, int height) {
  constexpr int kPlayersW = 72, kPanelW = 136, kPad = 6;
  constexpr int kControlW = kPanelW - 2 * kPad;
  TNetWinLayout l;
  const int px = std::max(width - kPanelW, kPlayersW);
  l.LBox1 = {0, 0, kPlayersW, height};
  l.Panel1 = {px, 0, width - px, height};
  l.List1 = {kPlayersW, 0, px - kPlayersW, height};
  const int x = px + kPad;
  l.Label1 = {x, 6, kControlW - 28, 16};
  l.IPPassBtn = {x + kControlW - 24, 3, 24, 19};
  l.EditIP = {x, 25, kControlW, 20};
  l.InfoLabel = {x, 52, kControlW, 30};
  l.Edit1 = {x, 88, kControlW, 20};
  l.Button1 = {x + kControlW - 76, 112, 76, 20};
  l.OutBtn = {x, 136, 76, 20};
  return l;
}

std::unique_ptr<TNetWinView> TNetWinView::Open(std::string* error, void* gameWindow) {
  // A tool window beside the game, which keeps the keyboard (F4 and Esc work at once).
  std::unique_ptr<gui::DialogWindow> window =
      gameWindow != nullptr ? gui::DialogWindow::CreateTool("ログウィンドウ", kNetWinW, kNetWinH, kNetWinMinW,
                                                            kNetWinMinH, AllTexts(), error, gameWindow)
                            : gui::DialogWindow::Create("ログウィンドウ", kNetWinW, kNetWinH, AllTexts(), error,
                                                        nullptr, false);
  if (!window) return nullptr;
  window->SetTakesQuit(false);  // the game answers the quit request
  window->SetSwapWait(false);   // drawn between the game's frames
  window->SetDesktopKeys(gui::DesktopKeys::Boxes);  // the close question's keys
  return std::unique_ptr<TNetWinView>(new TNetWinView(std::move(window), false));
}

std::unique_ptr<TNetWinView> TNetWinView::OpenPanel(void* gameWindow, std::string* error) {
  auto window = gui::DialogWindow::CreateOverlay(gameWindow, kNetWinW, kNetWinH, AllTexts(), error);
  if (!window) return nullptr;
  return std::unique_ptr<TNetWinView>(new TNetWinView(std::move(window), true));
}

void TNetWinView::Frame(gui::TCapture* capture) {
  TNetWinF& f = NetWinF;
  gui::TWindowEvents events;
  window_->BeginFrame(events);
  if (events.CloseRequested && !panel_) f.FormCloseQuery();

  const gui::TSize size = window_->ClientSize();
  const TNetWinLayout l = TNetWinLayout::Of(size.W, size.H);
  gui::TextLines(l.List1.X, l.List1.Y, l.List1.W, l.List1.H, "List1", f.List1);
  gui::ListBox(l.LBox1.X, l.LBox1.Y, l.LBox1.W, l.LBox1.H, "LBox1", f.LBox1, -1);
  gui::Panel(l.Panel1.X, l.Panel1.Y, l.Panel1.W, l.Panel1.H);
  if (f.PasswordShown) {
    gui::Label(l.Label1.X, l.Label1.Y, f.Label1);
    gui::Edit(l.EditIP.X, l.EditIP.Y, l.EditIP.W, "EditIP", f.EditIP, false);
    if (gui::Button(l.IPPassBtn.X, l.IPPassBtn.Y, l.IPPassBtn.W, l.IPPassBtn.H, "◇")) f.IPPassBtnClick();
  }
  gui::LabelWrapped(l.InfoLabel.X, l.InfoLabel.Y, l.InfoLabel.W, f.InfoLabel);
  bool active = false;
  bool enter = false;
  if (f.InSession) {
    enter = gui::SendLine(l.Edit1.X, l.Edit1.Y, l.Edit1.W, "Edit1", f.Edit1, 255, &active);
  } else {
    // No session: a chat line of another name, so that the edit loses whatever it
    // was typing, shown empty and taking nothing.
    std::string none;
    gui::TextEdit(l.Edit1.X, l.Edit1.Y, l.Edit1.W, "Edit1Off", none, 255, nullptr, false);
  }
  // Only while this window (or the game window under the panel) has the keyboard.
  f.SetChatFocus(active && window_->HasKeyboardFocus());
  if (gui::Button(l.Button1.X, l.Button1.Y, l.Button1.W, l.Button1.H, "野次いれる", f.InSession) || enter)
    f.Button1Click();
  if (f.OutBtnVisible && gui::Button(l.OutBtn.X, l.OutBtn.Y, l.OutBtn.W, l.OutBtn.H, "切断する")) f.OutBtnClick();

  // The question in the middle of the window.
  const int boxW = std::min(280, size.W - 16);
  if (int yes = AskYesNo(f.ConfirmingClose, (size.W - boxW) / 2, std::max(8, size.H / 2 - 50), boxW, "confirm", "",
                         "通信を切ってもよろしいですか？？");
      yes >= 0)
    f.CloseAnswer(yes == 1);
  window_->EndFrame(capture);
  shown_ = LogShown(f);
}

bool TNetWinView::Due(uint32_t nowMs) {
  TShown now = LogShown(NetWinF);
  bool changed = now != shown_;
  if (changed) shown_ = std::move(now);
  return pace_.Due(*window_, nowMs, changed);
}

bool TNetWinView::Pass(uint32_t nowMs) {
  if (!Due(nowMs)) return false;
  Frame();
  return true;
}

uint32_t TNetWinView::DueInMs(uint32_t nowMs) {
  if (LogShown(NetWinF) != shown_) return 0;
  return pace_.DueInMs(*window_, nowMs);
}

TNetWinHost::~TNetWinHost() { NetWinF.SetChatFocus(false); }

bool TNetWinHost::Ensure() {
  if (view_) return true;
  if (failed_ || gameWindow_ == nullptr) return false;
  std::string error;
  view_ = fullScreen_ ? TNetWinView::OpenPanel(gameWindow_, &error) : TNetWinView::Open(&error, gameWindow_);
  if (!view_) {
    failed_ = true;
    logging::Line("network: the log window cannot open: " + error);
    return false;
  }
  return true;
}

bool TNetWinHost::PanelShown() const { return fullScreen_ && view_ && view_->Window().Visible(); }

bool TNetWinHost::Service(uint32_t nowMs) {
  if (fullScreen_) {
    // Drawn with the game picture; here it only follows the form.
    if (view_) view_->Window().SetVisible(NetWinF.Visible);
    if (!NetWinF.Visible) NetWinF.SetChatFocus(false);
    return false;
  }
  if (!NetWinF.Visible) {
    if (view_) view_->Window().SetVisible(false);
    NetWinF.SetChatFocus(false);
    return false;
  }
  if (!Ensure()) return false;
  view_->Window().SetVisible(true);
  return view_->Pass(nowMs);
}

void TNetWinHost::LogKey() {
  // Shown, the log leaves the keyboard with the game, as the window beside a game
  // does: a click on its chat line gives it the keyboard.
  NetWinF.Visible = !NetWinF.Visible;
  if (!NetWinF.Visible) NetWinF.SetChatFocus(false);
}

bool TNetWinHost::PanelWanted() const { return fullScreen_ && NetWinF.Visible && !failed_; }

bool TNetWinHost::PanelDue() {
  if (!showingAgain_) presented_ = true;
  showingAgain_ = false;
  onPicture_ = PanelWanted();
  return onPicture_;
}

bool TNetWinHost::PanelFrameDue(uint32_t nowMs) {
  if (!fullScreen_) return false;
  if (presented_) {  // the game showed a picture, and the panel went with it
    presented_ = false;
    return false;
  }
  const bool wanted = PanelWanted();
  showingAgain_ = wanted != onPicture_ || (wanted && Ensure() && view_->Due(nowMs));
  return showingAgain_;
}

uint32_t TNetWinHost::DueInMs(uint32_t nowMs) {
  if (!view_) return gui::FramePace::kNotDue;  // none open, nor to be opened
  if (fullScreen_) {
    const bool wanted = PanelWanted();
    if (wanted != onPicture_) return 0;
    return wanted ? view_->DueInMs(nowMs) : gui::FramePace::kNotDue;
  }
  return NetWinF.Visible ? view_->DueInMs(nowMs) : gui::FramePace::kNotDue;
}

void TNetWinHost::DrawPanel() {
  if (!PanelWanted() || !Ensure()) return;
  view_->Window().SetVisible(true);
  view_->Frame();
}
