// Pads as SDL reports them (its virtual joysticks): the game's pad reader, the
// players' pad bindings and the launcher's pad page, with no device attached.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/input_sources.h"
#include "fakes/game_sandbox.h"
#include "fakes/virtual_pads.h"
#include "frontend/launcher.h"
#include "platform/input_devices.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/pads.h"
#include "state/settings.h"

namespace {

using Buttons = std::array<uint8_t, 4>;
constexpr Buttons kPlain = {0, 1, 2, 3};

// Pad 0 is a full pad; pad 1 has fewer buttons than a binding can name.
constexpr int kButtons0 = 12;
constexpr int kButtons1 = 3;

class PadInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pads_.Ready());
    if (VirtualPads::Listed() > 0) GTEST_SKIP() << "a real pad is attached: the players' pads would be it";
    ASSERT_TRUE(pads_.Attach("Kirameth Pad A", kButtons0, 2, 1));
    ASSERT_TRUE(pads_.Attach("Kirameth Pad B", kButtons1, 2, 1));
  }
  void TearDown() override {
    SetInputDevices(nullptr);
    devices_.reset();
    joystick::Close();
  }

  // The game's own start of its input: the pads opened, the devices installed.
  void StartGameInput() {
    ASSERT_TRUE(joystick::Open());
    devices_ = CreateSdlInputDevices(keyboard::KeyNumberFromScancode);
    SetInputDevices(devices_.get());
  }
  static void Bind(int player, const Buttons& buttons) {
    KeyBindings[player].UsePad = 1;
    for (int i = 0; i < 4; ++i) KeyBindings[player].PadButtons[i] = buttons[static_cast<size_t>(i)];
  }

  GameSandbox sandbox_;
  VirtualPads pads_;
  std::unique_ptr<IInputDevices> devices_;
};

// One control of one pad set to a value.
struct Set {
  enum Kind { Button, AxisX, AxisY, Hat } kind;
  int pad;
  int value;  // button number; axis value; hat position
  int button = 0;
};
Set Press(int pad, int button) { return {Set::Button, pad, 1, button}; }
Set StickX(int pad, int value) { return {Set::AxisX, pad, value}; }
Set StickY(int pad, int value) { return {Set::AxisY, pad, value}; }
Set HatAt(int pad, int position) { return {Set::Hat, pad, position}; }

bool Apply(VirtualPads& pads, const Set& s) {
  switch (s.kind) {
    case Set::Button: return pads.SetButton(s.pad, s.button, true);
    case Set::AxisX: return pads.SetAxis(s.pad, 0, static_cast<int16_t>(s.value));
    case Set::AxisY: return pads.SetAxis(s.pad, 1, static_cast<int16_t>(s.value));
    case Set::Hat: return pads.SetHat(s.pad, 0, static_cast<uint8_t>(s.value));
  }
  return false;
}

// Player 1 reads pad 0 and player 2 pad 1, each through their own bindings.
TEST_F(PadInputTest, PadsBecomeThePlayersInputBits) {
  StartGameInput();
  ASSERT_EQ(joystick::Count(), 2);
  // The reader's dead zone: an axis counts from 16384 (half its travel) on.
  constexpr int kIn = 16383, kOut = 16384;
  struct Case {
    const char* what;
    std::vector<Set> sets;
    Buttons buttons1, buttons2;
    uint8_t bits1, bits2;
  };
  const Case cases[] = {
      {"nothing held", {}, kPlain, kPlain, 0, 0},
      {"buttons 1 and 4", {Press(0, 0), Press(0, 3)}, kPlain, kPlain, ibButtonA | ibButtonD, 0},
      {"rebound buttons; an unbound one does nothing",
       {Press(0, 8), Press(0, 11), Press(0, 1)}, {8, 5, 0, 11}, kPlain, ibButtonA | ibButtonD, 0},
      {"one pad button bound twice", {Press(0, 4)}, {4, 4, 9, 10}, kPlain, ibButtonA | ibButtonB, 0},
      {"right inside the dead zone", {StickX(0, kIn)}, kPlain, kPlain, 0, 0},
      {"right past it", {StickX(0, kOut)}, kPlain, kPlain, ibRight, 0},
      {"left inside the dead zone", {StickX(0, -kIn)}, kPlain, kPlain, 0, 0},
      {"left past it", {StickX(0, -kOut)}, kPlain, kPlain, ibLeft, 0},
      {"down inside the dead zone", {StickY(0, kIn)}, kPlain, kPlain, 0, 0},
      {"down past it", {StickY(0, kOut)}, kPlain, kPlain, ibDown, 0},
      {"up inside the dead zone", {StickY(0, -kIn)}, kPlain, kPlain, 0, 0},
      {"up past it", {StickY(0, -kOut)}, kPlain, kPlain, ibUp, 0},
      {"full travel up and right", {StickX(0, 32767), StickY(0, -32768)}, kPlain, kPlain, ibUp | ibRight, 0},
      {"hat up-right", {HatAt(0, vhat::Up | vhat::Right)}, kPlain, kPlain, ibUp | ibRight, 0},
      {"hat down-left", {HatAt(0, vhat::Down | vhat::Left)}, kPlain, kPlain, ibDown | ibLeft, 0},
      {"stick left, hat right: the stick wins", {StickX(0, -20000), HatAt(0, vhat::Right)}, kPlain, kPlain,
       ibLeft, 0},
      {"stick down, hat up-right: the stick's y, the hat's x",
       {StickY(0, 20000), HatAt(0, vhat::Up | vhat::Right)}, kPlain, kPlain, ibDown | ibRight, 0},
      {"stick in the dead zone, hat left: the hat", {StickX(0, kIn), HatAt(0, vhat::Left)}, kPlain, kPlain,
       ibLeft, 0},
      {"player 2's pad is the second", {StickX(1, -kOut), Press(1, 0)}, kPlain, kPlain, 0, ibLeft | ibButtonA},
      {"both pads at once", {Press(0, 2), HatAt(1, vhat::Down), Press(1, 1)}, kPlain, kPlain, ibButtonC,
       ibDown | ibButtonB},
      // Pad 1 has buttons 0 to 2: a binding to button 6 or to 200 (an edited keys.sav)
      // is never held, and reading it is safe.
      {"bindings past the pad's buttons", {Press(1, 0), Press(1, 2)}, kPlain, {2, 6, 0, 200}, 0,
       ibButtonA | ibButtonC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pads_.Release(0);
    pads_.Release(1);
    for (const Set& s : c.sets) ASSERT_TRUE(Apply(pads_, s));
    VirtualPads::Update();
    Bind(1, c.buttons1);
    Bind(2, c.buttons2);
    EXPECT_EQ(ReadDeviceInputByte(1), c.bits1);
    EXPECT_EQ(ReadDeviceInputByte(2), c.bits2);
  }

  // A pad the launcher did not hand to its player is not read.
  pads_.Release(0);
  ASSERT_TRUE(pads_.SetButton(0, 0, true));
  VirtualPads::Update();
  KeyBindings[1].UsePad = 0;
  EXPECT_EQ(ReadDeviceInputByte(1), 0);
}

// The game reads its pads as they are at that moment, with nothing else bringing them
// up to date, and takes none of their events: while those come SDL looks for the
// window's events every millisecond instead of waiting for them.
TEST_F(PadInputTest, PadsAreReadAsTheyAreWithoutTheirEvents) {
  ASSERT_NO_FATAL_FAILURE(StartGameInput());
  EXPECT_FALSE(VirtualPads::EventsQueued());
  Bind(1, kPlain);
  for (const bool held : {true, false, true}) {
    ASSERT_TRUE(pads_.SetButton(0, 0, held));
    EXPECT_EQ(ReadDeviceInputByte(1), held ? ibButtonA : 0) << held;
  }
}

// A pad unplugged while held reads as released and centred, and the other player's
// pad keeps its place.
TEST_F(PadInputTest, UnpluggedPadLetsGo) {
  StartGameInput();
  Bind(1, kPlain);
  Bind(2, kPlain);
  ASSERT_TRUE(pads_.SetButton(0, 0, true));
  ASSERT_TRUE(pads_.SetAxis(0, 0, 30000));
  ASSERT_TRUE(pads_.SetHat(0, 0, vhat::Up));
  ASSERT_TRUE(pads_.SetButton(1, 1, true));
  VirtualPads::Update();
  ASSERT_EQ(ReadDeviceInputByte(1), ibButtonA | ibRight | ibUp);

  pads_.Detach(0);
  VirtualPads::Update();
  EXPECT_EQ(ReadDeviceInputByte(1), 0);
  EXPECT_EQ(ReadDeviceInputByte(2), ibButtonB);
  ASSERT_TRUE(pads_.SetAxis(1, 1, -30000));
  VirtualPads::Update();
  EXPECT_EQ(ReadDeviceInputByte(2), ibButtonB | ibUp);
}

// The launcher's pad page on the machine's pads: listed on "更新", a button captured,
// and the game reads the pad with the binding captured.
TEST_F(PadInputTest, LauncherListsCapturesAndHandsThePadsOver) {
  std::unique_ptr<IPadInput> sdlPads = CreateSdlPads();
  TForm2 form(TLauncherDevices{sdlPads.get(), [](const std::string&, const std::string&) {
                                 return std::optional<Bitmap>();
                               },
                               sandbox_.dir.path()});
  form.FormCreate();
  EXPECT_EQ(form.PadNL, "0");  // no keys.sav: not listed at start-up
  form.PadLBtnClick();
  EXPECT_EQ(form.PadNL, "2");
  EXPECT_EQ(form.PadList, (std::vector<std::string>{"Kirameth Pad A", "Kirameth Pad B"}));

  form.PadListClick(0);
  form.SetFocus(launcher::kFocusEditP1);
  ASSERT_TRUE(form.Timer1Enabled);
  ASSERT_TRUE(pads_.SetButton(0, 6, true));
  ASSERT_TRUE(pads_.SetButton(0, 9, true));  // button 10: past what the page binds
  VirtualPads::Update();
  form.Timer1Timer();
  EXPECT_EQ(KeyBindings[1].PadButtons[0], 6);
  EXPECT_EQ(form.EditsP[0], "ボタン7");
  pads_.Release(0);

  // The stick moves the focus only past the dead zone.
  ASSERT_TRUE(pads_.SetAxis(0, 1, 16383));
  VirtualPads::Update();
  form.Timer1Timer();
  EXPECT_EQ(form.Focus, launcher::kFocusEditP1);
  ASSERT_TRUE(pads_.SetAxis(0, 1, 16384));
  VirtualPads::Update();
  form.Timer1Timer();
  EXPECT_EQ(form.Focus, launcher::kFocusEditP1 + 1);
  pads_.Release(0);

  form.OKBtnClick();
  ASSERT_EQ(form.Result, TForm2::TResult::Started);
  EXPECT_EQ(KeyBindings[1].UsePad, 1);
  EXPECT_EQ(KeyBindings[2].UsePad, 1);
  sdlPads.reset();  // hiding the launcher frees its pads

  StartGameInput();
  ASSERT_TRUE(pads_.SetButton(0, 6, true));
  VirtualPads::Update();
  EXPECT_EQ(ReadDeviceInputByte(1), ibButtonA);
}

}  // namespace
