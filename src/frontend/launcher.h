// The launcher form TForm2: the program's first window. It fills and reads the
// settings, lets the player choose the display mode and bind keys and pad buttons,
// and on its start button saves "keys.sav" and hands over to the main window.
//
// This is the form's state and its event handlers, free of any window: the drawing
// layer (launcher_view.cpp) shows the state and calls the handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

class IPadInput;

// What the launcher needs from outside, so that tests can stand in for each piece.
struct TLauncherDevices {
  IPadInput* Pads = nullptr;  // the pad list of the pad page; none: no pads
  // Loads one picture entry from an archive; nothing when it is missing or damaged.
  // None given: the data archive reader.
  std::function<std::optional<Bitmap>(const std::string& archive, const std::string& entry)>
      LoadLogo;
  std::string ExeFolder;  // the program's folder; empty: the running executable's
};

// Focus targets of the form: the sixteen key edits, the four pad edits, or some
// other control.
namespace launcher {
inline constexpr int kFocusNone = 0;
inline constexpr int kFocusEdit1 = 1;    // Edit1 .. Edit16 are 1 .. 16
inline constexpr int kFocusEditP1 = 17;  // EditP1 .. EditP4 are 17 .. 20
inline constexpr int kFocusOther = 21;

inline constexpr int kPageGeneral = 0;  // "ゲーム全般"
inline constexpr int kPageKeys = 1;     // "キー設定 "
inline constexpr int kPagePad = 2;      // "パッド設定"

inline constexpr int kLogoCount = 89;
inline constexpr int kPanelWidth = 253;        // the controls right of the picture
inline constexpr int kHiddenLogoWidth = 255;  // client width without the picture
}  // namespace launcher

// The form's fixed texts (UTF-8).
namespace launcher_text {
inline constexpr const char* kCaption = "起動設定";
inline constexpr const char* kTitle = "  Kirameth  ver0.76";
inline constexpr const char* kPleaseWait = "  Please Wait...";
inline constexpr const char* kStatusStart = "動作の快適なモードを選んでください";
inline constexpr const char* kPages[3] = {"ゲーム全般", "キー設定 ", "パッド設定"};
inline constexpr const char* kInnerPages[2] = {"設定１　", "設定２　"};
inline constexpr const char* kRadio[3] = {"Window mode(320x240)", "Window mode(640x480)",
                                          "FullScreen mode"};
inline constexpr const char* kRadioHints[3] = {"画面は小さい分、動作は高速です。",
                                               "一部のＰＣでは動作が遅くなる可能性アリ。",
                                               "一部のＰＣでは動作が遅くなる可能性アリ。"};
inline constexpr const char* kCheck2 = "Voodoo、Savage用回避策";
inline constexpr const char* kCheck2Hint =
    "VoodooなどのFlash効果が使えないPCのみチェックしてください。";
inline constexpr const char* kCheckFPS = "FPS30モード";
inline constexpr const char* kChecklogo = "起動ロゴ非表示";
inline constexpr const char* kCNoBGM = "BGMオフ";
inline constexpr const char* kPage1Notes[2] = {"DirectX7.0以降(+3Dボード)必須",
                                               "ノートＰＣは正しく動かない可能性アリ"};
inline constexpr const char* kCheckVWait = "ウィンドウ垂直同期を行う";
inline constexpr const char* kCheckVWaitHint = "スペックがあれば画面のちらつき感がなくなります";
inline constexpr const char* kCheckF640 = "フルスクリーン時に640x480で表示";
inline constexpr const char* kCheckAvi = "F3キーでBMP連番出力許可（動画用）";
inline constexpr const char* kPage2Notes[2] = {
    "細かい設定なので、普通はこの項目を変更する必要はありません",
    "１秒間に３１枚の速度でビットマップ画像を吐き出すので、使用には充分ご注意ください"};
inline constexpr const char* kOKBtn = "ゲーム起動(&S)";
inline constexpr const char* kCanBtn = "キャンセル(&C)";
inline constexpr const char* kPlayers[2] = {"1P", "2P"};
inline constexpr const char* kKeyRows[8] = {"上", "下", "左", "右",
                                            "弱(決定）", "中（ｷｬﾝｾﾙ）", "強", "特殊"};
inline constexpr const char* kPadsFound = "個のパッドを検出";
inline constexpr const char* kPadLBtn = "更新";
inline constexpr const char* kLabel30 = "Player  ";
inline constexpr const char* kPadRows[4] = {"弱", "中", "強", "特殊"};
inline constexpr const char* kButton = "ボタン";
inline constexpr const char* kCheckPd = "起動時にパッド検出";
inline constexpr const char* kPadNotes[2] = {
    "選択画面では 弱 = 決定キー　です。",
    "パッドをゲーム中に繋いだ場合は　一旦ゲームを再起動してください"};
}  // namespace launcher_text

class TForm2 {
 public:
  enum class TResult { Open, Started, Cancelled };

  explicit TForm2(TLauncherDevices devices);

  // Controls (their design-time states).
  std::string Label1 = launcher_text::kTitle;
  std::string StBar = launcher_text::kStatusStart;
  int Radio = 2;  // 1 Radio1, 2 Radio2, 3 Radio3
  bool Check2 = false;
  bool CheckFPS = false;
  bool Checklogo = false;
  bool CNoBGM = false;
  bool CheckVWait = false;
  bool CheckF640 = false;
  bool CheckAvi = false;
  bool CheckPd = true;
  std::string Edits[16];   // Edit1 .. Edit16
  std::string EditsP[4];   // EditP1 .. EditP4
  bool EditsPEnabled = false;
  std::string PadNL = "0";
  std::vector<std::string> PadList;
  int PadListSelected = -1;
  std::string Label30 = launcher_text::kLabel30;
  bool OKBtnEnabled = true;
  bool CanBtnEnabled = true;
  bool Timer1Enabled = false;
  int Page = launcher::kPageGeneral;
  int InnerPage = 0;
  int Focus = launcher::kFocusNone;

  // The side picture; `LogoSerial` changes whenever another one is loaded.
  std::optional<Bitmap> Image1;
  bool Image1Visible = true;
  int LogoSerial = 0;
  int ClientWidth = launcher::kHiddenLogoWidth;

  int SelectedPad = -1;
  int CaptureEdit = -1;  // index 0..3 of the pad edit that captures, or -1
  int StickLatched = 0;
  TResult Result = TResult::Open;

  // Event handlers.
  void FormCreate();
  void OKBtnClick();
  void CanBtnClick();
  void Radio1Click(int radio);  // 1..3
  void ChecklogoClick();
  void FormKeyPress(char32_t typed);
  void FormHide();
  void Edit16KeyPress(int focus, char32_t typed);
  void Edit16KeyUp(int focus, int32_t virtualKey);
  void SetKeyForEdit(int32_t code, int focus);
  void PadListClick(int index);  // -1: nothing selected
  void PadLBtnClick();
  void EditP1Enter(int focus);
  void EditP1Exit(int focus);
  void Timer1Timer();

  // The routines of the form.
  void LoadRandomLogo();
  void UpdateLogoVisibility();

  // What the window reports: a typed character (key preview first, then the
  // focused edit), a released key (its Windows virtual key), a focus change.
  void TypedChar(char32_t typed);
  void KeyUp(int32_t virtualKey);
  void SetFocus(int focus);

 private:
  void ShowKeyNames();
  void ListPads();
  TLauncherDevices devices_;
};

// The launcher while it is open and, hidden, for the rest of the run; null before.
extern TForm2* Form2;

// How the launcher ended.
enum class TLauncherEnd {
  Start,      // the start button: `Settings` and `KeyBindings` are filled, "keys.sav" saved
  Cancelled,  // the player cancelled or closed the form
  NoWindow,   // the form could not open (the player has been told)
};

// Shows the launcher and runs it until the start button or Cancel.
//
// Automated runs (KIRAMETH_QUIT_AFTER_FRAMES set) read the settings as at start-up,
// show and save nothing, and start the game.
TLauncherEnd RunLauncher();

// The value of KIRAMETH_QUIT_AFTER_FRAMES (automation): a positive decimal number of
// passes, else 0 (run until the window closes).
int64_t QuitAfterFramesSetting(const char* value);
