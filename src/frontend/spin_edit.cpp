/*
 * Turns wheel turns and arrow keys into steps that end in SetValue, which keeps the value in range
 * and calls OnChange when it differs.
 */
#include "frontend/spin_edit.h"

#include <algorithm>
#include <limits>

// The 64-bit argument lets a step past the int32_t limits be held at them instead of overflowing:
// without a range, 2147483647 + 10 stays 2147483647.
int32_t TSpEdit::Clamped(int64_t v) const {
  if (MaxValue != MinValue) v = std::clamp<int64_t>(v, MinValue, MaxValue);
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void TSpEdit::SetValue(int32_t v) {
  int32_t next = Clamped(v);
  if (next == value_) return;
  value_ = next;
  if (OnChange) OnChange();
}

void TSpEdit::DoMouseWheel(int32_t delta) {
  if (ReadOnly || delta == 0) return;
  int64_t step = delta > 0 ? static_cast<int64_t>(increment2_) : -static_cast<int64_t>(increment2_);
  SetValue(Clamped(static_cast<int64_t>(value_) + step));
}

void TSpEdit::KeyDown(int32_t key, uint8_t shift) {
  if (ReadOnly || (key != kSpinKeyUp && key != kSpinKeyDown)) return;
  // Exactly Shift: a step of 10 for this one press; the usual step stays as it was.
  int64_t step = shift == kShiftMask ? 10 : Increment;
  if (key == kSpinKeyDown) step = -step;
  SetValue(Clamped(static_cast<int64_t>(value_) + step));
}
