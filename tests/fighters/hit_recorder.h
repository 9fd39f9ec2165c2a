// A fighter class whose hits are recorded instead of dealt: each TakeHit's arguments
// and the update frame it came on, answered with a chosen result.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/records.h"
#include "fighters/common/fighter.h"

template <class F>
class HitRecorder : public F {
 public:
  using F::F;
  uint8_t DealHit(const THitSpec& hit) override {
    Hits.push_back(hit);
    HitFrames.push_back(frame_);
    return Result;
  }
  // One update of the object row.
  void Step() {
    ++frame_;
    this->UpdateObjects();
  }
  void Clear() {
    Hits.clear();
    HitFrames.clear();
    frame_ = 0;
  }
  std::vector<THitSpec> Hits;
  std::vector<int32_t> HitFrames;  // update frames (from 1) with a hit
  uint8_t Result = hrHit;

 private:
  int32_t frame_ = 0;
};
