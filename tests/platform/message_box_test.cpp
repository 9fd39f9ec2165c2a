// The game's message box in a real window (SDL's offscreen driver, Mesa's software
// OpenGL): its text drawn in the forms' Japanese glyphs, the keys and the click that press OK, and
// the game window going on as before once the box is gone.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/driver_startup.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/imgui_window.h"
#include "platform/window_events.h"

namespace {

using evroute::Posted;

constexpr int32_t kReturn = 13, kKeypadEnter = 0x40000058, kSpace = 32, kEscape = 27, kLetterA = 'a';  // SDL key codes
// Frames enough for a key's going down and its coming up to reach the box.
constexpr int kFramesForKeys = 6;

// The inked part of a picture: the smallest rectangle holding every pixel that is not
// the background (the colour of its top-left corner), RGB.
struct TInk {
  int W = 0, H = 0;
  std::vector<uint8_t> Rgb;
};

const uint8_t* PixelAt(const gui::TCapture& c, int x, int y) {
  return &c.Rgba[(static_cast<size_t>(y) * c.Width + x) * 4];
}

bool SameRgb(const uint8_t* a, const uint8_t* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

TInk InkOf(const gui::TCapture& c) {
  const uint8_t* background = PixelAt(c, 0, 0);
  int left = c.Width, top = c.Height, right = -1, bottom = -1;
  for (int y = 0; y < c.Height; ++y)
    for (int x = 0; x < c.Width; ++x)
      if (!SameRgb(PixelAt(c, x, y), background)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  TInk ink;
  if (right < 0) return ink;
  ink.W = right - left + 1;
  ink.H = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) ink.Rgb.insert(ink.Rgb.end(), PixelAt(c, x, y), PixelAt(c, x, y) + 3);
  return ink;
}

// Whether the picture holds the ink, pixel for pixel, somewhere.
bool Holds(const gui::TCapture& c, const TInk& ink) {
  if (ink.W == 0) return false;
  for (int oy = 0; oy + ink.H <= c.Height; ++oy)
    for (int ox = 0; ox + ink.W <= c.Width; ++ox) {
      bool same = true;
      for (int y = 0; y < ink.H && same; ++y)
        for (int x = 0; x < ink.W && same; ++x)
          same = SameRgb(PixelAt(c, ox + x, oy + y), &ink.Rgb[(static_cast<size_t>(y) * ink.W + x) * 3]);
      if (same) return true;
    }
  return false;
}

// Each character of the text but the line breaks in `mark`: what a font without the
// text's glyphs shows.
std::string AllMarks(const std::string& text, const std::string& mark) {
  std::string marks;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;
    marks += c == '\r' || c == '\n' ? std::string(1, static_cast<char>(c)) : mark;
  }
  return marks;
}

// The text as the forms draw it, wrapped as the box wraps it, alone in a window.
std::optional<TInk> DrawnByTheForms(const std::string& text, const std::string& glyphs) {
  std::string error;
  auto window = gui::DialogWindow::Create("reference", ui::kMessageWrapWidth + 16, 200, glyphs, &error);
  if (!window) return std::nullopt;
  gui::TWindowEvents events;
  gui::TCapture capture;
  window->BeginFrame(events);
  gui::LabelWrapped(8, 8, ui::kMessageWrapWidth, text);
  window->EndFrame(&capture);
  return InkOf(capture);
}

struct TextCase {
  const char* Text;
  const char* Caption;
  ui::MessageIcon Icon;
};

class MessageBoxText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MessageBoxText, HoldsTheTextsGlyphsNotReplacementMarks) {
  const TextCase& tc = GetParam();
  const std::string text = tc.Text;
  DriverStartUp quiet;
  std::string error;
  auto box = ui::MessageBoxWindow::Open(text, tc.Caption, tc.Icon, &error);
  if (!box) GTEST_SKIP() << "no box window: " << error;
  EXPECT_EQ(box->Window().MissingGlyphs(text), std::u32string());
  gui::TCapture shown;
  EXPECT_FALSE(box->Frame(&shown));

  const std::string question = AllMarks(text, "?"), replacement = AllMarks(text, "\xEF\xBF\xBD");  // U+FFFD
  const std::optional<TInk> glyphs = DrawnByTheForms(text, text);
  ASSERT_TRUE(glyphs);
  EXPECT_TRUE(Holds(shown, *glyphs)) << "the box does not show the text as the forms draw it";
  for (const std::string& marks : {question, replacement}) {
    const std::optional<TInk> drawnMarks = DrawnByTheForms(marks, text + marks);
    ASSERT_TRUE(drawnMarks);
    EXPECT_NE(drawnMarks->Rgb, glyphs->Rgb);
    EXPECT_FALSE(Holds(shown, *drawnMarks));
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameTexts, MessageBoxText,
    ::testing::Values(
        TextCase{"227 回メモリーを解放し忘れています", "メモリーリークエラー", ui::MessageIcon::Warning},
        TextCase{"<観戦の遅延が20秒を超えました！>", "Kirameth", ui::MessageIcon::Information},
        TextCase{"お使いのPCとの相性が合わないようです･･･", "ネット対戦準備ウィンドウ", ui::MessageIcon::Information},
        // Two lines, the second longer than the box is wide.
        TextCase{"\"keys.sav\"を保存できませんでした。\r\n"
                 "CD上から実行していないか、またはファイルが読み取り専用になっていないか確認してください。",
                 "Kirameth", ui::MessageIcon::Error}));

// A box of its own for each case, opened and drawn once, and the window's id to post
// the case's input to.
template <typename Case>
class MessageBoxInput : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string error;
    box = ui::MessageBoxWindow::Open("ホストからのIP取得に失敗しました", "ネット対戦準備ウィンドウ",
                                     ui::MessageIcon::Information, &error);
    if (!box) GTEST_SKIP() << "no box window: " << error;
    ASSERT_FALSE(box->Frame());
    id = evroute::WindowIdOf(box->Window().NativeWindow());
  }
  // Whether OK is pressed within the frames the posted input needs.
  bool PressedAfterFrames() {
    bool pressed = false;
    for (int i = 0; i < kFramesForKeys && !pressed; ++i) pressed = box->Frame();
    return pressed;
  }
  DriverStartUp quiet;
  std::unique_ptr<ui::MessageBoxWindow> box;
  uint32_t id = 0;
};

struct KeyCase {
  const char* Name;
  std::vector<std::pair<Posted, int32_t>> Events;  // posted to the box's window, in order
  bool Pressed;
};

class MessageBoxKeys : public MessageBoxInput<KeyCase> {};

TEST_P(MessageBoxKeys, PressOkOrNot) {
  for (const auto& [kind, key] : GetParam().Events) ASSERT_TRUE(evroute::Post(kind, id, key));
  EXPECT_EQ(PressedAfterFrames(), GetParam().Pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageBoxKeys,
    ::testing::Values(KeyCase{"Enter", {{Posted::KeyDown, kReturn}, {Posted::KeyUp, kReturn}}, true},
                      KeyCase{"KeypadEnter", {{Posted::KeyDown, kKeypadEnter}, {Posted::KeyUp, kKeypadEnter}}, true},
                      KeyCase{"Space", {{Posted::KeyDown, kSpace}, {Posted::KeyUp, kSpace}}, true},
                      KeyCase{"Esc", {{Posted::KeyDown, kEscape}, {Posted::KeyUp, kEscape}}, true},
                      KeyCase{"CloseButton", {{Posted::Close, 0}}, true},
                      KeyCase{"OtherKey", {{Posted::KeyDown, kLetterA}, {Posted::KeyUp, kLetterA}}, false},
                      // Enter held down as the box came (the key that made it, say):
                      // only its repeats and its release reach the box.
                      KeyCase{"HeldBefore", {{Posted::KeyRepeat, kReturn}, {Posted::KeyUp, kReturn}}, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

struct ClickCase {
  const char* Name;
  bool OnOk;  // the click lands in OK's middle; else in the text beside the sign
  bool Pressed;
};

class MessageBoxClicks : public MessageBoxInput<ClickCase> {};

TEST_P(MessageBoxClicks, PressOkOrNot) {
  const gui::TRect ok = box->OkButton();
  // The offscreen driver's forms are at one window pixel to a form pixel.
  const int x = ok.X + ok.W / 2;
  const int y = GetParam().OnOk ? ok.Y + ok.H / 2 : ok.Y / 3;
  ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, id, x, y));
  ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Down, id, x, y));
  ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Up, id, x, y));
  EXPECT_EQ(PressedAfterFrames(), GetParam().Pressed);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MessageBoxClicks,
                         ::testing::Values(ClickCase{"OnOk", true, true}, ClickCase{"OnTheText", false, false}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.Name); });

// A box over the open game window: the game gets no keys while it is up, and draws and
// reads its keys as before once it is gone.
TEST(MessageBoxOverTheGame, TheGameWindowGoesOnAfterwards) {
  DriverStartUp quiet;
  std::string error;
  std::unique_ptr<TDDDD> game = CreateDisplay(DisplayOptions{}, &error);
  if (!game) GTEST_SKIP() << "no display: " << error;
  winev::SetGameWindow(game->NativeWindow());
  const uint32_t gameId = evroute::WindowIdOf(game->NativeWindow());
  game->ClearPicture(0x336699);
  game->Present();
  winev::Poll(0);  // whatever the window's opening left
  {
    auto box = ui::MessageBoxWindow::Open("<一旦切断します>", "Kirameth", ui::MessageIcon::Information, &error);
    ASSERT_TRUE(box) << error;
    ASSERT_FALSE(box->Frame());
    ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
    const uint32_t boxId = evroute::WindowIdOf(box->Window().NativeWindow());
    ASSERT_TRUE(evroute::Post(Posted::KeyDown, boxId, kReturn));
    ASSERT_TRUE(evroute::Post(Posted::KeyUp, boxId, kReturn));
    bool pressed = false;
    for (int i = 0; i < kFramesForKeys && !pressed; ++i) pressed = box->Frame();
    EXPECT_TRUE(pressed);
  }
  auto keyDowns = [](const std::vector<winev::Event>& events) {
    return std::count_if(events.begin(), events.end(),
                         [](const winev::Event& e) { return e.type == winev::Event::Type::KeyDown; });
  };
  EXPECT_EQ(keyDowns(winev::Poll(0)), 0) << "the game got a key while the box was up";

  game->ClearPicture(0x884422);
  game->Present();
  const std::vector<uint32_t> picture = game->ReadPicture();
  EXPECT_EQ(std::count(picture.begin(), picture.end(), 0x884422u), static_cast<std::ptrdiff_t>(picture.size()));
  ASSERT_TRUE(evroute::Post(Posted::KeyDown, gameId, kEscape));
  const std::vector<winev::Event> events = winev::Poll(0);
  ASSERT_EQ(keyDowns(events), 1);
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const winev::Event& e) { return e.key == winev::Key::Escape; }));
  winev::SetGameWindow(nullptr);
}

// A quit request (the end of the session, an interrupt) while a box is up over the game
// window presses its OK, and then the program is to end: the box says so (its close
// button does not), and the game window gets the request too, which ends the game.
TEST(MessageBoxOverTheGame, AQuitRequestPressesOkAndTheGameEnds) {
  DriverStartUp quiet;
  std::string error;
  std::unique_ptr<TDDDD> game = CreateDisplay(DisplayOptions{}, &error);
  if (!game) GTEST_SKIP() << "no display: " << error;
  winev::SetGameWindow(game->NativeWindow());
  winev::Poll(0);  // whatever the window's opening left
  struct Way {
    const char* what;
    Posted posted;
    bool quits;
  };
  for (const Way& way : {Way{"its close button", Posted::Close, false}, Way{"the quit request", Posted::Quit, true}}) {
    SCOPED_TRACE(way.what);
    auto box = ui::MessageBoxWindow::Open("<一旦切断します>", "Kirameth", ui::MessageIcon::Information, &error);
    ASSERT_TRUE(box) << error;
    ASSERT_FALSE(box->Frame());
    const uint32_t boxId = evroute::WindowIdOf(box->Window().NativeWindow());
    ASSERT_TRUE(evroute::Post(way.posted, way.posted == Posted::Quit ? 0 : boxId));
    bool pressed = false;
    for (int i = 0; i < kFramesForKeys && !pressed; ++i) pressed = box->Frame();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(ui::QuitRequested(), way.quits);
    box.reset();
    const std::vector<winev::Event> events = winev::Poll(0);
    EXPECT_EQ(std::any_of(events.begin(), events.end(),
                          [](const winev::Event& e) { return e.type == winev::Event::Type::Quit; }),
              way.quits);
  }
  winev::SetGameWindow(nullptr);
}

}  // namespace
