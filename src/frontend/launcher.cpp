/*
 * Holds the launcher's behaviour without drawing anything: handlers turn input into changes of the
 * form's fields, of Settings and of KeyBindings. FormCreate must run first, as it sets the
 * defaults, reads the file over them and fills the controls. Key edits write to KeyBindings at
 * once, whereas the check boxes and the radio choice reach Settings only in OKBtnClick, which
 * saves and then sets Result. SetFocus starts and stops the timer that captures pad buttons, so
 * focus changes have to go through it.
 */
#include "frontend/launcher.h"

#include <cstdio>

#include "frontend/key_tables.h"
#include "frontend/settings_file.h"
#include "media/archive.h"
#include "media/random.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/pads.h"
#include "state/settings.h"

TForm2* Form2 = nullptr;

namespace {

using namespace launcher;


// Focus numbers 1 to 16 are key edits and 17 to 20 pad edits, so at most one of these two tests
// holds.
bool IsKeyEdit(int focus) { return focus >= kFocusEdit1 && focus < kFocusEdit1 + 16; }
bool IsPadEdit(int focus) { return focus >= kFocusEditP1 && focus < kFocusEditP1 + 4; }

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+30DC becomes E3 83 9C.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

// Buttons are stored counting from 0 and shown counting from 1.
std::string ButtonText(int button) { return launcher_text::kButton + std::to_string(button + 1); }

std::optional<Bitmap> LoadArchivePicture(const std::string& archive, const std::string& entry) {
  try {
    return LoadBitmapFromArchive(archive, entry);
  } catch (const EQDAError& e) {
    // Only EQDAError is turned into a missing picture; other exceptions pass on to the caller.
    logging::Once("launcher-logo", "launcher: " + archive + " " + entry + ": " + e.what());
    return std::nullopt;
  }
}

}  // namespace

TForm2::TForm2(TLauncherDevices devices) : devices_(std::move(devices)) {
  for (int i = 0; i < 4; ++i) EditsP[i] = ButtonText(i);
}

void TForm2::FormCreate() {
  Randomize();
  files::SetExeDir(devices_.ExeFolder.empty() ? files::ExecutableFolder() : devices_.ExeFolder);
  SelectedPad = -1;
  StickLatched = 0;
  CaptureEdit = -1;
  // Comes before ReadKeysFile, so that the defaults stay in force when no file is found.
  SetDefaultSettings();
  LoadRandomLogo();

  TKeysFileControls read = ReadKeysFile();
  if (read.Found) {
    Checklogo = Settings.HideLogo != 0;
    CheckFPS = read.Fps30On;
    CheckAvi = read.BmpOutputOn;
    CheckVWait = Settings.WindowVsync != 0;
    CheckF640 = Settings.Fullscreen640 != 0;
    CheckPd = Settings.InitPad != 0;
    // Mode 0 is the third radio button and mode 1 the first. Other values leave Radio as it was,
    // initially 2, which OKBtnClick writes back as mode 2.
    if (Settings.WindowMode == 0) Radio = 3;
    else if (Settings.WindowMode == 1) Radio = 1;
  }
  // The edits always show the bindings in force, defaults included.
  ShowKeyNames();
  if (Settings.InitPad == 1) ListPads();
  UpdateLogoVisibility();
}

void TForm2::ShowKeyNames() {
  // KeyBindings counts players from 1, so player 2 fills Edits[8] to Edits[15].
  for (int player = 1; player <= 2; ++player)
    for (int i = 0; i < 8; ++i) Edits[(player - 1) * 8 + i] = keys::KeyName(KeyBindings[player].Keys[i]);
}

void TForm2::OKBtnClick() {
  // The first click disables the button, so a repeated click or Alt+S cannot save and start twice.
  if (!OKBtnEnabled) return;
  Timer1Enabled = false;
  OKBtnEnabled = false;
  CanBtnEnabled = false;
  Label1 = launcher_text::kPleaseWait;
  StBar = launcher_text::kPleaseWait;

  Settings.NoVoice = 0;
  Settings.CardWorkaround = Check2 ? 1 : 0;
  Settings.WindowMode = Radio == 3 ? 0 : Radio == 1 ? 1 : 2;
  Settings.Fps30 = CheckFPS ? 1 : 0;
  Settings.WindowVsync = CheckVWait ? 1 : 0;
  Settings.Fullscreen640 = CheckF640 ? 1 : 0;
  Settings.InitPad = CheckPd ? 1 : 0;
  Settings.AllowBmpOutput = CheckAvi ? 1 : 0;

  if (CheckAvi && !files::IsDirectory(ExeDir + "bmps/")) files::CreateFolder(ExeDir + "bmps/");
  SaveSettings();
  // Music off holds for this run only: it comes after saving.
  if (CNoBGM) Settings.BgmMode = 2;
  // Also placed after SaveSettings, so this save does not include the flags set here. Being listed
  // is enough; the pad need not have been selected.
  if (PadList.size() >= 1) KeyBindings[1].UsePad = 1;
  if (PadList.size() >= 2) KeyBindings[2].UsePad = 1;

  FormHide();
  Result = TResult::Started;
}

void TForm2::CanBtnClick() {
  if (!CanBtnEnabled) return;
  Result = TResult::Cancelled;
}

void TForm2::Radio1Click(int radio) {
  // Keeps radio - 1 within the three hints.
  if (radio < 1 || radio > 3) return;
  Radio = radio;
  StBar = launcher_text::kRadioHints[radio - 1];
}

void TForm2::ChecklogoClick() { UpdateLogoVisibility(); }

// Runs for each typed character, so binding P in a key edit also loads another picture.
void TForm2::FormKeyPress(char32_t typed) {
  if (typed == U'p') LoadRandomLogo();
}

// Drops the pad pointer before RunLauncher frees the device on a start, so later handlers find
// null instead of a freed object.
void TForm2::FormHide() {
  Timer1Enabled = false;
  devices_.Pads = nullptr;
}

void TForm2::Edit16KeyPress(int focus, char32_t typed) {
  if (!IsKeyEdit(focus) && !IsPadEdit(focus)) return;
  char32_t shown = typed >= U'a' && typed <= U'z' ? typed - 32 : typed;
  if (IsKeyEdit(focus)) Edits[focus - kFocusEdit1] = Utf8(shown);
  else EditsP[focus - kFocusEditP1] = Utf8(shown);
  // Looks up the character as typed, not the capital on display: 'a' shows A and stores 0x1E.
  // Without a code the binding stays as it was.
  int32_t code = keys::TypedCharKeyCode(typed);
  if (code >= 0) SetKeyForEdit(code, focus);
}

// Handled after the typed character, so its code wins: number pad 7 first stores 0x08 for the
// digit, then 0x47 on release.
void TForm2::Edit16KeyUp(int focus, int32_t virtualKey) {
  if (!IsKeyEdit(focus) && !IsPadEdit(focus)) return;
  const keys::TVirtualKeyRow* row = keys::FindVirtualKey(virtualKey);
  if (!row) return;
  if (IsKeyEdit(focus)) Edits[focus - kFocusEdit1] = row->Name;
  else EditsP[focus - kFocusEditP1] = row->Name;
  SetKeyForEdit(row->Code, focus);
}

void TForm2::SetKeyForEdit(int32_t code, int focus) {
  // Pad edits take button numbers, which Timer1Timer stores, so a key code is ignored for them.
  if (!IsKeyEdit(focus)) return;
  int index = focus - kFocusEdit1;
  // Focus 12 gives index 11, hence player 2 and Keys[3].
  KeyBindings[index / 8 + 1].Keys[index % 8] = code;
}

void TForm2::PadListClick(int index) {
  if (index < 0) return;
  PadListSelected = index;
  // The first two pads in the list belong to players 1 and 2 by position; further ones cannot be
  // configured.
  if (index <= 1) {
    SelectedPad = index;
    EditsPEnabled = true;
    Label30 = "Player " + std::to_string(index + 1);
    for (int i = 0; i < 4; ++i) EditsP[i] = ButtonText(KeyBindings[index + 1].PadButtons[i]);
  } else {
    EditsPEnabled = false;
    // Leaving the edit stops the capture timer, which would otherwise go on binding buttons of the
    // pad selected before.
    if (IsPadEdit(Focus)) SetFocus(kFocusOther);
  }
}

void TForm2::ListPads() {
  PadList.clear();
  if (devices_.Pads)
    for (int i = 0; i < devices_.Pads->Count(); ++i) PadList.push_back(devices_.Pads->Name(i));
  PadNL = std::to_string(PadList.size());
  PadListSelected = -1;
}

void TForm2::PadLBtnClick() {
  // Has to precede ListPads, which only copies the count and names the device reports.
  if (devices_.Pads) devices_.Pads->Enumerate();
  ListPads();
}

void TForm2::EditP1Enter(int focus) {
  Timer1Enabled = true;
  CaptureEdit = focus - kFocusEditP1;
}

// CaptureEdit keeps its value; clearing the timer flag alone ends the capture.
void TForm2::EditP1Exit(int) { Timer1Enabled = false; }

void TForm2::Timer1Timer() {
  if (!Timer1Enabled || CaptureEdit < 0 || SelectedPad < 0 || !devices_.Pads) return;
  PadState pad;
  if (!devices_.Pads->Poll(SelectedPad, pad)) return;
  // With several buttons held the highest wins: 2 and 5 together leave 5 stored, shown as 6.
  for (int i = 0; i <= 8; ++i) {
    if (!(pad.Buttons & (1u << i))) continue;
    KeyBindings[SelectedPad + 1].PadButtons[CaptureEdit] = static_cast<uint8_t>(i);
    EditsP[CaptureEdit] = ButtonText(i);
  }
  // The stick walks the focus round the two-by-two edits, one step per push.
  int edit = CaptureEdit;
  if (pad.X == 0 && pad.Y == 0) {
    StickLatched = 0;
  } else if (StickLatched == 0) {
    // X is tested for zero first, so a diagonal push counts as sideways.
    int target = pad.X == 0 ? edit ^ 1 : edit ^ 2;  // P1↔P2, P3↔P4 / P1↔P3, P2↔P4
    SetFocus(kFocusEditP1 + target);
    StickLatched = 1;
  }
}

void TForm2::LoadRandomLogo() {
  int n = Random(kLogoCount) + 1;
  char entry[16];
  // Pads the number to two digits: 7 becomes 07.bmp.
  std::snprintf(entry, sizeof entry, "%.2d.bmp", n);
  std::string archive = DataDir + "qorv.logo";
  std::optional<Bitmap> picture;
  picture = devices_.LoadLogo ? devices_.LoadLogo(archive, entry) : LoadArchivePicture(archive, entry);
  // A missing or damaged picture only leaves the side empty.
  if (picture && picture->Empty()) picture.reset();
  // From here on Image1 holds either a picture with pixels or nothing, which the texture upload
  // relies on.
  Image1 = std::move(picture);
  // Counts up even when loading failed, so that the view drops the previous picture's texture.
  ++LogoSerial;
  ClientWidth = (Image1 ? Image1->Width : 0) + kPanelWidth;
  if (Checklogo) UpdateLogoVisibility();
}

void TForm2::UpdateLogoVisibility() {
  if (Checklogo) {
    Image1Visible = false;
    ClientWidth = kHiddenLogoWidth;
  } else {
    Image1Visible = true;
    // A picture 320 wide gives 573; without one the panel's 253 remain.
    ClientWidth = (Image1 ? Image1->Width : 0) + kPanelWidth;
  }
}

void TForm2::TypedChar(char32_t typed) {
  FormKeyPress(typed);
  if (IsKeyEdit(Focus) || IsPadEdit(Focus)) Edit16KeyPress(Focus, typed);
}

void TForm2::KeyUp(int32_t virtualKey) {
  if (IsKeyEdit(Focus) || IsPadEdit(Focus)) Edit16KeyUp(Focus, virtualKey);
}

void TForm2::SetFocus(int focus) {
  if (IsPadEdit(focus) && !EditsPEnabled) return;
  if (focus == Focus) return;
  int old = Focus;
  Focus = focus;
  // Exit must come before enter: when moving between two pad edits, the reverse order would leave
  // the timer stopped.
  if (IsPadEdit(old)) EditP1Exit(old);
  if (IsPadEdit(focus)) EditP1Enter(focus);
}

int64_t QuitAfterFramesSetting(const char* value) {
  if (!value || !*value) return 0;
  int64_t n = 0;
  for (const char* p = value; *p; ++p) {
    // Signs, spaces and trailing text void the whole value: 12x gives 0, not 12.
    if (*p < '0' || *p > '9') return 0;
    n = n * 10 + (*p - '0');
    // Tested after each digit, so n cannot overflow however long the text is.
    if (n > 1000000000) return 0;  // nothing sensible runs that long by itself
  }
  return n;
}
