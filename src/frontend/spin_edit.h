// TSpEdit: a spin edit whose mouse wheel steps by Increment2 (10 unless set) and
// whose arrow keys step by 10 while exactly Shift is held.
#pragma once

#include <cstdint>
#include <functional>

// Keys a spin edit steps on (Windows virtual keys).
constexpr int32_t kSpinKeyUp = 0x26;    // VK_UP
constexpr int32_t kSpinKeyDown = 0x28;  // VK_DOWN

// Shift state of a key press.
constexpr uint8_t kShiftMask = 1;
constexpr uint8_t kCtrlMask = 2;
constexpr uint8_t kAltMask = 4;

class TSpEdit {
 public:
  // The range; when MaxValue equals MinValue the value is not bounded.
  int32_t MinValue = 0;
  int32_t MaxValue = 0;
  int32_t Increment = 1;  // the arrow-key step
  bool ReadOnly = false;
  std::function<void()> OnChange;

  TSpEdit() { SetIncrement2(10); }  // TSpEdit.Create

  uint32_t Increment2() const { return increment2_; }
  void SetIncrement2(uint32_t step) { increment2_ = step; }

  int32_t Value() const { return value_; }
  // Sets the value (kept within the range) and reports a change.
  void SetValue(int32_t v);

  // A wheel turn: `delta` > 0 up (adds Increment2), < 0 down (subtracts it).
  void DoMouseWheel(int32_t delta);
  // A key press with its shift state (kShiftMask, kCtrlMask, kAltMask).
  void KeyDown(int32_t key, uint8_t shift);

 private:
  int32_t Clamped(int64_t v) const;
  int32_t value_ = 0;
  uint32_t increment2_ = 10;
};
