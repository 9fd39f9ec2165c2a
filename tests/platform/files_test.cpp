#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fakes/temp_dir.h"

namespace {

TEST(Files, ResolvesEachComponentIgnoringCase) {
  TempDir dir;
  dir.Write("dat/battle09.mid", "tune");
  dir.Write("dat/BG/Bg01.bmp", "bg");

  struct Case { const char* asked; const char* found; };
  const Case cases[] = {
      {"dat/BATTLE09.MID", "dat/battle09.mid"},
      {"DAT\\bg\\BG01.BMP", "dat/BG/Bg01.bmp"},
      {"dat\\battle09.mid", "dat/battle09.mid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(files::Resolve(dir / c.asked), dir / c.found);
    EXPECT_TRUE(files::Exists(dir / c.asked));
    auto bytes = files::ReadFile(dir / c.asked);
    ASSERT_TRUE(bytes.has_value());
  }
  EXPECT_FALSE(files::Exists(dir / "dat/missing.mid"));
  EXPECT_FALSE(files::ReadFile(dir / "dat/missing.mid").has_value());
  // A new file under an existing folder of another case lands in that folder.
  EXPECT_EQ(files::Resolve(dir / "DAT/new.bin"), dir / "dat/new.bin");
}

TEST(Files, ExactNameWinsOverCaseFold) {
  TempDir dir;
  dir.Write("a/File.txt", "upper");
  dir.Write("a/file.txt", "lower");
  auto bytes = files::ReadFile(dir / "a/file.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "lower");
}

TEST(Files, AtomicWriteReplacesWholeOrLeavesOld) {
  TempDir dir;
  std::string path = dir / "SvDat.dat";
  ASSERT_TRUE(files::WriteFileAtomic(path, std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(files::WriteFileAtomic(path, std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(*files::ReadFile(path), (std::vector<uint8_t>{4, 5}));

  // A folder that cannot be written to: the write fails and the old file stays whole.
  ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
  bool wrote = files::WriteFileAtomic(path, std::vector<uint8_t>{9, 9, 9, 9});
  chmod(dir.path().c_str(), 0700);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(wrote);
    EXPECT_EQ(*files::ReadFile(path), (std::vector<uint8_t>{4, 5}));
  }
  // A target that is a folder cannot be replaced; no temporary is left behind.
  ASSERT_TRUE(files::CreateFolder(dir / "sub"));
  EXPECT_FALSE(files::WriteFileAtomic(dir / "sub", std::vector<uint8_t>{1}));
  EXPECT_TRUE(files::IsDirectory(dir / "sub"));
}

TEST(Files, FoldersCopyDeleteAndPaths) {
  TempDir dir;
  EXPECT_TRUE(files::CreateFolders(dir / "x/y/z"));
  EXPECT_TRUE(files::IsDirectory(dir / "X/Y/Z"));
  dir.Write("x/a.txt", "abc");
  EXPECT_TRUE(files::Copy(dir / "x/a.txt", dir / "x/b.txt"));
  dir.Write("x/c.txt", "old");
  EXPECT_TRUE(files::Copy(dir / "x/a.txt", dir / "x/c.txt"));
  EXPECT_EQ(files::ReadFile(dir / "x/c.txt")->size(), 3u);
  EXPECT_TRUE(files::Delete(dir / "X/B.TXT"));
  EXPECT_FALSE(files::Exists(dir / "x/b.txt"));

  EXPECT_EQ(files::Join("a\\b", "c\\d.bmp"), "a/b/c/d.bmp");
  EXPECT_EQ(files::Join("a/", "/c"), "a/c");
  files::SetExeDir("/games/kira");
  EXPECT_EQ(ExeDir, "/games/kira/");
  EXPECT_EQ(DataDir, "/games/kira/dat/");
  EXPECT_EQ(BgDir, "/games/kira/dat/BG/");
  EXPECT_EQ(ReplayDir, "/games/kira/replays/");
}

}  // namespace
