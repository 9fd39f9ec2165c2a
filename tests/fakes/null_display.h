// A game display that shows nothing and keeps nothing: for a whole game run where the
// picture does not matter (long runs, benchmarks of what is not drawing).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/window_services.h"

class NullDisplay final : public IGameDisplay, public ITextCanvas {
 public:
  void SetMode(int32_t, bool, bool) override {}
  void Clear() override {}
  void Present() override {}
  bool SaveBitmap(const std::string&) override { return true; }
  ITextCanvas* OpenCanvas() override { return this; }
  void CloseCanvas() override {}
  void TextOut(int32_t, int32_t, int32_t, bool, uint32_t, std::string_view) override {}
};
