// The menus' music hooks (frontend/shell_hooks.h) on a recorder: the tune started
// last, whether music plays, and the music setting applied last. One recorder is
// installed at a time; the hooks installed before come back when it goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/shell_hooks.h"

struct FakeMenuMusic {
  std::string FileName;   // the tune started last
  bool Playing = false;
  int BgmMode = -1;       // the setting applied last; -1 none

  FakeMenuMusic()
      : previousPlay_(MenuMusicPlay), previousStop_(MenuMusicStop), previousApply_(MenuMusicApplyBgmMode) {
    Current() = this;
    MenuMusicPlay = [](std::string_view f) {
      Current()->FileName = std::string(f);
      Current()->Playing = true;
    };
    MenuMusicStop = [] { Current()->Playing = false; };
    MenuMusicApplyBgmMode = [](uint8_t mode) { Current()->BgmMode = mode; };
  }
  ~FakeMenuMusic() {
    MenuMusicPlay = previousPlay_;
    MenuMusicStop = previousStop_;
    MenuMusicApplyBgmMode = previousApply_;
    Current() = nullptr;
  }
  FakeMenuMusic(const FakeMenuMusic&) = delete;
  FakeMenuMusic& operator=(const FakeMenuMusic&) = delete;

 private:
  static FakeMenuMusic*& Current() {
    static FakeMenuMusic* current = nullptr;
    return current;
  }
  void (*previousPlay_)(std::string_view);
  void (*previousStop_)();
  void (*previousApply_)(uint8_t);
};
