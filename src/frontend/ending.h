// The ending `TedD1`, chosen by EndingNumber.
//
// MINIMAL STAND-IN: it ends on its first frame. The endings come with their own work
// and replace this file.
#pragma once

class Tstory;

class TedD1 {
 public:
  // `story`: the story that runs underneath (its variables \N3 and \N4), or null.
  explicit TedD1(const Tstory* story = nullptr);
  ~TedD1();
  TedD1(const TedD1&) = delete;
  TedD1& operator=(const TedD1&) = delete;

  // One ending frame (mode 30); sets Scene 31 at the end.
  void Update();
};
