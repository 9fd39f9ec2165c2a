/*
 * Adapters that let the battle read the oldest queued input record without removing it, and let
 * the session sample devices and control records.
 */
#include "frontend/net_input_hooks.h"

#include "battle/records.h"
#include "platform/input_devices.h"
#include "state/settings.h"

bool PeekNetQueue(int32_t p, NetInputNibbles& out) {
  const TNetInputRec* head = NetQueueHead;
  if (head == nullptr) return false;
  out = p == 1 ? NetInputNibbles{head->Dirs1, head->Buttons1} : NetInputNibbles{head->Dirs2, head->Buttons2};
  return true;
}

TNetDeviceState ReadLocalNetDevice() {
  const TKeyConfig& keys = KeyBindings[1];
  // Pad 0 is read only when player 1's bindings use a pad; -1 leaves the pads out.
  const DeviceState d = ReadDeviceState(InputDevices(), keys, keys.UsePad ? 0 : -1);
  TNetDeviceState s;
  for (int k = 0; k < 8; ++k) s.Keys[k] = d.Held[k];
  s.AxisX = d.AxisX;
  s.AxisY = d.AxisY;
  return s;
}

void InstallNetInputHooks() {
  SetNetInputPeek(PeekNetQueue);
  SetNetDeviceReader(ReadLocalNetDevice);
  SetNetInputBitsSource([](int p) { return DecodedInputBits[p]; });
}
