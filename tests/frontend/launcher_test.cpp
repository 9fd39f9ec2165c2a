/*
 * Drives the launcher's form without a window. A test puts keys.sav or the logo archive into a
 * temporary directory and then builds the form, which reads them while it is created, so the files
 * have to be written first. Clicks, typed characters, key releases and timer ticks are called by
 * hand. Captured keys and pad buttons go into the global KeyBindings at once, while the start
 * button stores the other choices in Settings and saves the file.
 */
#include "frontend/launcher.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/fake_pads.h"
#include "fakes/temp_dir.h"
#include "frontend/settings_file.h"
#include "media/archive_writer.h"
#include "media/random.h"
#include "platform/files.h"
#include "state/settings.h"

namespace {

using namespace launcher;

constexpr int32_t kVkUp = 0x26;
constexpr int32_t kVkA = 0x41;

// A flat grey picture. The tests tell logos apart by their width, so the content does not matter.
Bitmap Picture(int width, int height) {
  Bitmap bmp(width, height, 24);
  for (auto& p : bmp.Pixels) p = 0x40;
  return bmp;
}

class LauncherTest : public ::testing::Test {
 protected:
  // The pads are enumerated before the form is built, so that FormCreate finds them. The form
  // works on the fixture's own pads_, so what a test changes there later reaches the form.
  TForm2 Create(std::vector<std::string> padNames = {}) {
    pads_.Names = std::move(padNames);
    pads_.Enumerate();
    TForm2 form(TLauncherDevices{&pads_, nullptr, dir_.path()});
    form.FormCreate();
    return form;
  }
  // A missing file gives a text of its own, so that it is not mistaken for an empty one.
  std::string FileText() const {
    auto bytes = files::ReadFile(dir_ / "keys.sav", kTestFileLimit);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
  }

  TempDir dir_;
  FakePads pads_;
};

TEST_F(LauncherTest, WithoutAFileTheDesignStatesAndTheBindingsInForceShow) {
  TForm2 form = Create({"pad"});
  EXPECT_EQ(form.Radio, 2);
  EXPECT_TRUE(form.CheckPd);
  EXPECT_EQ(form.PadNL, "0");  // no file: the pads are not listed at start-up
  EXPECT_TRUE(form.PadList.empty());
  // Edits 0 to 7 belong to player 1 and 8 to 15 to player 2, in the order up, down, left, right,
  // buttons 1 to 4.
  EXPECT_EQ(form.Edits[0], "↑");
  EXPECT_EQ(form.Edits[7], "V");
  // Player 2's defaults are I, K, J, L: the edits show them, not the design texts.
  EXPECT_EQ(form.Edits[8], "I");
  EXPECT_EQ(form.Edits[11], "L");
  EXPECT_EQ(form.Edits[15], "F");
  EXPECT_EQ(form.Label1, "  Kirameth  ver0.76");
  EXPECT_EQ(form.StBar, "動作の快適なモードを選んでください");
}

TEST_F(LauncherTest, TheFileSetsTheControls) {
  dir_.Write("keys.sav",
             "1u=17\r\n1d=31\r\n1l=30\r\n1r=32\r\n1b1=36\r\n1b2=37\r\n1b3=38\r\n1b4=39\r\n"
             "2u=200\r\n2d=208\r\n2l=203\r\n2r=205\r\n2b1=82\r\n2b2=79\r\n2b3=80\r\n2b4=999\r\n"
             "Wmode=0\r\nlogo=OFF\r\nFPS30=ON\r\noutBMPS=ON\r\nisVWait=ON\r\n");
  TForm2 form = Create({"stick"});
  // Wmode=0 selects radio 3, and logo=OFF ticks the box that hides the logo, hence the narrow
  // window. Code 999 has no name, so the last edit is empty.
  EXPECT_EQ(form.Radio, 3);
  EXPECT_TRUE(form.Checklogo);
  EXPECT_TRUE(form.CheckFPS);
  EXPECT_TRUE(form.CheckAvi);
  EXPECT_TRUE(form.CheckVWait);
  EXPECT_FALSE(form.CheckF640);
  EXPECT_TRUE(form.CheckPd);
  EXPECT_EQ(form.PadNL, "1");  // no "InitPad" line: listed
  EXPECT_EQ(form.PadList, std::vector<std::string>{"stick"});
  EXPECT_EQ(form.ClientWidth, kHiddenLogoWidth);
  EXPECT_EQ(form.Edits[0], "W");
  EXPECT_EQ(form.Edits[12], "0(NUM)");
  EXPECT_EQ(form.Edits[15], "");  // unbound
}

TEST_F(LauncherTest, WindowModeOneSelectsTheSmallWindowAndOthersLeaveTheDesignChoice) {
  dir_.Write("keys.sav", std::string_view("Wmode=1\r\n"));
  EXPECT_EQ(Create().Radio, 1);
  // 7 is no known mode, so the radio keeps the 2 it has without a file.
  dir_.Write("keys.sav", std::string_view("Wmode=7\r\n"));
  EXPECT_EQ(Create().Radio, 2);
}

TEST_F(LauncherTest, KeysTypedInAnEditBindLowerCaseRowsOnly) {
  TForm2 form = Create();
  form.SetFocus(kFocusEdit1 + 4);  // player 1, button 1
  form.TypedChar(U'a');
  EXPECT_EQ(form.Edits[4], "A");
  // KeyBindings counts players from 1 and keys from 0. Edit 4 is therefore player 1's key 4, and
  // edit 15 below is player 2's key 15 − 8 = 7.
  EXPECT_EQ(KeyBindings[1].Keys[4], 0x1E);

  form.TypedChar(U'S');  // Shift or Caps Lock: shown, not bound
  EXPECT_EQ(form.Edits[4], "S");
  EXPECT_EQ(KeyBindings[1].Keys[4], 0x1E);

  form.TypedChar(U' ');
  EXPECT_EQ(form.Edits[4], " ");
  EXPECT_EQ(KeyBindings[1].Keys[4], 0x1E);

  form.SetFocus(kFocusEdit1 + 15);  // player 2, button 4
  form.TypedChar(U'/');
  EXPECT_EQ(KeyBindings[2].Keys[7], 0x35);
  EXPECT_EQ(form.Edits[15], "/");
}

TEST_F(LauncherTest, ReleasedKeysBindTheVirtualKeyRows) {
  TForm2 form = Create();
  form.SetFocus(kFocusEdit1 + 8);  // player 2, up
  form.KeyUp(kVkUp);
  EXPECT_EQ(form.Edits[8], "↑");
  EXPECT_EQ(KeyBindings[2].Keys[0], 0xC8);
  form.KeyUp(kVkA);  // a letter arrives as a typed character, not here
  EXPECT_EQ(form.Edits[8], "↑");
  EXPECT_EQ(KeyBindings[2].Keys[0], 0xC8);

  form.SetFocus(kFocusOther);  // keys without an edit in focus bind nothing
  form.KeyUp(kVkUp);
  form.TypedChar(U'z');
  TKeyConfig before = KeyBindings[1];
  form.TypedChar(U'x');
  EXPECT_EQ(KeyBindings[1].Keys[0], before.Keys[0]);
  EXPECT_EQ(form.Edits[0], "↑");
}

TEST_F(LauncherTest, APadEditShowsTypedKeysButBindsNothing) {
  TForm2 form = Create({"a", "b"});
  form.PadListClick(0);
  form.SetFocus(kFocusEditP1 + 1);
  TKeyConfig before = KeyBindings[1];
  form.TypedChar(U'q');
  form.KeyUp(kVkUp);
  // The text follows the last key, but pad buttons are bound from the timer and not from the
  // keyboard.
  EXPECT_EQ(form.EditsP[1], "↑");
  EXPECT_EQ(KeyBindings[1].PadButtons[1], before.PadButtons[1]);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(KeyBindings[1].Keys[i], before.Keys[i]);
}

TEST_F(LauncherTest, TheLogoFollowsThePicturesWidthAndTheHideBox) {
  std::vector<ArchiveEntry> entries;
  for (int n = 1; n <= 89; ++n) {
    char name[16];
    // Picture n is 10 + n wide, so the width of the shown logo tells which of the 89 was drawn.
    std::snprintf(name, sizeof name, "%.2d.bmp", n);
    entries.push_back({name, EncodeBmp(Picture(10 + n, 20))});
  }
  dir_.Write("dat/qorv.logo", WriteArchive(entries, false));
  TForm2 form = Create();
  ASSERT_TRUE(form.Image1.has_value());
  EXPECT_EQ(form.ClientWidth, form.Image1->Width + kPanelWidth);

  RandSeed = 12345;
  // Draws the number ahead of the form and puts the seed back, so that the form's own draw gives
  // the same picture. This holds as long as the key press takes no other random number first.
  uint32_t seed = RandSeed;
  int expected = Random(kLogoCount) + 1;
  RandSeed = seed;
  int serial = form.LogoSerial;
  form.FormKeyPress(U'p');
  EXPECT_EQ(form.LogoSerial, serial + 1);
  EXPECT_EQ(form.Image1->Width, 10 + expected);
  EXPECT_EQ(form.ClientWidth, 10 + expected + kPanelWidth);

  form.FormKeyPress(U'P');  // only the lower-case key
  EXPECT_EQ(form.LogoSerial, serial + 1);

  form.Checklogo = true;
  form.ChecklogoClick();
  EXPECT_EQ(form.ClientWidth, kHiddenLogoWidth);
  EXPECT_FALSE(form.Image1Visible);
  // The key must not widen the window while the logo is hidden. It may still change the picture,
  // so the last check takes its width from Image1 as it is then.
  form.TypedChar(U'p');
  EXPECT_EQ(form.ClientWidth, kHiddenLogoWidth);
  form.Checklogo = false;
  form.ChecklogoClick();
  EXPECT_EQ(form.ClientWidth, form.Image1->Width + kPanelWidth);
}

TEST_F(LauncherTest, AMissingOrDamagedLogoArchiveStillReadsTheSettings) {
  dir_.Write("keys.sav", std::string_view("CP=5\r\nWmode=1\r\n"));
  TForm2 form = Create();
  EXPECT_FALSE(form.Image1.has_value());
  EXPECT_EQ(Settings.CpuLevel, 5);
  EXPECT_EQ(form.Radio, 1);

  dir_.Write("dat/qorv.logo", std::string_view("QDA0 not really an archive"));
  TForm2 damaged = Create();
  // A file that cannot be read as an archive counts as no logo: the window shrinks to the panel,
  // and the settings are read all the same.
  EXPECT_FALSE(damaged.Image1.has_value());
  EXPECT_EQ(damaged.ClientWidth, kPanelWidth);
  EXPECT_EQ(Settings.CpuLevel, 5);
}

TEST_F(LauncherTest, StartStoresTheChoicesAndSavesBeforeMusicOff) {
  dir_.Write("keys.sav", std::string_view("BGM=1\r\nnoVoice=1\r\nNname=someone\r\n"));
  TForm2 form = Create({"pad one", "pad two"});
  form.Radio1Click(3);
  EXPECT_EQ(form.StBar, "一部のＰＣでは動作が遅くなる可能性アリ。");
  form.CNoBGM = true;
  form.CheckAvi = true;
  form.CheckFPS = true;
  form.Check2 = true;
  // The file is saved before BgmMode becomes 2, so turning music off lasts for this run and the
  // next start finds BGM=1 again.
  form.OKBtnClick();

  EXPECT_EQ(form.Result, TForm2::TResult::Started);
  EXPECT_FALSE(form.OKBtnEnabled);
  EXPECT_EQ(form.Label1, "  Please Wait...");
  EXPECT_EQ(Settings.WindowMode, 0);
  EXPECT_EQ(Settings.Fps30, 1);
  EXPECT_EQ(Settings.CardWorkaround, 1);
  EXPECT_EQ(Settings.AllowBmpOutput, 1);
  EXPECT_EQ(Settings.NoVoice, 0);
  EXPECT_EQ(Settings.BgmMode, 2);  // for this run
  EXPECT_EQ(KeyBindings[1].UsePad, 1);
  EXPECT_EQ(KeyBindings[2].UsePad, 1);
  EXPECT_TRUE(files::IsDirectory(dir_ / "bmps"));

  std::string text = FileText();
  // The line breaks on both sides make the search match a whole line and not the end of a longer
  // key. The Nname line, which this test does not touch, has to survive the rewrite.
  EXPECT_NE(text.find("\r\nBGM=1\r\n"), std::string::npos);  // the earlier value stays in the file
  EXPECT_NE(text.find("\r\nnoVoice=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nWmode=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nFPS30=ON\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nNname=someone\r\n"), std::string::npos);
}

TEST_F(LauncherTest, CancelWritesNothing) {
  TForm2 form = Create();
  form.CanBtnClick();
  EXPECT_EQ(form.Result, TForm2::TResult::Cancelled);
  EXPECT_EQ(FileText(), "<none>");
}

TEST_F(LauncherTest, OnlyTheFirstTwoPadsCanBeBound) {
  TForm2 form = Create({"one", "two", "three"});
  form.PadLBtnClick();
  EXPECT_EQ(form.PadNL, "3");
  // Pad buttons are stored from 0 and shown from 1, so this 7 appears as ボタン8 below.
  KeyBindings[2].PadButtons[0] = 7;

  form.PadListClick(-1);
  EXPECT_FALSE(form.EditsPEnabled);
  form.PadListClick(1);
  EXPECT_TRUE(form.EditsPEnabled);
  EXPECT_EQ(form.SelectedPad, 1);
  EXPECT_EQ(form.Label30, "Player 2");
  EXPECT_EQ(form.EditsP[0], "ボタン8");
  EXPECT_EQ(form.EditsP[3], "ボタン4");

  // A third pad has no player to go with: its click disables the edits and leaves the second pad
  // selected.
  form.PadListClick(2);
  EXPECT_FALSE(form.EditsPEnabled);
  EXPECT_EQ(form.SelectedPad, 1);
  form.SetFocus(kFocusEditP1);  // a disabled edit takes no focus
  EXPECT_NE(form.Focus, kFocusEditP1);
  EXPECT_FALSE(form.Timer1Enabled);
}

// The pad capture as a state machine: the stick moves the focus one step per push.
TEST_F(LauncherTest, PadCaptureBindsButtonsAndTheStickLatches) {
  TForm2 form = Create({"one", "two"});
  form.PadLBtnClick();
  form.PadListClick(0);
  form.SetFocus(kFocusEditP1);
  EXPECT_TRUE(form.Timer1Enabled);
  EXPECT_EQ(form.CaptureEdit, 0);

  // A reference into the fake, so what is written here is what the next timer tick reads.
  PadState& pad = pads_.States[0];
  // Button 9 is out of range and 5 beats 3, so 5 is bound and shown as 6.
  pad.Buttons = (1u << 3) | (1u << 5) | (1u << 9);  // the highest of 0..8 wins
  form.Timer1Timer();
  EXPECT_EQ(KeyBindings[1].PadButtons[0], 5);
  EXPECT_EQ(form.EditsP[0], "ボタン6");
  pad = PadState{};

  struct Step {
    int x, y;
    int focus;    // expected focus after the tick
    int latched;  // expected latch
  };
  // The edits form two columns, EditP1 and EditP2 on the left, EditP3 and EditP4 on the right, so
  // a push across moves by 2 and one up or down by 1. The latch is freed when both axes are back
  // at 0; letting go of x alone is not enough, as the third step shows.
  const Step steps[] = {
      {1, 1, kFocusEditP1 + 2, 1},   // diagonal: across, EditP1 → EditP3
      {1, 1, kFocusEditP1 + 2, 1},   // held: nothing
      {0, 1, kFocusEditP1 + 2, 1},   // still pushed: nothing
      {0, 0, kFocusEditP1 + 2, 0},   // centred: free again
      {0, 1, kFocusEditP1 + 3, 1},   // down: EditP3 → EditP4
      {0, 0, kFocusEditP1 + 3, 0},
      {0, -1, kFocusEditP1 + 2, 1},  // up: EditP4 → EditP3
      {0, 0, kFocusEditP1 + 2, 0},
      {-1, 0, kFocusEditP1, 1},      // left: EditP3 → EditP1
      {0, 0, kFocusEditP1, 0},
      {0, 1, kFocusEditP1 + 1, 1},   // down: EditP1 → EditP2
  };
  for (const Step& s : steps) {
    pad.X = static_cast<int8_t>(s.x);
    pad.Y = static_cast<int8_t>(s.y);
    form.Timer1Timer();
    EXPECT_EQ(form.Focus, s.focus) << s.x << "," << s.y;
    EXPECT_EQ(form.StickLatched, s.latched) << s.x << "," << s.y;
    // The capture has to follow the focus, or the next button would be bound to the edit just
    // left.
    EXPECT_EQ(form.CaptureEdit, s.focus - kFocusEditP1);
  }

  pad = PadState{};
  pad.Buttons = 1;
  form.Timer1Timer();
  EXPECT_EQ(KeyBindings[1].PadButtons[1], 0);  // into EditP2, where the focus is now
  EXPECT_EQ(form.EditsP[1], "ボタン1");

  form.SetFocus(kFocusOther);
  EXPECT_FALSE(form.Timer1Enabled);
  // The handler itself checks whether the timer is on: called by hand here, it returns without
  // polling the pads.
  int polls = pads_.Polls;
  form.Timer1Timer();
  EXPECT_EQ(pads_.Polls, polls);
}

}  // namespace

namespace {

TEST(LauncherSetting, QuitAfterFrames) {
  struct Case { const char* text; int64_t passes; };
  // The text has to be a whole number with nothing around it. A leading space, trailing letters, a
  // negative value or one too large for 64 bits counts as no setting, which is 0.
  for (Case c : {Case{nullptr, 0}, Case{"", 0}, Case{"30", 30}, Case{"-5", 0}, Case{"12x", 0},
                 Case{" 3", 0}, Case{"99999999999999999999", 0}})
    EXPECT_EQ(QuitAfterFramesSetting(c.text), c.passes) << (c.text ? c.text : "(none)");
}

}  // namespace
