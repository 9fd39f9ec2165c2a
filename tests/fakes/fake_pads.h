// Pads whose names and states a test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/pads.h"

class FakePads final : public IPadInput {
 public:
  std::vector<std::string> Names;         // what Enumerate finds
  std::vector<std::string> Found;         // what the last Enumerate found
  std::vector<PadState> States;            // per pad
  int Polls = 0;

  explicit FakePads(std::vector<std::string> names = {}) : Names(std::move(names)) { Enumerate(); }
  void Enumerate() override {
    Found = Names;
    States.resize(Found.size());
  }
  int Count() const override { return static_cast<int>(Found.size()); }
  std::string Name(int pad) const override { return pad >= 0 && pad < Count() ? Found[pad] : ""; }
  bool Poll(int pad, PadState& state) override {
    ++Polls;
    if (pad < 0 || pad >= Count()) return false;
    state = States[pad];
    return true;
  }
};
