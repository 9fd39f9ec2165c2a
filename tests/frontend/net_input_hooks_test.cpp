#include "frontend/net_input_hooks.h"

#include <gtest/gtest.h>

#include "fakes/scripted_devices.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace {

class NetInputHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultSettings();
    NetDelayQueueClear();
    InstallNetInputHooks();
  }
  void TearDown() override {
    NetDelayQueueClear();
    SetNetInputPeek(nullptr);
    SetNetDeviceReader(nullptr);
    SetNetInputBitsSource(nullptr);
    SetDefaultSettings();
  }
};

TEST_F(NetInputHooks, PlayersReadTheHeadRecordMasked) {
  EXPECT_FALSE(ReadNetInputByte(1).has_value());  // empty queue: keep last frame's input
  NetQueueAppend(0x05, 0xF2, 0x13, 0x08);         // high nibbles are noise
  NetQueueAppend(0x01, 0x01, 0x01, 0x01);
  EXPECT_EQ(ReadNetInputByte(1), 0x35);
  EXPECT_EQ(ReadNetInputByte(2), 0x82);
  EXPECT_EQ(ReadNetInputByte(1), 0x35);  // reading does not advance the queue
}

TEST_F(NetInputHooks, TheOpponentSendsPlayerOnesKeysAndFirstPad) {
  ScriptedDevices devices;
  devices.Press(0xC8);  // player 1's up
  devices.Press(0x2E);  // player 1's button 3
  devices.Press(0x17);  // player 2's up: not sent
  devices.SetPad(0, PadState{1u << 1, -1, 0});
  devices.SetPad(1, PadState{1u << 0, 1, 1});

  uint8_t dirs = 0, buttons = 0;
  NetLocalInputBytes(ReadLocalNetDevice(), dirs, buttons);
  EXPECT_EQ(dirs, ibUp);
  EXPECT_EQ(buttons, 0x04);

  KeyBindings[1].UsePad = 1;
  NetLocalInputBytes(ReadLocalNetDevice(), dirs, buttons);
  EXPECT_EQ(dirs, ibUp | ibLeft);
  EXPECT_EQ(buttons, 0x04 | 0x02);  // pad button 1 is button 2 by default
}

}  // namespace
