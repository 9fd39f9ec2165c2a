// The game started where nothing it shows reaches anyone: it says so on the terminal
// and ends with an error, instead of running unseen or reporting success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/game_process.h"
#include "fakes/temp_dir.h"

namespace {

using game_process::ExpectErrorEnd;
using game_process::TRun;

// Runs the built game with this process's environment less the variables named in
// `unset`, plus the "NAME=value" entries of `set`, and with the arguments `args`.
TRun RunGame(const std::vector<std::string>& unset, const std::vector<std::string>& set,
             const std::vector<std::string>& args = {}) {
  TempDir dir;
  return game_process::Run(game_process::BuiltGame(), args, game_process::Environment(unset, set), dir / "out.txt");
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

// The program started again only for the leak warning's box, where no one would see
// it: it ends at once instead of waiting for an OK no one can press (the run that
// started it has written the line to the terminal already).
TEST(NoDisplay, TheBoxAloneEndsAtOnce) {
  const std::vector<std::string> box = {"--message-box", "warning", "メモリーリークエラー",
                                        "227 回メモリーを解放し忘れています"};
  const std::vector<std::string> unseen[] = {{"SDL_VIDEODRIVER=offscreen"}, {"SDL_VIDEODRIVER=dummy"}, {}};
  for (const std::vector<std::string>& set : unseen) {
    SCOPED_TRACE(set.empty() ? "no display" : set[0]);
    TRun run = RunGame({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}, set, box);
    ASSERT_TRUE(run.Ended) << "still running after 120 s:\n" << run.Output;
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
  }
}

}  // namespace
