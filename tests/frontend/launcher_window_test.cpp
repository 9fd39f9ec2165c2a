// The launcher drawn in a real window (offscreen driver): every page is saved as a
// picture under the build folder's "screenshots" for a look, and the font must carry
// every character of the form; it draws only when an event or its timer changed
// something.
#include "frontend/launcher_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "fakes/driver_startup.h"
#include "fakes/fake_pads.h"
#include "fakes/temp_dir.h"
#include "fakes/window_capture.h"
#include "frontend/launcher.h"
#include "platform/bitmap.h"
#include "platform/event_router.h"
#include "platform/files.h"
#include "state/settings.h"

namespace {

using namespace launcher;

void SavePicture(const gui::TCapture& capture, const std::string& name) {
  std::string folder = std::string(KIRAMETH_BUILD_DIR) + "/screenshots/";
  files::CreateFolders(folder);
  ASSERT_TRUE(SaveWindowCapture(capture, folder + name));
}

// Creates the form on the build folder's fixture data (the side picture comes from
// it) with its pads listed, and opens its window with a first frame drawn; null with
// the reason when there is no display.
std::unique_ptr<TLauncherWindow> OpenLauncher(TForm2& form, std::string& error) {
  std::string savedExe = ExeDir;
  form.FormCreate();
  files::SetExeDir(savedExe);
  form.PadLBtnClick();
  DriverStartUp quiet;
  std::unique_ptr<TLauncherWindow> window = TLauncherWindow::Open(form, &error);
  if (window) window->Frame();
  return window;
}

TEST(LauncherWindow, EveryPageIsDrawnWithTheJapaneseFont) {
  FakePads pads({"Fake Arcade Stick", "Fake Pad", "Third Pad"});
  TForm2 form(TLauncherDevices{&pads, nullptr, KIRAMETH_BUILD_DIR});
  std::string error;
  std::unique_ptr<TLauncherWindow> window = OpenLauncher(form, error);
  if (!window) GTEST_SKIP() << "no display: " << error;

  EXPECT_EQ(window->Window().MissingGlyphs(TLauncherWindow::AllTexts()), std::u32string());

  struct Shot {
    const char* name;
    int page;
    int inner;
  };
  for (const Shot& shot : {Shot{"launcher_general1.bmp", launcher::kPageGeneral, 0},
                           Shot{"launcher_general2.bmp", launcher::kPageGeneral, 1},
                           Shot{"launcher_keys.bmp", launcher::kPageKeys, 0},
                           Shot{"launcher_pads.bmp", launcher::kPagePad, 0}}) {
    form.Page = shot.page;
    form.InnerPage = shot.inner;
    if (shot.page == launcher::kPageKeys) form.SetFocus(launcher::kFocusEdit1 + 4);
    if (shot.page == launcher::kPagePad) {
      form.PadListClick(1);
      form.SetFocus(launcher::kFocusEditP1 + 2);
    }
    gui::TCapture capture;
    window->Frame();
    window->Frame(&capture);
    ASSERT_GT(capture.Width, 0);
    // Something other than the background was drawn.
    bool varied = false;
    for (size_t i = 4; i < capture.Rgba.size() && !varied; i += 4) varied = capture.Rgba[i] != capture.Rgba[0];
    EXPECT_TRUE(varied) << shot.name;
    SavePicture(capture, shot.name);
  }
  EXPECT_EQ(form.Result, TForm2::TResult::Open);
}

TEST(LauncherWindow, DrawsOnlyForAnEventOrATimerChange) {
  FakePads pads({"Fake Pad"});
  TForm2 form(TLauncherDevices{&pads, nullptr, KIRAMETH_BUILD_DIR});
  form.Page = launcher::kPagePad;
  std::string error;
  std::unique_ptr<TLauncherWindow> window = OpenLauncher(form, error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  uint32_t now = 1000;
  auto settle = [&] {
    for (int i = 0; i < 12; ++i) window->Pass(now += 50);
  };
  settle();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(window->Pass(now += 50));

  // "p" shows another picture: the key as the desktop sends it with no key box focused
  // (text input off), with no text.
  int serial = form.LogoSerial;
  const uint32_t id = evroute::WindowIdOf(window->Window().NativeWindow());
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, 'p'));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, 'p'));
  EXPECT_TRUE(window->Pass(now += 50));
  EXPECT_EQ(form.LogoSerial, serial + 1);

  // A pad edit captures: the timer reads the pad on each tick, and the form is drawn
  // only when a button changed what it shows.
  form.PadListClick(0);
  form.SetFocus(launcher::kFocusEditP1);
  settle();
  int polls = pads.Polls;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(window->Pass(now += 50));
  EXPECT_EQ(pads.Polls, polls + 3);
  pads.States[0].Buttons = 1u << 5;
  EXPECT_TRUE(window->Pass(now += 50));
  EXPECT_EQ(form.EditsP[0], "ボタン6");
  EXPECT_EQ(form.Result, TForm2::TResult::Open);
}

// The buttons' accelerators (Alt+S, Alt+C) pressed while a key or pad edit has the
// focus: the button acts, and the letter, which the desktop also sends as typed text,
// is no key typed into the edit: its text and binding stay, and "keys.sav" keeps them.
// A character that Alt (AltGr) types in place of the key's own is typed.
TEST(LauncherWindow, ShortcutsWithAnEditFocusedBindNoKey) {
  constexpr int32_t kRightAlt = 0x400000E6;  // SDLK_RALT
  constexpr uint16_t kAltHeld = 0x0200;      // KMOD_RALT
  struct Case {
    const char* what;
    int focus;
    char key;
    const char* typed;
    TForm2::TResult result;
    const char* shown;  // 1P 弱's text, or the pad's 弱
    int32_t bound;      // 1P 弱's key
  };
  const Case cases[] = {
      {"Alt+S on 1P 弱", kFocusEdit1 + 4, 's', "s", TForm2::TResult::Started, "Z", 0x2C},
      {"Alt+Shift+S on 1P 弱", kFocusEdit1 + 4, 's', "S", TForm2::TResult::Started, "Z", 0x2C},
      {"Alt+C on 1P 弱", kFocusEdit1 + 4, 'c', "c", TForm2::TResult::Cancelled, "Z", 0x2C},
      {"Alt+S on the pad's 弱", kFocusEditP1, 's', "s", TForm2::TResult::Started, "ボタン1", 0x2C},
      {"AltGr+Q typing @ on 1P 弱", kFocusEdit1 + 4, 'q', "@", TForm2::TResult::Open, "@", 0x29},
  };
  const std::string savedExe = ExeDir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakePads pads({"Fake Pad"});
    TForm2 form(TLauncherDevices{&pads, [](const std::string&, const std::string&) { return std::optional<Bitmap>(); },
                                 dir.path()});
    form.FormCreate();  // the folder is the program's from here on: "keys.sav" goes there
    form.PadLBtnClick();
    form.PadListClick(0);
    form.Page = c.focus == kFocusEditP1 ? kPagePad : kPageKeys;
    form.SetFocus(c.focus);
    std::string error;
    std::unique_ptr<TLauncherWindow> window;
    {
      DriverStartUp quiet;
      window = TLauncherWindow::Open(form, &error);
      if (window) window->Frame();
    }
    if (!window) {
      files::SetExeDir(savedExe);
      GTEST_SKIP() << "no display: " << error;
    }
    const uint32_t id = evroute::WindowIdOf(window->Window().NativeWindow());
    const int32_t key = c.key;  // SDL's key code of a letter is the letter
    ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, kRightAlt, nullptr, kAltHeld));
    ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, key, nullptr, kAltHeld));
    ASSERT_TRUE(evroute::Post(evroute::Posted::Text, id, 0, c.typed));
    ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, key, nullptr, kAltHeld));
    ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, kRightAlt));
    for (int i = 0; i < 6 && form.Result == TForm2::TResult::Open; ++i) window->Frame();
    EXPECT_EQ(form.Result, c.result);
    EXPECT_EQ(c.focus == kFocusEditP1 ? form.EditsP[0] : form.Edits[4], c.shown);
    EXPECT_EQ(KeyBindings[1].Keys[4], c.bound);
    auto saved = files::ReadFile(dir / "keys.sav", kTestFileLimit);
    if (c.result == TForm2::TResult::Started) {
      ASSERT_TRUE(saved.has_value());
      EXPECT_NE(std::string(saved->begin(), saved->end()).find("1b1=44\r\n"), std::string::npos);
    } else {
      EXPECT_FALSE(saved.has_value());
    }
    window.reset();
    files::SetExeDir(savedExe);
  }
}

// The tip of each widget that has one, the pointer resting on it, in the window with
// its side picture and without (narrower): a whole box inside the window, its border
// drawn on every side (none of it cut at the window's edge) with its text within. What
// the pointer changed outside the widget's own row is the tip alone.
TEST(LauncherWindow, EachTipShowsWholeWithinTheWindow) {
  struct Tip {
    const char* what;
    int inner;  // the general page's inner page
    int y;      // the widget's row
  };
  const Tip tips[] = {{"Window mode(320x240)", 0, 52}, {"Window mode(640x480)", 0, 71},
                      {"FullScreen mode", 0, 90},      {"Voodoo", 0, 114},
                      {"vertical sync", 1, 52}};
  constexpr uint32_t kBorder = 0x7A7A7A;  // the frames' colour
  // A side picture 120 pixels wide: the window is 373 wide, as the player saw it (255
  // without the picture).
  auto logo = [](const std::string&, const std::string&) { return std::optional<Bitmap>(Bitmap(120, 280, 24)); };
  for (const bool picture : {true, false}) {
    FakePads pads({"Fake Pad"});
    TForm2 form(TLauncherDevices{&pads, logo, KIRAMETH_BUILD_DIR});
    std::string error;
    const std::string savedExe = ExeDir;
    form.FormCreate();
    files::SetExeDir(savedExe);
    form.Checklogo = !picture;
    form.UpdateLogoVisibility();
    std::unique_ptr<TLauncherWindow> window;
    {
      DriverStartUp quiet;
      window = TLauncherWindow::Open(form, &error);
      if (window) window->Frame();
    }
    if (!window) GTEST_SKIP() << "no display: " << error;
    const uint32_t id = evroute::WindowIdOf(window->Window().NativeWindow());
    const int x0 = form.ClientWidth - launcher::kPanelWidth;
    uint32_t now = 1000;
    // The picture once the pointer rests at (x, y) and the form has settled.
    auto pointedAt = [&](int x, int y) {
      evroute::PostMouse(evroute::PostedMouse::Move, id, x, y);
      for (int i = 0; i < 6; ++i) window->Pass(now += 50);
      gui::TCapture capture;
      window->Frame(&capture);
      return capture;
    };
    for (const Tip& tip : tips) {
      SCOPED_TRACE(std::string(tip.what) + (picture ? ", with the picture" : ", without the picture"));
      form.Page = launcher::kPageGeneral;
      form.InnerPage = tip.inner;
      const gui::TCapture before = pointedAt(form.ClientWidth / 2, kLauncherClientHeight - 4);  // the status bar
      const gui::TCapture after = pointedAt(x0 + 30, tip.y + 8);
      ASSERT_EQ(before.Width, after.Width);
      ASSERT_EQ(before.Rgba.size(), after.Rgba.size());
      const int w = after.Width, h = after.Height;
      auto rgb = [&](const gui::TCapture& c, int x, int y) {
        const uint8_t* p = &c.Rgba[(static_cast<size_t>(y) * w + x) * 4];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      };
      int left = w, right = -1, top = h, bottom = -1;
      for (int y = 0; y < h; ++y) {
        if (y >= tip.y - 2 && y < tip.y + 17) continue;  // the widget's own row shows the pointer
        for (int x = 0; x < w; ++x)
          if (rgb(before, x, y) != rgb(after, x, y))
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
      ASSERT_GE(right, 0) << "no tip";
      EXPECT_TRUE(left > 0 && top > 0 && right < w - 1 && bottom < h - 1)
          << "the tip " << left << ".." << right << " x " << top << ".." << bottom << " reaches the edge of a window "
          << w << " x " << h;
      int unframed = 0;  // points of the box's outline not in the frames' colour
      auto framed = [&](int x, int y) { return rgb(after, x, y) == kBorder; };
      for (int x = left; x <= right; ++x) unframed += !framed(x, top) + !framed(x, bottom);
      for (int y = top; y <= bottom; ++y) unframed += !framed(left, y) + !framed(right, y);
      EXPECT_EQ(unframed, 0) << "what the tip changed, " << left << ".." << right << " x " << top << ".." << bottom
                             << ", is no framed box";
      SavePicture(after, std::string("launcher_tip_") + (picture ? "" : "narrow_") + std::to_string(&tip - tips) +
                             ".bmp");
    }
  }
}

}  // namespace
