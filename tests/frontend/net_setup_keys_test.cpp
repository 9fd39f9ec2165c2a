// The set-up dialog and each box over it answer the keyboard as desktop dialogs do
// (real window, offscreen driver, keys posted as the desktop sends them): Enter (or the
// keypad's) takes the box's default button, Esc its way back, Tab and Shift+Tab move
// the focus through its fields and buttons, and Space or Enter press the focused
// button. Text typed into a field stays in the field; the mouse works as before.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/driver_startup.h"
#include "fakes/net_setup_services.h"
#include "frontend/net_session.h"
#include "frontend/net_setup.h"
#include "frontend/net_views.h"
#include "platform/event_router.h"
#include "state/game_state.h"

namespace {

using evroute::Posted;

// SDL key codes and the left Shift's modifier bit.
constexpr int32_t kTab = 9, kReturn = 13, kEscape = 27, kSpace = 32, kKeypadEnter = 0x40000058,
                  kDown = 0x40000051;
constexpr uint16_t kShift = 0x0001;

// A session that never opens: it tells what was asked of it.
class RecordingServices final : public IdleNetSetupServices {
 public:
  // "name <handle>", "open <port>[ low]", "join <address>:<port>"
  std::vector<std::string> asked;
  int32_t RandomHandle(int32_t) override { return 0; }  // "ああああ"
  void SaveName(std::string_view name) override { asked.push_back("name " + std::string(name)); }
  bool OpenSession(std::string_view, int32_t port) override {
    asked.push_back("open " + std::to_string(port) + (NetLowPrecision == 1 ? " low" : ""));
    return false;
  }
  bool JoinSession(std::string_view address, int32_t port, std::string_view) override {
    asked.push_back("join " + std::string(address) + ":" + std::to_string(port));
    return false;
  }
};

// One key stroke of a case: a key pressed and let go (with Shift held or not), a key
// that was held down as the box came (its repeat, then its release), text typed, or
// a click at a window pixel.
struct Stroke {
  enum Kind { Key, Held, Text, Click } kind = Key;
  int32_t key = 0;
  uint16_t mods = 0;
  const char* text = nullptr;
  int x = 0, y = 0;
};
Stroke K(int32_t key) { return {Stroke::Key, key}; }
Stroke ShiftTab() { return {Stroke::Key, kTab, kShift}; }
Stroke Held(int32_t key) { return {Stroke::Held, key}; }
Stroke T(const char* text) { return {Stroke::Text, 0, 0, text}; }
Stroke At(int x, int y) { return {Stroke::Click, 0, 0, nullptr, x, y}; }

// The dialog itself, the port prompt of a host and of a joiner, the question after a
// failed join, the manual connection form.
enum class Box { Form, Port, JoinPort, Question, Manual };

struct Case {
  const char* what;
  Box box;
  std::vector<Stroke> strokes;
  // What came of it: the button that was taken ("" none) and what the session was
  // asked, as Outcome() tells it.
  const char* outcome;
  // Typed fast as well. Not after a click beside a field: the field has its caret
  // back from the frame after the button's release on, and keys typed within that
  // frame (a few milliseconds) are lost.
  bool fast = true;
};

// A case by its name in test listings.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class NetSetupKeys : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ResetGameState();
    ResetNetSession();
    form.FormShow();
    // Each box as the player meets it: the port prompt (OK with Shift), the question
    // after a join that failed, the manual form after its Yes.
    Box box = GetParam().box;
    if (box != Box::Form && box != Box::Port) {
      form.RGroup1Click(1);
      form.Edit1 = "MAKIAAAB";  // 192.168.0.1
    }
    if (box == Box::Port || box == Box::JoinPort) form.OKBtnClick(true);
    if (box == Box::Question || box == Box::Manual) {
      form.OKBtnClick(false);
      ASSERT_EQ(form.Phase, nsAskManual);
    }
    if (box == Box::Manual) form.ManualAnswer(true);
    services.asked.clear();
    start = form.Phase;
    std::string error;
    {
      DriverStartUp quiet;
      view = TNetSetView::Open(form, &error);
      if (view) Frames();
    }
    if (!view) GTEST_SKIP() << "no display: " << error;
    id = evroute::WindowIdOf(view->Window().NativeWindow());
  }
  void TearDown() override {
    view.reset();
    ResetNetSession();
  }
  // Enough frames for posted strokes to reach the form (a key changes once a frame)
  // and to settle.
  void Frames(int n = 6) {
    for (int i = 0; i < n; ++i) view->Frame();
  }
  void Play(const Stroke& s) {
    switch (s.kind) {
      case Stroke::Key:
        ASSERT_TRUE(evroute::Post(Posted::KeyDown, id, s.key, nullptr, s.mods));
        ASSERT_TRUE(evroute::Post(Posted::KeyUp, id, s.key, nullptr, s.mods));
        break;
      case Stroke::Held:
        ASSERT_TRUE(evroute::Post(Posted::KeyRepeat, id, s.key));
        ASSERT_TRUE(evroute::Post(Posted::KeyUp, id, s.key));
        break;
      case Stroke::Text:
        ASSERT_TRUE(evroute::Post(Posted::Text, id, 0, s.text));
        break;
      case Stroke::Click:
        ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Move, id, s.x, s.y));
        ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Down, id, s.x, s.y));
        ASSERT_TRUE(evroute::PostMouse(evroute::PostedMouse::Up, id, s.x, s.y));
        break;
    }
  }
  // The button the strokes took, told by where the form went, and what the session
  // was asked meanwhile.
  std::string Outcome() const {
    std::string taken;
    switch (start) {
      case nsIdle:
        if (form.ModalResult == mrCancel) taken = "キャンセル";
        else if (!services.asked.empty()) taken = "OK";  // it saves the handle first
        break;
      case nsAskPort:  // キャンセル, or a text that is no port, takes the default port 0
        if (!services.asked.empty()) {
          const std::string& first = services.asked[0];
          taken = first.substr(first.find_last_of(" :") + 1) == "0" ? "default port" : "OK";
        }
        break;
      case nsAskManual:
        if (form.Phase == nsManual) taken = "はい";
        else if (form.Phase == nsIdle) taken = "いいえ";
        break;
      case nsManual:
        if (form.Phase == nsIdle) taken = services.asked.empty() ? "キャンセル" : "接続";
        else if (!form.ManualReport.empty()) taken = "接続";  // with no address
        break;
    }
    for (const std::string& a : services.asked) taken += ", " + a;
    if (start != nsAskManual && form.Phase == nsAskManual) taken += ", the question waits";
    return taken;
  }
  RecordingServices services;
  TNetSetF form{services};
  std::unique_ptr<TNetSetView> view;
  uint32_t id = 0;
  int32_t start = nsIdle;
};

// Played slowly (the form settles after each stroke), and typed fast (all of them
// before the next frame).
TEST_P(NetSetupKeys, TakesTheButtonTheKeysChoose) {
  for (const Stroke& s : GetParam().strokes) {
    Play(s);
    Frames();
  }
  EXPECT_EQ(Outcome(), GetParam().outcome);
}

TEST_P(NetSetupKeys, TakesTheSameButtonTypedFast) {
  if (!GetParam().fast) GTEST_SKIP() << "played slowly only";
  for (const Stroke& s : GetParam().strokes) Play(s);
  Frames(6 * static_cast<int>(GetParam().strokes.size()));
  EXPECT_EQ(Outcome(), GetParam().outcome);
}

// The buttons' middles in window pixels: the boxes stand at (20, 50) of the dialog,
// 260 wide, with their buttons side by side in the middle, under the question's two
// lines.
constexpr int kYesX = 20 + 50 + 35, kNoX = 20 + 140 + 35, kQuestionY = 50 + 66 + 11;
constexpr int kFormCancelX = 160 + 40, kFormButtonY = 188 + 12, kListX = 166 + 55, kListY = 96 + 8;
constexpr int kBesideX = 20 + 200, kBesideY = 50 + 30;  // the port prompt's blank right of its text

INSTANTIATE_TEST_SUITE_P(
    Boxes, NetSetupKeys,
    ::testing::Values(
        // The dialog itself: Edit2, the role, the precision, OK, キャンセル.
        Case{"FormEnter", Box::Form, {K(kReturn)}, "OK, name ああああ, open 0"},
        Case{"FormEnterAfterTyping", Box::Form, {T("ab"), K(kReturn)}, "OK, name ab, open 0"},
        Case{"FormEsc", Box::Form, {K(kEscape)}, "キャンセル"},
        Case{"FormTabToCancelThenEnter", Box::Form, {K(kTab), K(kTab), K(kTab), K(kTab), K(kReturn)}, "キャンセル"},
        Case{"FormShiftTabToCancelThenSpace", Box::Form, {ShiftTab(), K(kSpace)}, "キャンセル"},
        Case{"FormTabToOkThenSpace", Box::Form, {K(kTab), K(kTab), K(kTab), K(kSpace)}, "OK, name ああああ, open 0"},
        Case{"FormArrowsChooseTheRoleAndTabReachesThePath", Box::Form,
             {K(kTab), K(kDown), K(kTab), T("MAKIAAAB"), K(kReturn)},
             "OK, name ああああ, join 192.168.0.1:0, the question waits"},
        Case{"FormArrowsChooseThePrecision", Box::Form, {K(kTab), K(kTab), K(kDown), K(kReturn)},
             "OK, name ああああ, open 0 low"},
        // The precision's list opened by a click: Esc closes the list, not the dialog.
        Case{"FormEscClosesTheOpenList", Box::Form, {At(kListX, kListY), K(kEscape)}, ""},
        Case{"FormSpaceInTheHandle", Box::Form, {T(" "), K(kSpace)}, ""},
        Case{"FormClickCancel", Box::Form, {At(kFormCancelX, kFormButtonY)}, "キャンセル"},
        // The port prompt: its field, OK, キャンセル.
        Case{"PortEnter", Box::Port, {T("5000"), K(kReturn)}, "OK, open 5000"},
        Case{"PortKeypadEnter", Box::Port, {T("5000"), K(kKeypadEnter)}, "OK, open 5000"},
        Case{"PortEnterOnLetters", Box::Port, {T("x"), K(kReturn)}, "default port, open 0"},
        Case{"PortEsc", Box::Port, {T("5000"), K(kEscape)}, "default port, open 0"},
        Case{"PortTabThenEnter", Box::Port, {T("5000"), K(kTab), K(kReturn)}, "OK, open 5000"},
        Case{"PortTabTabThenSpace", Box::Port, {T("5000"), K(kTab), K(kTab), K(kSpace)}, "default port, open 0"},
        Case{"PortTabRoundToTheField", Box::Port, {K(kTab), K(kTab), K(kTab), T("7"), K(kReturn)}, "OK, open 7"},
        Case{"PortSpaceTyped", Box::Port, {T(" "), K(kSpace)}, ""},
        // A click beside the field leaves it the caret where it was.
        Case{"PortClickBesideTheField", Box::Port, {T("50"), At(kBesideX, kBesideY), T("00"), K(kReturn)},
             "OK, open 5000", false},
        // A joiner's: the join fails at once and the question comes up in the same
        // frame; the Enter or Esc that answered the prompt does not answer it too.
        Case{"JoinPortEnter", Box::JoinPort, {T("5000"), K(kReturn)}, "OK, join 192.168.0.1:5000, the question waits"},
        Case{"JoinPortEsc", Box::JoinPort, {K(kEscape)}, "default port, join 192.168.0.1:0, the question waits"},
        // The question after a failed join: はい, いいえ.
        Case{"QuestionEnter", Box::Question, {K(kReturn)}, "はい"},
        Case{"QuestionKeypadEnter", Box::Question, {K(kKeypadEnter)}, "はい"},
        Case{"QuestionSpace", Box::Question, {K(kSpace)}, "はい"},
        Case{"QuestionEsc", Box::Question, {K(kEscape)}, "いいえ"},
        Case{"QuestionTabThenEnter", Box::Question, {K(kTab), K(kReturn)}, "いいえ"},
        Case{"QuestionTabThenSpace", Box::Question, {K(kTab), K(kSpace)}, "いいえ"},
        Case{"QuestionTabRoundThenEnter", Box::Question, {K(kTab), K(kTab), K(kReturn)}, "はい"},
        Case{"QuestionShiftTabThenEnter", Box::Question, {ShiftTab(), K(kReturn)}, "いいえ"},
        Case{"QuestionOtherKey", Box::Question, {K('a'), K(kDown)}, ""},
        // The Enter that answered the box before, still held as this one came.
        Case{"QuestionEnterHeldBefore", Box::Question, {Held(kReturn)}, ""},
        Case{"QuestionClickYes", Box::Question, {At(kYesX, kQuestionY)}, "はい"},
        Case{"QuestionClickNo", Box::Question, {At(kNoX, kQuestionY)}, "いいえ"},
        // The manual form: address, port, 接続, キャンセル.
        Case{"ManualEnter", Box::Manual, {K(kReturn)}, "接続, join 192.168.0.1:0"},
        Case{"ManualEsc", Box::Manual, {K(kEscape)}, "キャンセル"},
        Case{"ManualTabToThePort", Box::Manual, {K(kTab), T("6000"), K(kReturn)}, "接続, join 192.168.0.1:6000"},
        Case{"ManualTabToConnectThenSpace", Box::Manual, {K(kTab), K(kTab), K(kSpace)}, "接続, join 192.168.0.1:0"},
        Case{"ManualTabToCancelThenEnter", Box::Manual, {K(kTab), K(kTab), K(kTab), K(kReturn)}, "キャンセル"},
        Case{"ManualShiftTabToCancelThenSpace", Box::Manual, {ShiftTab(), K(kSpace)}, "キャンセル"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// The port prompt starts at "0" each time it is asked, whatever was typed into it the
// time before (the host session never opens here: the dialog stays for another try).
TEST(NetSetupPort, ThePromptStartsAtZeroEachTime) {
  ResetGameState();
  ResetNetSession();
  RecordingServices services;
  TNetSetF form{services};
  form.FormShow();
  std::string error;
  std::unique_ptr<TNetSetView> view;
  auto frames = [&] {
    for (int i = 0; i < 6; ++i) view->Frame();
  };
  {
    DriverStartUp quiet;
    view = TNetSetView::Open(form, &error);
    if (view) frames();
  }
  if (!view) GTEST_SKIP() << "no display: " << error;
  const uint32_t id = evroute::WindowIdOf(view->Window().NativeWindow());
  struct Try {
    const char* typed;
    const char* asked;
  } tries[] = {{"5000", "open 5000"}, {"", "open 0"}};
  for (const Try& t : tries) {
    SCOPED_TRACE(t.typed);
    services.asked.clear();
    form.OKBtnClick(true);
    ASSERT_EQ(form.Phase, nsAskPort);
    frames();
    if (*t.typed != 0) {
      ASSERT_TRUE(evroute::Post(Posted::Text, id, 0, t.typed));
    }
    ASSERT_TRUE(evroute::Post(Posted::KeyDown, id, kReturn));
    ASSERT_TRUE(evroute::Post(Posted::KeyUp, id, kReturn));
    frames();
    EXPECT_EQ(services.asked, (std::vector<std::string>{"name ああああ", t.asked}));
    EXPECT_EQ(form.Phase, nsIdle);
  }
  view.reset();
  ResetNetSession();
}

}  // namespace
