// The fixture data builder lays its folder beside the executable only where no data
// folder of the player's own stands: a link (wherever it points) or a folder without
// the builder's marker is left exactly as it is.
#include <gtest/gtest.h>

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

}  // namespace
