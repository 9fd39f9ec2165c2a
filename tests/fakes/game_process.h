// The built game run as a program of its own, as a player or a script starts it: its
// environment chosen, its terminal output kept in a file.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace game_process {

// The game the build made.
inline std::string BuiltGame() { return std::string(KIRAMETH_BUILD_DIR) + "/kirameth"; }

// The built game in `folder` (ending in '/'): the game's folder is its executable's, so
// a link would not do; a hard link where the file system allows it, else a copy. The
// game's path, empty when neither could be made.
inline std::string PlaceGame(const std::string& folder) {
  const std::string game = folder + "kirameth";
  std::error_code failed;
  std::filesystem::create_hard_link(BuiltGame(), game, failed);
  if (failed) std::filesystem::copy_file(BuiltGame(), game, failed);
  return failed ? std::string() : game;
}

// This process's environment less the variables named in `unset` (a name ending in '*':
// every variable whose name starts with what stands before it) and those `set` gives
// again, followed by the "NAME=value" entries of `set`.
inline std::vector<std::string> Environment(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    bool drop = false;
    for (const std::string& name : unset)
      drop = drop || (!name.empty() && name.back() == '*' ? v.rfind(name.substr(0, name.size() - 1), 0) == 0
                                                          : v.rfind(name + "=", 0) == 0);
    for (const std::string& entry : set) drop = drop || v.rfind(entry.substr(0, entry.find('=') + 1), 0) == 0;
    if (!drop) env.push_back(v);
  }
  env.insert(env.end(), set.begin(), set.end());
  return env;
}

// Starts `game` with the arguments `args` and the environment `env`, its standard output
// and error both written to the file `out`. The process's id, or -1.
inline pid_t Start(const std::string& game, const std::vector<std::string>& args, std::vector<std::string> env,
                   const std::string& out) {
  std::vector<char*> envp;
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string name = game;
  std::vector<std::string> words = args;
  std::vector<char*> argv = {name.data()};
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Whether the process `pid` has ended, without waiting; its status then in `status`.
inline bool Ended(pid_t pid, int& status) { return waitpid(pid, &status, WNOHANG) == pid; }

// Ends the process `pid` at once, its status in `status`.
inline void Kill(pid_t pid, int& status) {
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// What a file holds (the output of a process), empty when it cannot be read.
inline std::string ReadOutput(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct TRun {
  bool Ended = false;  // by itself, within the time allowed
  int Status = 0;
  std::string Output;  // standard output and error together
};

// Whether it ended by itself with status 0. (Where Xlib's headers came first, its macro
// Status stands in the way of the member.)
inline bool Succeeded(const TRun& run) { return run.Ended && WIFEXITED(run.Status) && WEXITSTATUS(run.Status) == 0; }

// Waits for the process `pid` to end, killing it after `limit`; its output is in the
// file `out`.
inline TRun Await(pid_t pid, const std::string& out, std::chrono::seconds limit) {
  TRun run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!run.Ended && std::chrono::steady_clock::now() < deadline) {
    run.Ended = Ended(pid, run.Status);
    if (!run.Ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!run.Ended) Kill(pid, run.Status);
  run.Output = ReadOutput(out);
  return run;
}

// Runs `game` (Start's arguments, the output in `out`) until it ends, killing it after
// `limit`.
inline TRun Run(const std::string& game, const std::vector<std::string>& args, const std::vector<std::string>& env,
                const std::string& out, std::chrono::seconds limit = std::chrono::seconds(120)) {
  const pid_t pid = Start(game, args, env, out);
  if (pid < 0) {
    TRun run;
    run.Output = "cannot start " + game;
    return run;
  }
  return Await(pid, out, limit);
}

// An error end: by itself, with a non-zero status and `message` on the terminal, and
// with nothing the sanitizers or a crash left there.
inline void ExpectErrorEnd(const TRun& run, const std::string& message) {
  ASSERT_TRUE(run.Ended) << "still running at the end of its time:\n" << run.Output;
  ASSERT_TRUE(WIFEXITED(run.Status)) << "ended by signal " << WTERMSIG(run.Status) << ":\n" << run.Output;
  EXPECT_NE(WEXITSTATUS(run.Status), 0) << run.Output;
  EXPECT_NE(run.Output.find(message), std::string::npos) << run.Output;
  for (const char* fault : {"Sanitizer", "runtime error", "DEADLYSIGNAL"})
    EXPECT_EQ(run.Output.find(fault), std::string::npos) << run.Output;
}

}  // namespace game_process
