// The game started where nothing it shows reaches anyone: it says so on the terminal
// and ends with an error, instead of running unseen or reporting success.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/temp_dir.h"

extern char** environ;

namespace {

struct TRun {
  bool Ended = false;
  int Status = 0;
  std::string Output;  // stdout and stderr together
};

// Runs the built game with this process's environment less the variables named in
// `unset`, plus the "NAME=value" entries of `set`.
TRun RunGame(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
  TempDir dir;
  const std::string out = dir / "out.txt";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool drop = false;
    for (const std::string& name : unset) drop = drop || v.rfind(name + "=", 0) == 0;
    for (const std::string& entry : set) drop = drop || v.rfind(entry.substr(0, entry.find('=') + 1), 0) == 0;
    if (!drop) env.push_back(v);
  }
  env.insert(env.end(), set.begin(), set.end());
  std::vector<char*> envp;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string exe = std::string(KIRAMETH_BUILD_DIR) + "/kirameth";
  char* argv[] = {exe.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  TRun run;
  if (rc != 0) {
    run.Output = "cannot start " + exe;
    return run;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!run.Ended && std::chrono::steady_clock::now() < deadline) {
    run.Ended = waitpid(pid, &run.Status, WNOHANG) == pid;
    if (!run.Ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!run.Ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &run.Status, 0);
  }
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  run.Output = text.str();
  return run;
}

// An error end: by itself, with a non-zero status and `message` on the terminal, and
// with nothing the sanitizers or a crash left there.
void ExpectErrorEnd(const TRun& run, const std::string& message) {
  ASSERT_TRUE(run.Ended) << "still running after 120 s:\n" << run.Output;
  ASSERT_TRUE(WIFEXITED(run.Status)) << "ended by signal " << WTERMSIG(run.Status) << ":\n" << run.Output;
  EXPECT_NE(WEXITSTATUS(run.Status), 0) << run.Output;
  EXPECT_NE(run.Output.find(message), std::string::npos) << run.Output;
  for (const char* fault : {"Sanitizer", "runtime error", "DEADLYSIGNAL"})
    EXPECT_EQ(run.Output.find(fault), std::string::npos) << run.Output;
}

TEST(NoDisplay, StartEndsWithTheReason) {
  // Nothing that leads to a display: no X server, no Wayland socket (a desktop's is
  // found through XDG_RUNTIME_DIR), no driver named. Should it start after all, it
  // ends by itself instead of waiting for the launcher.
  TRun run = RunGame({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"},
                     {"KIRAMETH_QUIT_AFTER_FRAMES=30"});
  ExpectErrorEnd(run, "no display");
  // What it suggests for an unseen run names the setting that skips the launcher: an
  // unseen launcher would wait for ever.
  EXPECT_NE(run.Output.find("SDL_VIDEODRIVER=offscreen KIRAMETH_QUIT_AFTER_FRAMES=n"), std::string::npos) << run.Output;
}

// SDL's dummy driver, named on purpose, opens no window at all: neither the launcher
// nor the game window can open, and the program says so on the terminal and fails (a
// launcher that cannot open is not the player's Cancel).
TEST(NoDisplay, DummyDriverEndsWithTheMessage) {
  struct Case {
    const char* quitAfter;  // null: through the launcher
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "起動設定を開けませんでした"},
      {"KIRAMETH_QUIT_AFTER_FRAMES=30", "The game window could not open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quitAfter ? c.quitAfter : "launcher");
    std::vector<std::string> set = {"SDL_VIDEODRIVER=dummy"};
    if (c.quitAfter) set.push_back(c.quitAfter);
    TRun run = RunGame({"DISPLAY", "WAYLAND_DISPLAY", "KIRAMETH_QUIT_AFTER_FRAMES"}, set);
    ExpectErrorEnd(run, c.message);
  }
}

}  // namespace
