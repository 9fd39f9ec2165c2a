// The fixture data builder lays its folder beside the executable only where no data
// folder of the player's own stands: a link (wherever it points) or a folder without
// the builder's marker is left exactly as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "fakes/temp_dir.h"
#include "fixture/fixture.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

TEST(FixtureFolder, ThePlayersOwnDataFolderIsNeverTouched) {
  struct Case {
    const char* name;
    // Makes `exe/dat` (and whatever it points to under `elsewhere`).
    std::function<void(const TempDir& exe, const TempDir& elsewhere)> make;
  };
  const Case cases[] = {
      {"a folder without the marker",
       [](const TempDir& exe, const TempDir&) { exe.Write("dat/mine.txt", std::string_view("mine")); }},
      {"a folder named in another case",
       [](const TempDir& exe, const TempDir&) { exe.Write("DAT/mine.txt", std::string_view("mine")); }},
      {"a link to a folder",
       [](const TempDir& exe, const TempDir& elsewhere) {
         elsewhere.Write("dat/mine.txt", std::string_view("mine"));
         fs::create_directory_symlink(elsewhere / "dat", exe / "dat");
       }},
      {"a link to a folder with the marker",
       [](const TempDir& exe, const TempDir& elsewhere) {
         elsewhere.Write(std::string("dat/") + fixture::kMarkerName, std::string_view("mine"));
         fs::create_directory_symlink(elsewhere / "dat", exe / "dat");
       }},
      {"a link to nowhere",
       [](const TempDir& exe, const TempDir& elsewhere) {
         fs::create_directory_symlink(elsewhere / "gone", exe / "dat");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir exe, elsewhere;
    c.make(exe, elsewhere);
    EXPECT_EQ(fixture::Lay(exe.path()), fixture::LayResult::LeftOwnFolder);
    // Nothing was added or changed, here or where a link points.
    for (const TempDir* dir : {&exe, &elsewhere}) {
      for (const auto& entry : fs::recursive_directory_iterator(dir->path())) {
        if (entry.is_symlink() || entry.is_directory()) continue;
        const auto bytes = files::ReadFile(entry.path().string(), kTestFileLimit);
        ASSERT_TRUE(bytes) << entry.path();
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "mine") << entry.path();
      }
    }
    EXPECT_FALSE(fs::exists(exe / "replays"));
    EXPECT_FALSE(fs::exists(elsewhere / "gone"));
  }
}

// The build makes the empty folder before the builder runs.
TEST(FixtureFolder, IsLaidInAnEmptyFolderAndMarkedAsTheBuilders) {
  TempDir exe;
  ASSERT_TRUE(files::CreateFolder(exe / "dat"));
  std::string error;
  ASSERT_EQ(fixture::Lay(exe.path(), &error), fixture::LayResult::Laid) << error;
  EXPECT_TRUE(files::Exists(exe / "dat/" + fixture::kMarkerName));
  EXPECT_TRUE(files::Exists(exe / "dat/nov/m_st.scs"));
  EXPECT_FALSE(fixture::HasRealData(exe.path()));
}

// What `make run` does before its build (scripts/data_folder.sh, given the game's
// folder and DATA), then the build's fixture builder: a link that leads to no folder,
// as a mistyped DATA= leaves, is replaced by the fixture data folder when no DATA is
// given, and says so; a link to a folder, and a link DATA names, stay.
TEST(FixtureFolder, MakeRunLaysItInPlaceOfALinkThatLeadsToNoFolder) {
  struct Case {
    const char* name;
    const char* data;      // DATA, under `elsewhere`; empty: none
    const char* linkedTo;  // where exe/dat leads, under `elsewhere` ("mine" is a folder)
    const char* leadsTo;   // where it leads afterwards; null: it is the laid fixture
  };
  const Case cases[] = {
      {"a link to nowhere", "", "gone", nullptr},
      {"a link to a folder", "", "mine", "mine"},
      {"a link to nowhere named by DATA", "gone", "old", "gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir exe, elsewhere;
    ASSERT_TRUE(files::CreateFolder(elsewhere / "mine"));
    fs::create_directory_symlink(elsewhere / c.linkedTo, exe / "dat");
    std::string game = exe.path();
    game.pop_back();
    const std::string data = *c.data ? elsewhere / c.data : std::string();
    const std::string command = "sh '" KIRAMETH_SOURCE_DIR "/scripts/data_folder.sh' '" + game + "' '" + data + "' 2>&1";
    std::string said;
    FILE* script = popen(command.c_str(), "r");
    ASSERT_NE(script, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, script)) said += buf;
    EXPECT_EQ(pclose(script), 0) << said;
    std::string error;
    const fixture::LayResult laid = fixture::Lay(exe.path(), &error);
    if (c.leadsTo) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(laid, fixture::LayResult::LeftOwnFolder);
      EXPECT_EQ(fs::read_symlink(exe / "dat"), elsewhere / c.leadsTo);
    } else {
      EXPECT_EQ(said, game + "/dat was a link to " + elsewhere / c.linkedTo +
                          ", a folder that is not there; the fixture data folder is laid in its place\n");
      ASSERT_EQ(laid, fixture::LayResult::Laid) << error;
      EXPECT_TRUE(files::Exists(exe / "dat/" + fixture::kMarkerName));
      EXPECT_FALSE(fs::is_symlink(exe / "dat"));
    }
    // Nothing is made where a link led, and the folder a link led to is as it was.
    EXPECT_FALSE(fs::exists(elsewhere / "gone"));
    EXPECT_TRUE(fs::is_empty(elsewhere / "mine"));
  }
}

}  // namespace
