// The PCs of the network benchmarks: copies of the program in child processes of the
// benchmark (game_child.h), on a desktop of their own when one starts (Xvfb with
// openbox) and otherwise on SDL_VIDEODRIVER's driver, each walking from the title to the
// versus menu's network item by scripted keys. The set-up dialog's part is the session
// opened or joined as its OK would. The processes tell each other how far they are
// through small files in Folder(), each written whole before it is there.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "battle/input_sources.h"
#include "frontend/net_messages.h"
#include "frontend/net_session.h"
#include "frontend/shell_hooks.h"
#include "frontend/topd.h"
#include "game_child.h"
#include "platform/clock.h"
#include "platform/event_router.h"
#include "platform/input_devices.h"
#include "platform/session.h"
#include "state/game_state.h"
#include "fakes/virtual_desktop.h"

namespace net_pcs {

enum Role { kHost, kWatcher, kOpponent };
inline const char* const kNames[] = {"ホスト", "観戦者", "対戦者"};
inline const char* const kFiles[] = {"host", "watcher", "opponent"};

// This process's PC (in a child), and the port it opens (the host) or joins at.
inline Role g_role = kHost;
inline int g_port = 0;

inline std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// Written whole before it is there: the other processes look for it and read it at once.
inline void WriteText(const std::string& name, const std::string& text) {
  const std::filesystem::path path = Folder() / name, part = Folder() / (name + ".part");
  std::ofstream(part) << text;
  std::filesystem::rename(part, path);
}

inline bool Exists(const std::string& name) { return std::filesystem::exists(Folder() / name); }

// The first line of a file.
inline std::string ReadText(const std::string& name) {
  std::ifstream in(Folder() / name);
  std::string s;
  std::getline(in, s);
  return s;
}

// Player 1's keys, held by the script.
class Keys final : public IInputDevices {
 public:
  void Hold(uint8_t bits) {
    const uint8_t order[8] = {ibUp, ibDown, ibLeft, ibRight, ibButtonA, ibButtonB, ibButtonC, ibButtonD};
    held_.clear();
    for (int i = 0; i < 8; ++i)
      if (bits & order[i]) held_.insert(KeyBindings[1].Keys[i]);
  }
  bool KeyDown(int32_t key) const override { return held_.count(key) != 0; }
  PadState Pad(int) const override { return {}; }

 private:
  std::set<int32_t> held_;
};

inline virtual_desktop::Desktop& Desktop() {
  static virtual_desktop::Desktop desktop;
  return desktop;
}

// The set-up dialog's OK: host, or join to play or to watch, and wait for the session.
inline void OpenOrJoin() {
  if (!DXPlay) return;
  if (g_role == kHost) {
    NetLowPrecision = 0;
    NetRole = nrHost;
    if (!DXPlay->Open(kNames[g_role], g_port, "127.0.0.1")) return;
  } else {
    NetRole = nrSpectator;
    NetJoinAsk = g_role == kOpponent ? jnAskPlay : jnAskWatch;
    if (!DXPlay->Join("127.0.0.1", g_port, kNames[g_role])) return;
  }
  for (uint32_t start = clk::NowMs(); !NetSessionIsOpen() && clk::NowMs() - start < 10000;) {
    if (NetPollSessionEvents) NetPollSessionEvents();
    clk::SleepMs(2);
  }
}

// The way from the title to the versus menu's network item: each press held for four
// passes and let go for four, from pass 0 of the walk on (pass 90 of the program: the
// title's intro and flash first). True once the network item has been chosen.
inline bool WalkToTheNetworkItem(Keys& keys, int64_t at) {
  constexpr uint8_t kWalk[] = {ibDown, ibButtonA, ibButtonA, ibDown, ibDown, ibDown, ibButtonA};
  if (at < 0) return false;
  const int64_t press = at / 8;
  if (press >= static_cast<int64_t>(std::size(kWalk))) {
    keys.Hold(0);
    return true;
  }
  keys.Hold(at % 8 < 4 ? kWalk[press] : 0);
  return false;
}

// The log window's lines, in <role>.log.
inline void WriteLog() {
  std::string log;
  for (const std::string& line : NetWinF.List1) log += line + "\n";
  WriteText(std::string(kFiles[g_role]) + ".log", log);
}

// One PC, in this (child) process: the program with `keys` as its devices and `pass`
// called between the passes of its frame loop (true ends the program); `start` after the
// main window has started, for settings of the PC's own. The exit status.
inline int RunPc(Role role, Keys& keys, const std::function<bool(TForm1&)>& pass,
                 const std::function<void()>& start = {}) {
  g_role = role;
  game_child::GameScript game;
  game.WindowMode = 1;
  game.XDisplay = Desktop().Display();
  game.Start = [&](TForm1&) {
    SetInputDevices(&keys);
    ShowNetSetupDialog = &OpenOrJoin;
    for (int id = 0; id < 16; ++id) SaveData[id] = 1;
    if (start) start();
  };
  game.Pass = pass;
  std::string error;
  const bool ran = game_child::RunGame(game, error);
  if (!ran) std::fprintf(stderr, "%s: %s\n", kFiles[role], error.c_str());
  WriteLog();
  return ran ? 0 : 1;
}

// RunPc for a script that must look now and then while the game waits: a waiting game
// has no passes of its own and wakes only for what it needs, so a clock of the script's
// own wakes it for a look once a second, unless `quiet` says to leave it alone then.
inline int RunPcWithLooks(Role role, Keys& keys, const std::function<bool(TForm1&)>& pass,
                          const std::function<bool()>& quiet = {}, const std::function<void()>& start = {}) {
  std::atomic<bool> ended{false};
  std::atomic<uint32_t> lastLook{clk::NowMs()};
  std::thread looks([&] {
    while (!ended) {
      clk::SleepMs(100);
      if (quiet && quiet()) continue;
      if (clk::NowMs() - lastLook >= 1000) evroute::Wake();
    }
  });
  const int code = RunPc(
      role, keys,
      [&](TForm1& form) {
        lastLook = clk::NowMs();
        return pass(form);
      },
      start);
  ended = true;
  looks.join();
  return code;
}

// `run` in a child process that ends with what it returns.
inline pid_t Spawn(const std::function<int()>& run) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(run());
  return pid;
}

inline bool WaitFor(const std::string& name, uint32_t withinMs) {
  for (uint32_t start = clk::NowMs(); clk::NowMs() - start < withinMs; clk::SleepMs(10))
    if (Exists(name)) return true;
  return false;
}

// Tells the PCs to end ("done"), gives each up to five seconds to, then ends it.
inline void EndPcs(pid_t (&pids)[3]) {
  WriteText("done", "1");
  for (pid_t& p : pids)
    if (p > 0) {
      bool ended = false;
      for (int i = 0; i < 500 && !ended; ++i) {
        ended = waitpid(p, nullptr, WNOHANG) == p;
        if (!ended) clk::SleepMs(10);
      }
      if (!ended) {
        kill(p, SIGKILL);
        waitpid(p, nullptr, 0);
      }
      p = -1;
    }
}

// A port nobody listens on now.
inline int FreePort() {
  net::TDXPlay probe;
  if (!probe.Open("probe", net::kAnyFreePort, "127.0.0.1")) return 0;
  const int port = probe.BoundPort();
  probe.Close();
  return port;
}

}  // namespace net_pcs
