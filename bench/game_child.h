// The whole program in a child process of the benchmark: the OpenGL display (SDL's
// offscreen driver unless SDL_VIDEODRIVER names another), the sound component, the
// main window and its frame loop on the system clock, with the network log window
// joined to it, as main() makes them, on the fixture data folder. Each measurement gets a fresh process, so that what one
// measures (CPU time, the peak of resident memory, the driver's threads) is its own.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_data.h"
#include "media/alpha32.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/process_memory.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "shell/display_link.h"
#include "shell/game_app.h"
#include "shell/game_links.h"
#include "shell/main_window.h"
#include "shell/picture_links.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace game_child {

using bench_data::DataFolder;

// A field of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
inline double StatusKiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr);
  return -1;
}

// Makes VmHWM start again from the present resident size.
inline bool ResetPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

// CPU seconds of the whole process (every thread: the driver's too), and wall seconds.
inline double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
inline double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using Figures = std::array<double, 8>;

// Runs `body` in a child process and hands back what it returned; false when the
// child failed (its message is on stderr).
inline bool InChild(const std::function<bool(Figures&)>& body, Figures& out) {
  DataFolder();
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    Figures f{};
    const bool ok = body(f);
    if (ok && write(fds[1], f.data(), sizeof f) != static_cast<ssize_t>(sizeof f)) _exit(2);
    std::fflush(nullptr);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  const ssize_t got = read(fds[0], out.data(), sizeof out);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return got == static_cast<ssize_t>(sizeof out) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the game does in the child: `start` once the main window has started (set up a
// battle, switch the limiter), `pass` between passes of the frame loop (measure; true
// ends the loop). The window: `WindowMode` as the settings have it (0 full screen, 1
// a window of 320 × 240, 2 of 640 × 480), on the X display `XDisplay` (":N") when
// one is named, else on SDL_VIDEODRIVER's driver (offscreen when unset).
struct GameScript {
  std::function<void(TForm1&)> Start;
  std::function<bool(TForm1&)> Pass;
  int32_t WindowMode = 1;
  std::string XDisplay;
};

// The game's display as the frame loop sees it, counting the pictures shown.
class CountingDisplay : public IGameDisplay {
 public:
  explicit CountingDisplay(IGameDisplay& inner) : inner_(inner) {}
  int64_t Presents = 0;
  void SetMode(int32_t mode, bool fullscreen640, bool vsync) override { inner_.SetMode(mode, fullscreen640, vsync); }
  void Clear() override { inner_.Clear(); }
  void Present() override {
    ++Presents;
    inner_.Present();
  }
  void PresentAgain() override { inner_.PresentAgain(); }
  bool SaveBitmap(const std::string& path) override { return inner_.SaveBitmap(path); }
  ITextCanvas* OpenCanvas() override { return inner_.OpenCanvas(); }
  void CloseCanvas() override { inner_.CloseCanvas(); }

 private:
  IGameDisplay& inner_;
};

// The pictures shown so far by the game that RunGame runs.
inline int64_t& Presents() {
  static int64_t presents = 0;
  return presents;
}

// The program as main() runs it (its allocator set as main sets it) with the default
// settings but the window mode, without the launcher; false when no display opens.
inline bool RunGame(const GameScript& script, std::string& error) {
  process_memory::ReturnLargeBlocksAtOnce();
  if (!script.XDisplay.empty()) {
    setenv("DISPLAY", script.XDisplay.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!video::Start(&error)) return false;
  files::SetExeDir(DataFolder());
  logging::SetSink([](const std::string&) {});
  InstallGameLinks();
  ResetGameState();
  SetDefaultSettings();
  Settings.WindowMode = script.WindowMode;
  DisplayOptions options;
  options.WindowMode = Settings.WindowMode;
  options.Vsync = Settings.WindowVsync != 0;
  std::unique_ptr<TDDDD> display = CreateDisplay(options, &error);
  if (!display) return false;
  DDDD = display.get();
  winev::SetGameWindow(display->NativeWindow());
  {
    TNetLogJoin netWindow(*display, Settings.WindowMode == 0);
    TDisplayLink link(*display);
    CountingDisplay counting(link);
    TGameAppParts parts;
    parts.Display = &counting;
    parts.MakeRenderer = [&display] { return RendererOn(*display); };
    TForm1* form = nullptr;
    parts.AfterStart = [&](TForm1& f) {
      form = &f;
      if (script.Start) script.Start(f);
    };
    netWindow.Join(parts);
    parts.PollWindows = [&, logWindow = parts.PollWindows] {
      logWindow();
      Presents() = counting.Presents;
      if (form && script.Pass && script.Pass(*form)) form->Terminated = true;
    };
    ::RunGame(parts);
  }
  winev::SetGameWindow(nullptr);
  DDDD = nullptr;
  return true;
}

// A computer-against-computer match of the two classes (character id, version byte)
// is chosen and starts on the next pass.
inline void StartComputerMatch(int16_t char1, uint8_t variant1, int16_t char2, uint8_t variant2) {
  MenuChoice.MainMenu = 1;
  MenuChoice.BattleMenu = 0;
  MenuChoice.VersusMenu = 2;
  Selection.Players[1].CharId = char1;
  Selection.Players[1].Variant = variant1;
  Selection.Players[2].CharId = char2;
  Selection.Players[2].Variant = variant2;
  Scene = scStartBattle;
}

using bench_data::FighterClass;
using bench_data::kClasses;

}  // namespace game_child
