// The game started without its data folder beside it, or with one that holds nothing
// it starts from: it says so once, naming the folder it looked for and the two ways to
// bring one, and ends with an error instead of opening its launcher (which, unseen
// here, would wait for ever).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/bsupport.h"
#include "fakes/game_process.h"
#include "fakes/temp_dir.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The line the game writes of its data folder `dat`: the head, what it `found` there,
// and the two ways to bring data.
std::string Said(const std::string& head, const std::string& dat, const std::string& found) {
  return "kirameth: [Kirameth] " + head + ": the game reads " + dat + ", and " + found +
         ". Bring yours in one of two ways: start the game from its source folder with \"make run "
         "DATA=/path/to/your/dat\", or put your data folder (or a link to it) at " + dat + ".";
}

TEST(NoDataFolder, TheGameSaysWhereItLookedAndHowToBringOneAndEnds) {
  struct Case {
    const char* name;
    // Makes what stands at `folder` + "dat" (or nothing); what the line says of it.
    std::function<std::string(const TempDir& folder, const TempDir& elsewhere)> make;
    const char* quitAfter;  // null: through the launcher, as a player starts it
    const char* wayBack = "\n";  // what follows the two ways
  };
  const Case cases[] = {
      {"nothing there", [](const TempDir&, const TempDir&) { return std::string("there is nothing there"); },
       nullptr},
      {"a link to nowhere",
       [](const TempDir& folder, const TempDir& elsewhere) {
         std::filesystem::create_directory_symlink(elsewhere / "dat", folder / "dat");
         return "it is a link to " + elsewhere / "dat" + ", which is no folder";
       },
       nullptr, " To play on the fixture data again, start it with \"make run\" without DATA"},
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
    game_process::ExpectErrorEnd(run, Said("No data folder", dat, found) + c.wayBack);
    // Once, and nothing else of the data: no file it could not find, no folder it
    // could not write.
    EXPECT_EQ(Count(run.Output, "No data folder"), 1u) << run.Output;
    EXPECT_EQ(Count(run.Output, dat), 2u) << run.Output;
    EXPECT_EQ(Count(run.Output, "cannot be written"), 0u) << run.Output;
  }
}

// A data folder that holds none of the files the game starts from (its system sounds),
// or lacks one of them, is told as a missing one is, with what it lacks, and the game
// writes nothing there; one that holds them, named in any case, starts whatever else
// it lacks.
TEST(NoDataFolder, AFolderWithoutWhatTheGameStartsFromIsSaidAndLeftAsItIs) {
  std::vector<std::string> startFiles;
  for (const char* name : kSystemWaveFiles)
    if (std::find(startFiles.begin(), startFiles.end(), name) == startFiles.end()) startFiles.emplace_back(name);
  const auto upper = [](std::string name) {
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
  };
  std::vector<std::string> allButLast;
  for (size_t i = 0; i + 1 < startFiles.size(); ++i) allButLast.push_back(upper(startFiles[i]));
  std::vector<std::string> all = allButLast;
  all.push_back(upper(startFiles.back()));
  struct Case {
    const char* name;
    std::vector<std::string> files;  // in dat/, a few bytes each
    std::string found;               // what the line says of the folder; empty: the game starts
    bool throughLauncher;            // as a player starts it; else for automation, to the game window
  };
  const Case cases[] = {
      {"empty", {}, "it is empty", true},
      {"empty, for automation", {}, "it is empty", false},
      {"a folder of something else",
       {"notes.txt"},
       "it holds none of the " + std::to_string(startFiles.size()) + " system sounds the game starts from (" +
           startFiles[0] + " among them)",
       true},
      {"one start file missing", allButLast, "it lacks " + startFiles.back() + ", a system sound the game starts from",
       false},
      {"the start files alone, in another case", all, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder, output;
    const std::string game = game_process::PlaceGame(folder.path());
    ASSERT_FALSE(game.empty());
    ASSERT_TRUE(std::filesystem::create_directory(folder / "dat"));
    for (const std::string& name : c.files) folder.Write("dat/" + name, std::string_view("not a wave"));
    std::vector<std::string> set = {"SDL_VIDEODRIVER=offscreen"};
    if (!c.throughLauncher) set.push_back("KIRAMETH_QUIT_AFTER_FRAMES=30");
    const game_process::TRun run = game_process::Run(
        game, {}, game_process::Environment({"KIRAMETH_QUIT_AFTER_FRAMES"}, set), output / "out.txt",
        std::chrono::seconds(60));
    const std::string dat = folder / "dat";
    if (c.found.empty()) {
      EXPECT_TRUE(game_process::Succeeded(run)) << run.Output;
      EXPECT_EQ(run.Output.find("No game data"), std::string::npos) << run.Output;
      continue;
    }
    game_process::ExpectErrorEnd(run, Said("No game data", dat, c.found) + "\n");
    EXPECT_EQ(Count(run.Output, "No game data"), 1u) << run.Output;
    // Nothing written in the folder: it holds what it held.
    std::set<std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator(dat)) held.insert(entry.path().filename().string());
    EXPECT_EQ(held, std::set<std::string>(c.files.begin(), c.files.end()));
  }
}

}  // namespace
