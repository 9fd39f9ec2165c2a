// The game started without its data folder beside it: it says so once, naming the
// folder it looked for and the two ways to bring one, and ends with an error instead
// of opening its launcher (which, unseen here, would wait for ever).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/game_process.h"
#include "fakes/temp_dir.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(NoDataFolder, TheGameSaysWhereItLookedAndHowToBringOneAndEnds) {
  struct Case {
    const char* name;
    // Makes what stands at `folder` + "dat" (or nothing); what the line says of it.
    std::function<std::string(const TempDir& folder, const TempDir& elsewhere)> make;
    const char* quitAfter;  // null: through the launcher, as a player starts it
  };
  const Case cases[] = {
      {"nothing there", [](const TempDir&, const TempDir&) { return std::string("there is nothing there"); },
       nullptr},
      {"a link to nowhere",
       [](const TempDir& folder, const TempDir& elsewhere) {
         std::filesystem::create_directory_symlink(elsewhere / "dat", folder / "dat");
         return "it is a link to " + elsewhere / "dat" + ", which is no folder";
       },
       nullptr},
      {"a file", [](const TempDir& folder, const TempDir&) {
         folder.Write("dat", std::string_view("not a folder"));
         return std::string("it is no folder");
       },
       nullptr},
      {"automation", [](const TempDir&, const TempDir&) { return std::string("there is nothing there"); },
       "KIRAMETH_QUIT_AFTER_FRAMES=30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder, elsewhere, output;
    const std::string game = game_process::PlaceGame(folder.path());
    ASSERT_FALSE(game.empty());
    const std::string found = c.make(folder, elsewhere);
    std::vector<std::string> set = {"SDL_VIDEODRIVER=offscreen"};
    if (c.quitAfter) set.push_back(c.quitAfter);
    const game_process::TRun run = game_process::Run(
        game, {}, game_process::Environment({"KIRAMETH_QUIT_AFTER_FRAMES"}, set), output / "out.txt",
        std::chrono::seconds(60));
    const std::string dat = folder / "dat";
    game_process::ExpectErrorEnd(run, "kirameth: [Kirameth] No data folder: the game reads " + dat + ", and " + found +
                                          ". Bring yours in one of two ways: start the game from its source folder "
                                          "with \"make run DATA=/path/to/your/dat\", or put your data folder (or a "
                                          "link to it) at " + dat + ".\n");
    // Once, and nothing else of the data: no file it could not find, no folder it
    // could not write.
    EXPECT_EQ(Count(run.Output, "No data folder"), 1u) << run.Output;
    EXPECT_EQ(Count(run.Output, dat), 2u) << run.Output;
    EXPECT_EQ(Count(run.Output, "cannot be written"), 0u) << run.Output;
  }
}

}  // namespace
