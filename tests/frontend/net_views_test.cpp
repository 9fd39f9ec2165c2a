// The network windows drawn in real windows (offscreen driver): the font must carry
// every character they show, each phase of the set-up dialog draws, a window draws
// only when something it shows changed or an event of its own came, and the log
// window's close question and chat line take the clicks and keys posted to it.
#include "frontend/net_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fakes/driver_startup.h"
#include "fakes/net_setup_services.h"
#include "fakes/window_capture.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "platform/event_router.h"
#include "platform/files.h"
#include "platform/input_devices.h"
#include "platform/session.h"
#include "state/game_state.h"

namespace {

// Some pixel differs from the top-left one.
bool SomethingDrawn(const gui::TCapture& c) {
  for (size_t i = 4; i + 3 < c.Rgba.size(); i += 4)
    if (c.Rgba[i] != c.Rgba[0] || c.Rgba[i + 1] != c.Rgba[1] || c.Rgba[i + 2] != c.Rgba[2]) return true;
  return false;
}

// Pixel (x, y) of a capture: its red, green and blue.
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb At(const gui::TCapture& c, int x, int y) {
  const uint8_t* p = &c.Rgba[(static_cast<size_t>(y) * c.Width + x) * 4];
  return {p[0], p[1], p[2]};
}
// A pixel of text (or of a frame line): darker than the forms' light greys.
bool Ink(Rgb p) { return p.r < 200 || p.g < 200 || p.b < 200; }

// The longest row of text-black pixels within `r` (frame lines are grey): its length,
// first column and row (the topmost of the longest).
struct InkRow {
  int Length = 0, X = 0, Y = 0;
};
InkRow LongestInkRow(const gui::TCapture& c, const gui::TRect& r) {
  auto black = [](Rgb p) { return p.r < 64 && p.g < 64 && p.b < 64; };
  InkRow longest;
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    for (int x = r.X, run = 0; x < r.X + r.W; ++x) {
      run = black(At(c, x, y)) ? run + 1 : 0;
      if (run > longest.Length) longest = {run, x - run + 1, y};
    }
  }
  return longest;
}

void SavePicture(const gui::TCapture& capture, const std::string& name) {
  std::string folder = std::string(KIRAMETH_BUILD_DIR) + "/screenshots/";
  files::CreateFolders(folder);
  ASSERT_TRUE(SaveWindowCapture(capture, folder + name));
}

// The set-up dialog in a window of its own, on a form with nothing behind it.
class SetupDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    form.FormShow();
    std::string error;
    {
      DriverStartUp quiet;
      view = TNetSetView::Open(form, &error);
      if (view) view->Frame();
    }
    if (!view) GTEST_SKIP() << "no display: " << error;
  }
  // The form drawn as it stands now (twice: a box that comes settles in its second).
  gui::TCapture Shown() {
    gui::TCapture capture;
    view->Frame();
    view->Frame(&capture);
    return capture;
  }
  IdleNetSetupServices services;
  TNetSetF form{services};
  std::unique_ptr<TNetSetView> view;
};

// Each phase is drawn, and saved under the build folder's "screenshots" for a look.
TEST_F(SetupDialog, DrawsEveryPhase) {
  EXPECT_EQ(view->Window().MissingGlyphs(TNetSetView::AllTexts()), std::u32string());
  struct Shot {
    int phase;
    const char* report;
    const char* name;
  } shots[] = {{nsIdle, "", "net_setup.bmp"},
               {nsIdle, "接続できませんでした", "net_setup_failed.bmp"},
               {nsAskPort, "", "net_setup_port.bmp"},
               {nsAskManual, "接続できませんでした", "net_setup_question.bmp"},
               {nsManual, "", "net_setup_manual.bmp"},
               {nsManual, "接続先のアドレスを入力してください", "net_setup_manual_report.bmp"}};
  for (const Shot& shot : shots) {
    form.Phase = shot.phase;
    (shot.phase == nsManual ? form.ManualReport : form.Report) = shot.report;
    form.RGroup1Click(shot.phase == nsIdle ? 0 : 1);
    gui::TCapture capture = Shown();
    ASSERT_GT(capture.Width, 0);
    EXPECT_TRUE(SomethingDrawn(capture)) << shot.name;
    SavePicture(capture, shot.name);
  }
}

// While a box is up over the form, the report of the failed join is not drawn round
// its edges: the form between its groups and its buttons, outside the box, is bare.
TEST_F(SetupDialog, TheReportStaysOutOfSightBehindABox) {
  form.RGroup1Click(1);
  form.Report = "接続できませんでした";
  form.Phase = nsAskManual;
  const gui::TCapture shown = Shown();
  ASSERT_EQ(shown.Width, 300);  // form pixels: the desktop is not scaled
  // The box stands at (20, 50), 260 wide; below it, as far as the form's buttons at
  // 188, nothing but the form; beside it, from the groups' end at 134 on, the same.
  int boxBottom = 50;
  while (boxBottom < 188 && At(shown, 150, boxBottom) != At(shown, 5, 140)) ++boxBottom;
  int inked = 0;
  for (int y = 136; y < 186; ++y)
    for (int x = 0; x < 300; ++x) {
      const bool inBox = x >= 19 && x <= 280 && y <= boxBottom + 1;
      if (!inBox && Ink(At(shown, x, y))) ++inked;
    }
  EXPECT_EQ(inked, 0) << "pixels of the report round the question's box";
}

// In the manual connection form a report of any length stays clear of the buttons
// under it: between its last line and the buttons' top stands an empty band.
TEST_F(SetupDialog, TheManualFormsReportKeepsClearOfItsButtons) {
  form.RGroup1Click(1);
  form.Phase = nsManual;
  struct Case {
    const char* what;
    std::string report;
  } cases[] = {{"one line", "接続先のアドレスを入力してください"},
               {"three lines", "接続先のアドレスを入力してください接続先のアドレスを入力してください"
                               "接続先のアドレスを入力してください"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.ManualReport = c.report;
    const gui::TCapture shown = Shown();
    // Down the box (at 20 .. 280 of the window) from the report's first line: the
    // last row of its text, then the first row of the buttons, told by a run across a
    // button of one colour that is not the box's (its frame line). Glyphs make no such
    // run.
    const Rgb box = At(shown, 20 + 4, 50 + 20);
    int lastText = -1, buttonTop = -1;
    for (int y = 50 + 76; y < 240 && buttonTop < 0; ++y) {
      bool anyInk = false;
      int run = 0, longest = 0;
      for (int x = 20 + 4; x < 280 - 4; ++x) {
        const Rgb p = At(shown, x, y);
        anyInk = anyInk || Ink(p);
        run = p != box && x > 20 + 4 && p == At(shown, x - 1, y) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      if (longest >= 50) buttonTop = y;
      else if (anyInk) lastText = y;
    }
    ASSERT_GT(buttonTop, 0);
    ASSERT_GT(lastText, 0);
    EXPECT_GE(buttonTop - lastText - 1, 8) << "rows between the report and the buttons";
  }
}

// What is composed in the name field, which has the keyboard with its text all selected
// as the dialog appears, stands where it will go: in place of that text.
TEST_F(SetupDialog, WhatIsBeingComposedOverTheSelectedNameStandsInItsPlace) {
  Shown();
  const std::string name = form.Edit2;
  ASSERT_TRUE(evroute::PostEditing(evroute::WindowIdOf(view->Window().NativeWindow()), "かき", 2));
  const gui::TCapture composing = Shown();
  EXPECT_EQ(form.Edit2, name);
  const gui::TRect field{18, 24, 264, 16};  // the name field, on the 300-wide dialog
  constexpr int kPadX = 3;                  // the text's distance from the field's left edge
  const auto [mark, markAt, markRow] = LongestInkRow(composing, field);
  EXPECT_GE(mark, view->Window().TextSize("かき").W - 2) << "no mark under what is being composed";
  EXPECT_NEAR(markAt, field.X + kPadX, 2) << "not in place of the selected name";
}

// The host's log window as a session shows it, with `lines` logged and two players,
// opened and drawn once; null with the reason in `error` when there is no display.
std::unique_ptr<TNetWinView> HostsLogWindow(const std::vector<std::string>& lines, std::string* error) {
  ResetGameState();
  ResetNetSession();
  NetWinF.Visible = true;
  NetWinF.PasswordShown = true;
  LocalAddress = {10, 1, 2, 3};
  NetWinF.FormShow();
  for (const std::string& line : lines) NetLog(line);
  NetWinF.LBox1 = {"親", "見物人"};
  DriverStartUp quiet;
  std::unique_ptr<TNetWinView> view = TNetWinView::Open(error);
  if (view) view->Frame();
  return view;
}

TEST(NetViews, LogWindowDrawsWithoutTakingTheKeyboard) {
  std::string error;
  std::unique_ptr<TNetWinView> view = HostsLogWindow(
      {"<ホスト(1P)として参加しました>", "見物人: こんにちは %s %n"},  // shown as it is, never as a format
      &error);
  if (!view) GTEST_SKIP() << "no display: " << error;
  EXPECT_EQ(view->Window().MissingGlyphs(TNetWinView::AllTexts()), std::u32string());
  NetWinF.ConfirmingClose = true;
  gui::TCapture capture;
  view->Frame();
  view->Frame(&capture);
  EXPECT_TRUE(SomethingDrawn(capture));
  SavePicture(capture, "net_log_question.bmp");
  EXPECT_FALSE(KeyboardTaken());  // nobody clicked into the chat line
  ResetNetSession();
}

// Passes a window until nothing is due (a bounded count), the clock 50 ms on each.
void Settle(const std::function<bool(uint32_t)>& pass, uint32_t& now) {
  for (int i = 0; i < 12; ++i) pass(now += 50);
}

TEST(NetViews, WindowsDrawOnlyForAnEventOrAChange) {
  IdleNetSetupServices services;
  TNetSetF form(services);
  form.FormShow();
  ResetNetSession();
  NetWinF.Visible = true;
  std::string error;
  std::unique_ptr<TNetSetView> dialog;
  std::unique_ptr<TNetWinView> log;
  {
    DriverStartUp quiet;
    dialog = TNetSetView::Open(form, &error);
    if (dialog) log = TNetWinView::Open(&error);
    if (log) {
      dialog->Frame();
      log->Frame();
    }
  }
  if (!dialog || !log) GTEST_SKIP() << "no display: " << error;
  uint32_t now = 1000;
  auto dialogPass = [&](uint32_t t) { return dialog->Pass(t); };
  auto logPass = [&](uint32_t t) { return log->Pass(t); };

  struct Case {
    const char* what;
    std::function<bool(uint32_t)> pass;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"dialog: the join failed", dialogPass, [&] { form.Report = "接続できませんでした"; }},
      {"dialog: a key", dialogPass,
       [&] { evroute::Post(evroute::Posted::KeyDown, evroute::WindowIdOf(dialog->Window().NativeWindow()), 'a'); }},
      {"log: a line", logPass, [] { NetLog("<2Pの参加を待ちます>"); }},
      {"log: a player", logPass, [] { NetWinF.LBox1.push_back("見物人"); }},
      {"log: the question", logPass, [] { NetWinF.ConfirmingClose = true; }},
      {"log: a key", logPass,
       [&] { evroute::Post(evroute::Posted::KeyDown, evroute::WindowIdOf(log->Window().NativeWindow()), 'a'); }},
  };
  for (const Case& c : cases) {
    Settle(c.pass, now);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(c.pass(now += 50)) << c.what << ": drawn with nothing new";
    c.change();
    EXPECT_TRUE(c.pass(now += 50)) << c.what;
    // A frame comes no sooner than the window's shortest frame time after the last.
    c.change();
    EXPECT_FALSE(c.pass(now + 1)) << c.what;
  }
  ResetNetSession();
}

class LogWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
    DXPlay = &host;
    NetSessionOpened();
    NetWinF.Visible = true;
    std::string error;
    {
      DriverStartUp quiet;
      view = TNetWinView::Open(&error);
      if (view) view->Frame();
    }
    if (!view) GTEST_SKIP() << "no display: " << error;
    id = evroute::WindowIdOf(view->Window().NativeWindow());
    Settle();
  }
  void TearDown() override {
    view.reset();
    DXPlay = nullptr;
    host.Close();
    ResetNetSession();
  }
  void Settle() { ::Settle([this](uint32_t t) { return view->Pass(t); }, now); }
  // A click (a move there, the button down and up at once) at the window's pixel.
  void Click(int x, int y) {
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, id, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Down, id, x, y));
    ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Up, id, x, y));
    Settle();
  }
  void Close() {
    ASSERT_TRUE(evroute::Post(evroute::Posted::Close, id));
    Settle();
  }
  // The chat line takes the keyboard as it is clicked.
  void ClickChat() {
    const gui::TRect chat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
    Click(chat.X + 20, chat.Y + chat.H / 2);
  }
  net::TDXPlay host;
  std::unique_ptr<TNetWinView> view;
  uint32_t id = 0;
  uint32_t now = 1000;
};

// The question's box stands in the middle of the window, 280 wide, at (60, 80) of the
// window of 400 × 260; "はい" at (60, 38) within it, "いいえ" at (150, 38), both 70 × 22,
// under the question's one line.
constexpr int kYesX = 60 + 60 + 35, kNoX = 60 + 150 + 35, kAnswerY = 80 + 38 + 11;

TEST_F(LogWindow, TheCloseQuestionIsAnsweredBothWays) {
  // Lines under the box: its buttons are on top of the log and take the clicks.
  for (int i = 0; i < 20; ++i) NetLog("<観戦者として入室しました>");
  Close();
  ASSERT_TRUE(NetWinF.ConfirmingClose);
  Click(kNoX, kAnswerY);
  EXPECT_FALSE(NetWinF.ConfirmingClose);
  EXPECT_TRUE(NetWinF.Visible);
  EXPECT_TRUE(host.Opened());

  Close();
  ASSERT_TRUE(NetWinF.ConfirmingClose);
  Click(kYesX, kAnswerY);
  EXPECT_FALSE(NetWinF.ConfirmingClose);
  EXPECT_FALSE(NetWinF.Visible);
  EXPECT_FALSE(host.Opened());
}

// The question answers the keyboard as the set-up dialog's boxes do: Enter (the
// keypad's too) and Space take はい, which has the focus as the question comes, Esc
// takes いいえ, and Tab and Shift+Tab move the focus between the two.
TEST_F(LogWindow, TheCloseQuestionAnswersTheKeyboard) {
  constexpr int32_t kTab = 9, kReturn = 13, kEscape = 27, kSpace = 32, kKeypadEnter = 0x40000058;
  constexpr uint16_t kShift = 0x0001;
  struct Key {
    int32_t key;
    uint16_t mods = 0;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool yes;
  } cases[] = {
      {"Enter", {{kReturn}}, true},
      {"the keypad's Enter", {{kKeypadEnter}}, true},
      {"Space", {{kSpace}}, true},
      {"Esc", {{kEscape}}, false},
      {"Tab, Enter", {{kTab}, {kReturn}}, false},
      {"Tab, Space", {{kTab}, {kSpace}}, false},
      {"Tab, Tab, Enter", {{kTab}, {kTab}, {kReturn}}, true},
      {"Shift+Tab, Space", {{kTab, kShift}, {kSpace}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!host.Opened()) {  // the last case closed it
      ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
      NetSessionOpened();
      NetWinF.Visible = true;
    }
    Close();
    ASSERT_TRUE(NetWinF.ConfirmingClose);
    for (const Key& k : c.keys) {
      ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, k.key, nullptr, k.mods));
      ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, k.key, nullptr, k.mods));
      Settle();
    }
    EXPECT_FALSE(NetWinF.ConfirmingClose);
    EXPECT_EQ(host.Opened(), !c.yes);
    EXPECT_EQ(NetWinF.Visible, !c.yes);
  }
}

TEST_F(LogWindow, AShortEnterSendsTheChatLine) {
  ClickChat();
  constexpr int32_t kReturn = '\r';  // SDLK_RETURN
  // Typed, pressed and let go between two frames.
  ASSERT_TRUE(evroute::Post(evroute::Posted::Text, id, 0, "gg"));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, kReturn));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, kReturn));
  Settle();
  ASSERT_FALSE(NetWinF.List1.empty());
  EXPECT_EQ(NetWinF.List1.back(), "親: gg");
  EXPECT_EQ(NetWinF.Edit1, "");
}

// Typed into the chat line: text, then Enter pressed and let go.
void Type(uint32_t id, const char* text, bool enter) {
  constexpr int32_t kReturn = '\r';  // SDLK_RETURN
  ASSERT_TRUE(evroute::Post(evroute::Posted::Text, id, 0, text));
  if (!enter) return;
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyDown, id, kReturn));
  ASSERT_TRUE(evroute::Post(evroute::Posted::KeyUp, id, kReturn));
}

// Each Enter sends its line, and the chat line stays ready for the next: typed slowly,
// and all of it before the window's next frame.
TEST_F(LogWindow, EachEnterSendsItsLineAndTheChatLineKeepsTheKeyboard) {
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast" : "slowly");
    ClickChat();
    const size_t before = NetWinF.List1.size();
    for (const char* line : {"one", "two"}) {
      Type(id, line, true);
      if (!fast) Settle();
    }
    Settle();
    ASSERT_EQ(NetWinF.List1.size(), before + 2);
    EXPECT_EQ(NetWinF.List1[before], "親: one");
    EXPECT_EQ(NetWinF.List1[before + 1], "親: two");
    EXPECT_EQ(NetWinF.Edit1, "");
  }
}

// A line wider than the chat line, sent: the emptied line shows its caret at its start,
// where the next line goes.
TEST_F(LogWindow, AfterALongLineTheEmptiedChatLineShowsItsCaretAtItsStart) {
  ClickChat();
  Type(id, "a line of chat much wider than the chat line is", true);
  Settle();
  ASSERT_EQ(NetWinF.Edit1, "");
  gui::TCapture shown;
  view->Frame(&shown);
  const gui::TRect chat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
  int caret = 0;  // the tallest column of ink near the line's start, within its frame
  for (int x = chat.X + 2; x < chat.X + 8; ++x) {
    int run = 0;
    for (int y = chat.Y + 2; y < chat.Y + 14; ++y) {
      run = Ink(At(shown, x, y)) ? run + 1 : 0;
      caret = std::max(caret, run);
    }
  }
  EXPECT_GE(caret, 8) << "no caret at the emptied line's start";
}

TEST_F(LogWindow, WithoutASessionTheChatLineTakesNoText) {
  ClickChat();
  Type(id, "書きかけ", false);
  Settle();
  ASSERT_EQ(NetWinF.Edit1, "書きかけ");
  // The session ends (what its close event runs): the half-typed line goes, the game
  // gets the keyboard back (the offscreen desktop gives the window none: here the
  // chat line holds it by hand), and neither typing nor Enter brings anything back.
  NetWinF.SetChatFocus(true);
  host.Close();
  NetSessionClosed();
  EXPECT_FALSE(KeyboardTaken());
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  ClickChat();
  Type(id, "gg", false);
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  Type(id, "gg", true);
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
  ASSERT_FALSE(NetWinF.List1.empty());
  EXPECT_EQ(NetWinF.List1.back(), "<通信が切れました>");
  EXPECT_TRUE(NetWinF.Visible);

  // The next session takes chat again.
  ASSERT_TRUE(host.Open("親", net::kAnyFreePort, "127.0.0.1"));
  NetSessionOpened();
  ClickChat();
  Type(id, "ただいま", true);
  Settle();
  EXPECT_EQ(NetWinF.List1.back(), "親: ただいま");
}

// What the input method composes in the chat line stands at its caret, after what is
// typed, underlined as not typed yet; typed (and so no longer composed), it is the
// line's and the mark goes.
TEST_F(LogWindow, WhatIsBeingComposedShowsAtTheChatLinesCaretUnderlined) {
  ClickChat();
  Type(id, "ab", false);
  ASSERT_TRUE(evroute::PostEditing(id, "かき", 2));
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "ab");
  const gui::TRect chat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
  const int typedWidth = view->Window().TextSize("ab").W, composedWidth = view->Window().TextSize("かき").W;
  constexpr int kPadX = 3;  // the text's distance from the field's left edge
  gui::TCapture composing;
  view->Frame(&composing);
  const auto [mark, markAt, markRow] = LongestInkRow(composing, chat);
  EXPECT_GE(mark, composedWidth - 2) << "no mark under what is being composed";
  EXPECT_NEAR(markAt, chat.X + kPadX + typedWidth, 2) << "not at the caret";

  Type(id, "かき", false);
  ASSERT_TRUE(evroute::PostEditing(id, "", 0));
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "abかき");
  gui::TCapture typed;
  view->Frame(&typed);
  EXPECT_LT(LongestInkRow(typed, chat).Length, composedWidth / 2) << "the mark stayed once it was typed";
}

// While the input method converts a composition wider than the chat line, a clause at
// a time, the clause being converted shows whole, the line scrolled no further than
// that takes (its start where it is wider than the line), and it stands apart from the
// rest: drawn inverted, a block of ink above the composition's underline. Composing,
// nothing is.
TEST_F(LogWindow, TheClauseBeingConvertedShowsWholeInTheChatLineAndInverted) {
  ClickChat();
  const gui::TRect chat = TNetWinLayout::Of(kNetWinW, kNetWinH).Edit1;
  constexpr int kPadX = 3;  // the text's distance from the field's left and right edges
  auto width = [this](const char* text) { return view->Window().TextSize(text).W; };
  // As anthy converts "watashihanihongonobenkyouwoshiteimasu": 私は|日本語の|勉強を|しています.
  constexpr const char* kSentence = "私は日本語の勉強をしています";
  enum Place { FromItsPlace, AtTheRightEdge, FillingTheLine, Nowhere };
  struct Case {
    const char* what;
    const char* text;
    int caret, clause;
    const char* before;  // the composition before the clause
    const char* shown;   // the clause
    Place place;
  } cases[] = {
      {"the first clause", kSentence, 0, 2, "", "私は", FromItsPlace},
      {"the third, within the line as it stands", kSentence, 6, 3, "私は日本語の", "勉強を", FromItsPlace},
      {"the last, past the line's end", kSentence, 9, 5, "", "しています", AtTheRightEdge},
      {"one wider than the line", "私はスーパーコンピュータ", 2, 10, "", "", FillingTheLine},
      {"composing, not converting", "わたしはにほんごのべんきょう", 14, -1, "", "", Nowhere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(evroute::PostEditing(id, c.text, c.caret, c.clause));
    Settle();
    gui::TCapture shown;
    view->Frame(&shown);
    // The underline runs under the composition across the line; the clause is the
    // longest run of ink above it.
    const InkRow underline = LongestInkRow(shown, chat);
    ASSERT_GE(underline.Length, chat.W - 2 * kPadX) << "no underline across the line";
    const InkRow clause = LongestInkRow(shown, gui::TRect{chat.X, chat.Y, chat.W, underline.Y - chat.Y});
    switch (c.place) {
      case FromItsPlace:
        EXPECT_NEAR(clause.Length, width(c.shown), 2) << "not marked whole";
        EXPECT_NEAR(clause.X, chat.X + kPadX + width(c.before), 2) << "not in its place";
        break;
      case AtTheRightEdge:
        EXPECT_NEAR(clause.Length, width(c.shown), 2) << "not marked whole";
        EXPECT_NEAR(clause.X + clause.Length, chat.X + chat.W - kPadX, 2) << "not scrolled just into view";
        break;
      case FillingTheLine:
        EXPECT_NEAR(clause.X, chat.X + kPadX, 2) << "its start is not in view";
        EXPECT_GE(clause.X + clause.Length, chat.X + chat.W - kPadX) << "not marked to the line's end";
        break;
      case Nowhere:
        EXPECT_LT(clause.Length, width("私")) << "marked while nothing is converted";
        break;
    }
  }
  ASSERT_TRUE(evroute::PostEditing(id, "", 0));
  Settle();
  EXPECT_EQ(NetWinF.Edit1, "");
}

bool Inside(const gui::TRect& in, const gui::TRect& out) {
  return in.X >= out.X && in.Y >= out.Y && in.X + in.W <= out.X + out.W && in.Y + in.H <= out.Y + out.H;
}

// The rows of `c` within the columns [x0, x1) and rows [y0, y1) that hold ink, as runs
// (first row, height), top to bottom: the lines of a text.
std::vector<std::pair<int, int>> InkRuns(const gui::TCapture& c, int x0, int x1, int y0, int y1) {
  std::vector<std::pair<int, int>> runs;
  for (int y = y0; y < y1; ++y) {
    bool ink = false;
    for (int x = x0; x < x1 && !ink; ++x) ink = Ink(At(c, x, y));
    if (!ink) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == y) ++runs.back().second;
    else runs.emplace_back(y, 1);
  }
  return runs;
}

// At its first size, its smallest and a larger one the log fills the window between
// the players on its left and the panel on its right and every control stays within
// its place; at the first size and the smallest the newest of many lines shows whole
// above the log's bottom edge (the offscreen driver draws no larger than a window
// opened).
TEST(NetViews, TheLogFillsTheWindowBetweenThePlayersAndThePanelAndShowsItsNewestLineWhole) {
  std::string error;
  std::unique_ptr<TNetWinView> view =
      HostsLogWindow(std::vector<std::string>(40, "<2Pの参加を待ちます>"), &error);
  if (!view) GTEST_SKIP() << "no display: " << error;
  NetWinF.InSession = true;
  NetWinF.InfoLabel = "情報： 高精度, 3勝マッチ";
  for (const gui::TSize size : {gui::TSize{kNetWinW, kNetWinH}, gui::TSize{kNetWinMinW, kNetWinMinH},
                                gui::TSize{kNetWinW + 200, kNetWinH + 140}}) {
    const std::string what = std::to_string(size.W) + "x" + std::to_string(size.H);
    const TNetWinLayout l = TNetWinLayout::Of(size.W, size.H);
    const gui::TRect window{0, 0, size.W, size.H};
    EXPECT_EQ(l.LBox1.X, 0) << what;
    EXPECT_EQ(l.List1.X, l.LBox1.X + l.LBox1.W) << what;
    EXPECT_EQ(l.Panel1.X, l.List1.X + l.List1.W) << what;
    EXPECT_EQ(l.Panel1.X + l.Panel1.W, size.W) << what;
    for (const gui::TRect& r : {l.List1, l.LBox1, l.Panel1}) EXPECT_EQ(r.H, size.H) << what;
    EXPECT_GE(l.List1.W, 80) << what << ": the log is too narrow to read";
    for (const gui::TRect& r : {l.Label1, l.EditIP, l.IPPassBtn, l.InfoLabel, l.Edit1, l.Button1, l.OutBtn})
      EXPECT_TRUE(Inside(r, l.Panel1) && Inside(r, window)) << what;

    if (size.W > kNetWinW) continue;
    view->Window().SetClientSize(size.W, size.H);
    gui::TCapture capture;
    for (int i = 0; i < 3; ++i) view->Frame();
    view->Frame(&capture);
    ASSERT_EQ(capture.Width, size.W) << what;
    ASSERT_EQ(capture.Height, size.H) << what;
    SavePicture(capture, "net_log_" + what + ".bmp");
    // The log's lines, left of its scroll bar and within its frame: the same line
    // again and again, so each shows as runs of the same height; the last one is as
    // tall as the others and ends above the bottom edge.
    const auto runs = InkRuns(capture, l.List1.X + 3, l.List1.X + l.List1.W - 20, 1, size.H - 1);
    ASSERT_GE(runs.size(), 3u) << what;
    const auto [lastTop, lastHeight] = runs.back();
    EXPECT_EQ(lastHeight, runs[runs.size() - 2].second) << what << ": the newest line is cut";
    EXPECT_LT(lastTop + lastHeight, size.H - 2) << what << ": the newest line touches the bottom edge";
  }
  ResetNetSession();
}

TEST(NetViews, TheLogWindowGoesBesideTheGameWindowInsideTheWorkArea) {
  const gui::TRect area{0, 0, 1920, 1040};
  const gui::TSize size{362, 290}, least{300, 190};
  struct Case {
    const char* what;
    gui::TRect game, at;
  } cases[] = {
      {"right of it", {779, 275, 642, 510}, {1421, 275, 362, 290}},
      {"left of it, no room on the right", {1500, 100, 340, 270}, {1138, 100, 362, 290}},
      {"narrowed into the room on the right", {310, 200, 1300, 600}, {1610, 200, 310, 290}},
      {"narrowed into the room on the right, the left one wider", {330, 200, 1290, 600}, {1620, 200, 300, 290}},
      {"narrowed into the room on the left, too little on the right", {320, 200, 1310, 600}, {0, 200, 320, 290}},
      {"no room beside: against the area's edge, below it where it covers least", {100, 0, 1700, 900},
       {1558, 750, 362, 290}},
      {"no room beside: below it, covering nothing", {100, 0, 1720, 600}, {1558, 600, 362, 290}},
      {"moved up into the area", {100, 900, 342, 270}, {442, 750, 362, 290}},
      {"moved down into the area", {100, -50, 342, 270}, {442, 0, 362, 290}},
  };
  for (const Case& c : cases) {
    const gui::TRect at = gui::BesidePlace(c.game, size, least, area);
    EXPECT_EQ(at.X, c.at.X) << c.what;
    EXPECT_EQ(at.Y, c.at.Y) << c.what;
    EXPECT_EQ(at.W, c.at.W) << c.what;
    EXPECT_EQ(at.H, c.at.H) << c.what;
  }
}

}  // namespace
