// A music player that only records what it is asked to do.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/music.h"

// Commands are logged in `calls` even when they have no effect; `opened`, `playing` and `notify`
// hold the resulting state.
class FakeMusicPlayer : public IMusicPlayer {
 public:
  bool Open(std::string_view fileName) override {
    calls.push_back("open " + std::string(fileName));
    opened = failing.count(std::string(fileName)) == 0;
    playing = false;
    // A failed open keeps the last name that opened in `file`, though `opened` and `playing` are
    // already false.
    if (opened) file = std::string(fileName);
    return opened;
  }
  void Play() override {
    calls.push_back("play");
    // After Close or a failed Open the call is still recorded, but Playing() stays false.
    if (opened) playing = true;
  }
  void Stop() override {
    calls.push_back("stop");
    playing = false;
  }
  void Close() override {
    calls.push_back("close");
    playing = false;
    opened = false;
  }
  void Rewind() override { calls.push_back("rewind"); }
  bool Playing() const override { return playing; }
  void SetNotify(bool on) override {
    calls.push_back(on ? "notify on" : "notify off");
    notify = on;
  }

  std::vector<std::string> calls;
  std::set<std::string> failing;  // file names whose Open fails
  std::string file;
  bool opened = false;
  bool playing = false;
  bool notify = false;
};
