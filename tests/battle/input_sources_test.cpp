#include "battle/input_sources.h"

#include <gtest/gtest.h>

#include "fakes/scripted_devices.h"
#include "platform/input_devices.h"
#include "state/settings.h"

namespace {

using Control = TPlayerControl;

Control Decoded(uint8_t bits) {
  Control c;
  c.InputBits = bits;
  DecodeInput(c);
  return c;
}

TEST(InputByte, DecodeTable) {
  struct Case { uint8_t bits; int axisX, axisY; uint8_t recorded; };
  const Case cases[] = {
      {0x00, 0, 0, 0x00},
      {ibUp, 0, -1, ibUp},
      {ibRight, 1, 0, ibRight},
      {ibLeft, -1, 0, ibLeft},
      {ibDown, 0, 1, ibDown},
      {ibLeft | ibRight, 0, 0, 0x00},  // opposite directions cancel and are recorded as neither
      {ibUp | ibDown, 0, 0, 0x00},
      {ibDirections, 0, 0, 0x00},
      {ibDown | ibLeft, -1, 1, ibDown | ibLeft},
      {ibUp | ibRight | ibLeft, 0, -1, ibUp},
      {ibButtonA, 0, 0, ibButtonA},
      {ibButtonB | ibButtonD, 0, 0, ibButtonB | ibButtonD},
      {0xFF, 0, 0, 0xF0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bits));
    Control d = Decoded(c.bits);
    EXPECT_EQ(d.AxisX, c.axisX);
    EXPECT_EQ(d.AxisY, c.axisY);
    EXPECT_EQ(d.KeyRight - d.KeyLeft, c.axisX);
    EXPECT_EQ(d.KeyDown - d.KeyUp, c.axisY);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(d.ButtonHold[b], (c.bits >> (4 + b)) & 1);
    EXPECT_EQ(PackDecodedInput(d), c.recorded);
  }
}

TEST(InputByte, HoldCountsFollowTheFrames) {
  struct Frame { uint8_t bits; int holdA, holdC, axisX, axisXHold, axisYHold; };
  const Frame frames[] = {
      {ibButtonA | ibRight, 1, 0, 1, 1, 0},
      {ibButtonA | ibRight, 2, 0, 1, 2, 0},
      {ibButtonA | ibRight | ibDown, 3, 0, 1, 3, 1},
      {ibButtonC | ibLeft | ibDown, 0, 1, -1, 1, 2},  // reversed: the x hold restarts
      {ibButtonC | ibLeft | ibRight, 0, 2, 0, 0, 0},  // both: neutral
      {ibLeft, 0, 0, -1, 1, 0},
  };
  Control c;
  for (const auto& f : frames) {
    c.InputBits = f.bits;
    DecodeInput(c);
    EXPECT_EQ(c.ButtonHold[0], f.holdA);
    EXPECT_EQ(c.ButtonHold[2], f.holdC);
    EXPECT_EQ(c.AxisX, f.axisX);
    EXPECT_EQ(c.AxisXHold, f.axisXHold);
    EXPECT_EQ(c.AxisYHold, f.axisYHold);
  }
}

class DeviceInput : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultSettings(); }
  void TearDown() override { SetDefaultSettings(); }
  ScriptedDevices input;
};

TEST_F(DeviceInput, BoundKeysGiveTheirBits) {
  // Player 1's default keys: arrows, Z X C V; player 2's: I K J L, A S D F.
  struct Case { int player; int32_t key; uint8_t bit; };
  const Case cases[] = {
      {1, 0xC8, ibUp},      {1, 0xD0, ibDown},    {1, 0xCB, ibLeft},    {1, 0xCD, ibRight},
      {1, 0x2C, ibButtonA}, {1, 0x2D, ibButtonB}, {1, 0x2E, ibButtonC}, {1, 0x2F, ibButtonD},
      {2, 0x17, ibUp},      {2, 0x25, ibDown},    {2, 0x24, ibLeft},    {2, 0x26, ibRight},
      {2, 0x1E, ibButtonA}, {2, 0x1F, ibButtonB}, {2, 0x20, ibButtonC}, {2, 0x21, ibButtonD},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    input.ReleaseAll();
    input.Press(c.key);
    EXPECT_EQ(ReadDeviceInputByte(c.player), c.bit);
    EXPECT_EQ(ReadDeviceInputByte(3 - c.player), 0);
  }
}

TEST_F(DeviceInput, PadIsReadOnlyWhenUsedAndAddsToTheKeys) {
  KeyBindings[1].PadButtons[0] = 3;  // button A on pad button 3
  KeyBindings[1].PadButtons[3] = 8;  // button D on pad button 8
  input.SetPad(0, PadState{(1u << 3) | (1u << 8), -1, 1});
  input.SetPad(1, PadState{1u << 0, 1, -1});
  input.Press(0xCD);  // right key of player 1

  EXPECT_EQ(ReadDeviceInputByte(1), ibRight);  // pad not used
  KeyBindings[1].UsePad = 1;
  const uint8_t bits = ReadDeviceInputByte(1);
  EXPECT_EQ(bits, ibRight | ibLeft | ibDown | ibButtonA | ibButtonD);
  // The stick pushed left while the right key is held decodes to neither.
  Control c = Decoded(bits);
  EXPECT_EQ(c.AxisX, 0);
  EXPECT_EQ(c.AxisY, 1);

  KeyBindings[2].UsePad = 1;  // player 2 reads the second pad
  EXPECT_EQ(ReadDeviceInputByte(2), ibRight | ibUp | ibButtonA);
}

TEST(NetInput, NibblesAreMaskedToTheirLowFourBits) {
  EXPECT_EQ(NetInputByte(0x05, 0x03), 0x35);
  EXPECT_EQ(NetInputByte(0xF5, 0xA3), 0x35);
  EXPECT_EQ(NetInputByte(0xFF, 0xFF), 0xFF);

  SetNetInputPeek(nullptr);
  EXPECT_FALSE(ReadNetInputByte(1).has_value());

  static int asked = 0;
  SetNetInputPeek([](int32_t p, NetInputNibbles& out) {
    asked = p;
    out = p == 1 ? NetInputNibbles{0x12, 0x34} : NetInputNibbles{0x0A, 0xF1};
    return true;
  });
  EXPECT_EQ(ReadNetInputByte(2), 0x1A);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ReadNetInputByte(1), 0x42);
  ResetBattleRecords();
  ReadNetInput(1);
  EXPECT_EQ(PlayerControl[1].InputBits, 0x42);
  SetNetInputPeek([](int32_t, NetInputNibbles&) { return false; });  // empty queue
  EXPECT_FALSE(ReadNetInputByte(1).has_value());
  ReadNetInput(1);  // the player repeats last frame's input
  EXPECT_EQ(PlayerControl[1].InputBits, 0x42);
  ResetBattleRecords();
  SetNetInputPeek(nullptr);
}

TEST(ReplayInput, PlaysTheRecordingThenNeutral) {
  ResetGameState();
  ReplayPlayback = 1;
  Selection.InputLength = 12;
  ReplayInputP1.assign(12, ibButtonA);
  ReplayInputP2.assign(12, ibLeft);
  ReplayInputP1[11] = ibButtonD;  // a tail byte past the playable frames

  // Before the fight clock starts the controller types decide.
  EXPECT_FALSE(ReplayDrivesInput());
  FightClockOn = 1;
  int frames = 0;
  while (FightClockOn) {
    EXPECT_TRUE(ReplayDrivesInput());
    EXPECT_FALSE(ReplayInputsRanOut());
    EXPECT_EQ(ReadReplayInputByte(1), ibButtonA);
    EXPECT_EQ(ReadReplayInputByte(2), ibLeft);
    AdvanceFightClock();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  // Run out: the replay still decides, and both players are neutral.
  EXPECT_TRUE(ReplayInputsRanOut());
  EXPECT_TRUE(ReplayDrivesInput());
  for (int32_t frame : {3, 11, 12, 500}) {
    FightFrame = frame;
    EXPECT_EQ(ReadReplayInputByte(1), 0) << frame;
    EXPECT_EQ(ReadReplayInputByte(2), 0) << frame;
  }

  // The next round resets the clock, and a knock-out stops it with inputs to spare:
  // the controller types decide through the round end, as while recording.
  FightFrame = 0;
  EXPECT_FALSE(ReplayInputsRanOut());
  FightClockOn = 1;
  AdvanceFightClock();
  EXPECT_TRUE(ReplayDrivesInput());
  FightClockOn = 0;
  EXPECT_FALSE(ReplayInputsRanOut());
  EXPECT_FALSE(ReplayDrivesInput());

  // A recording too short to start: the intro still belongs to the controller types,
  // the first clock step ends the inputs.
  Selection.InputLength = 5;
  FightFrame = 0;
  EXPECT_FALSE(ReplayDrivesInput());
  FightClockOn = 1;
  AdvanceFightClock();
  EXPECT_FALSE(FightClockOn);
  EXPECT_TRUE(ReplayInputsRanOut());

  // Outside playback the replay never decides.
  ReplayPlayback = 0;
  FightClockOn = 1;
  EXPECT_FALSE(ReplayDrivesInput());
  ResetGameState();
}

TEST(ReplayInput, RecordsTheDecodedStateAtTheFightFrame) {
  ReplayRecording = 1;
  ReplayMatchSavable = true;
  ResetReplayRecording(true);
  FightFrame = 5;
  ResetBattleRecords();
  PlayerControl[2] = Decoded(ibLeft | ibRight | ibUp | ibButtonB);
  RecordReplayInput(2);
  EXPECT_EQ(ReplayInputP2[5], ibUp | ibButtonB);
  EXPECT_EQ(ReplayInputP1[5], 0);
  ResetGameState();
}

}  // namespace
