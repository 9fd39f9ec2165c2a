// Scripted keyboard and pads: tests press keys and set pad states by hand. While one
// exists it is the game's input devices.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "platform/input_devices.h"

class ScriptedDevices final : public IInputDevices {
 public:
  ScriptedDevices() { SetInputDevices(this); }
  ~ScriptedDevices() override { SetInputDevices(nullptr); }
  ScriptedDevices(const ScriptedDevices&) = delete;
  ScriptedDevices& operator=(const ScriptedDevices&) = delete;

  void Press(int32_t key) { keys_.insert(key); }
  void Release(int32_t key) { keys_.erase(key); }
  void SetPad(int index, PadState state) { pads_[index] = state; }
  void ReleaseAll() { keys_.clear(); pads_.clear(); }

  bool KeyDown(int32_t key) const override { return keys_.count(key) != 0; }
  PadState Pad(int index) const override {
    auto it = pads_.find(index);
    return it == pads_.end() ? PadState{} : it->second;
  }

 private:
  std::set<int32_t> keys_;
  std::map<int, PadState> pads_;
};
