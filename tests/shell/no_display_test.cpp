// The game started where there is no display: it says so and ends with an error,
// instead of running unseen on a driver that shows nothing.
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

TEST(NoDisplay, StartEndsWithTheReason) {
  TempDir dir;
  const std::string out = dir / "out.txt";
  // Nothing that leads to a display: no X server, no Wayland socket (a desktop's is
  // found through XDG_RUNTIME_DIR), no driver named.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool display = false;
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="})
      display = display || v.rfind(name, 0) == 0;
    if (!display) env.push_back(v);
  }
  // Should it start after all, it ends by itself instead of waiting for the launcher.
  env.push_back("KIRAMETH_QUIT_AFTER_FRAMES=30");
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
  ASSERT_EQ(rc, 0) << exe;

  int status = 0;
  bool ended = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_TRUE(ended) << "still running after 120 s:\n" << text.str();
  ASSERT_TRUE(WIFEXITED(status)) << text.str();
  EXPECT_NE(WEXITSTATUS(status), 0) << text.str();
  EXPECT_NE(text.str().find("no display"), std::string::npos) << text.str();
}

}  // namespace
