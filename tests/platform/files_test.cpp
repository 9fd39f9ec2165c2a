/*
 * Exercises file access by path on real files: finding names whatever their case, reading within a
 * size limit, replacing files whole, and handling folders and paths. Each test builds its own
 * temporary folder and asks for what it put there, often under another spelling, so the lookup is
 * tested through the reads, copies and deletes that depend on it. Refusals are checked by their
 * reason as well as by the missing result. SetExeDir is the exception to this separation: it
 * changes global folder strings, which stay changed for whatever runs later in the same process.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "fakes/bounded_run.h"
#include "fakes/temp_dir.h"

namespace {

TEST(Files, ResolvesEachComponentIgnoringCase) {
  TempDir dir;
  dir.Write("dat/battle09.mid", "tune");
  dir.Write("dat/BG/Bg01.bmp", "bg");

  // The path asked for may differ in the case of folders as well as of the file, and may use
  // backslashes: DAT\bg\BG01.BMP has to come back as dat/BG/Bg01.bmp, the spelling on disk.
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
    auto bytes = files::ReadFile(dir / c.asked, kTestFileLimit);
    ASSERT_TRUE(bytes.has_value());
  }
  EXPECT_FALSE(files::Exists(dir / "dat/missing.mid"));
  EXPECT_FALSE(files::ReadFile(dir / "dat/missing.mid", kTestFileLimit).has_value());
  // A new file under an existing folder of another case lands in that folder.
  EXPECT_EQ(files::Resolve(dir / "DAT/new.bin"), dir / "dat/new.bin");
}

// Both names match file.txt when case is ignored, so the contents tell which of the two was
// opened.
TEST(Files, ExactNameWinsOverCaseFold) {
  TempDir dir;
  dir.Write("a/File.txt", "upper");
  dir.Write("a/file.txt", "lower");
  auto bytes = files::ReadFile(dir / "a/file.txt", kTestFileLimit);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "lower");
}

TEST(Files, AtomicWriteReplacesWholeOrLeavesOld) {
  TempDir dir;
  std::string path = dir / "SvDat.dat";
  ASSERT_TRUE(files::WriteFileAtomic(path, std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(files::WriteFileAtomic(path, std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(*files::ReadFile(path, kTestFileLimit), (std::vector<uint8_t>{4, 5}));

  // A folder that cannot be written to: the write fails and the old file stays whole.
  ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
  bool wrote = files::WriteFileAtomic(path, std::vector<uint8_t>{9, 9, 9, 9});
  // Permission is restored before the checks, so that a failing one cannot leave the folder
  // read-only.
  chmod(dir.path().c_str(), 0700);
  if (geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(wrote);
    EXPECT_EQ(*files::ReadFile(path, kTestFileLimit), (std::vector<uint8_t>{4, 5}));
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
  EXPECT_EQ(files::ReadFile(dir / "x/c.txt", kTestFileLimit)->size(), 3u);
  // Delete finds its file as the reads do: X/B.TXT removes x/b.txt.
  EXPECT_TRUE(files::Delete(dir / "X/B.TXT"));
  EXPECT_FALSE(files::Exists(dir / "x/b.txt"));

  // Join turns the backslashes of both parts into slashes and puts exactly one slash between them,
  // even where both sides bring their own.
  EXPECT_EQ(files::Join("a\\b", "c\\d.bmp"), "a/b/c/d.bmp");
  EXPECT_EQ(files::Join("a/", "/c"), "a/c");
  // The path is given without a final slash; ExeDir gains one, and the other folders are built
  // from it.
  files::SetExeDir("/games/kira");
  EXPECT_EQ(ExeDir, "/games/kira/");
  EXPECT_EQ(DataDir, "/games/kira/dat/");
  EXPECT_EQ(BgDir, "/games/kira/dat/BG/");
  EXPECT_EQ(ReplayDir, "/games/kira/replays/");
}

// Only a regular file of at most the size the reader accepts is read; anything else
// is refused from its opened descriptor, before a byte is read or memory is taken,
// and a pipe or a device never holds the reader.
TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
  TempDir dir;
  dir.Write("ok.bin", std::string(100, 'x'));
  dir.MakeFifo("pipe");
  ASSERT_TRUE(files::CreateFolder(dir / "folder"));
  // A sparse file has its full length of 64 GiB while taking up almost no disk space.
  dir.WriteSparse("huge.bin", {1, 2, 3}, uint64_t{64} << 30);

  using files::ReadFailure;
  struct Case { std::string path; size_t limit; ReadFailure want; };
  // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
  const Case cases[] = {
      {dir / "ok.bin", 100, ReadFailure::None},
      {dir / "ok.bin", 99, ReadFailure::TooLarge},
      {dir / "pipe", 1 << 20, ReadFailure::NotAFile},
      {dir / "folder", 1 << 20, ReadFailure::NotAFile},
      {"/dev/zero", 1 << 20, ReadFailure::NotAFile},
      {dir / "huge.bin", size_t{1} << 30, ReadFailure::TooLarge},
      {dir / "missing.bin", 1 << 20, ReadFailure::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " at most " + std::to_string(c.limit));
    EXPECT_TRUE(RunBounded(
        [&] {
          // No case expects Unreadable, so a read that forgets to set its reason fails the
          // comparison.
          ReadFailure why = ReadFailure::Unreadable;
          auto bytes = files::ReadFile(c.path, c.limit, &why);
          // The buffer starts with seven stale bytes, which a successful ReadFileInto must
          // replace: the comparison covers length as well as contents. After a refusal the
          // buffer's contents are not compared.
          ByteBuffer reused(7, 'y');
          ReadFailure whyInto = ReadFailure::Unreadable;
          bool into = files::ReadFileInto(c.path, c.limit, reused, &whyInto);
          bool same = into == bytes.has_value() && whyInto == why &&
                      (!bytes || std::equal(bytes->begin(), bytes->end(), reused.begin(), reused.end()));
          if (why != c.want || bytes.has_value() != (c.want == ReadFailure::None) || !same) {
            std::fprintf(stderr, "read gave %s\n", files::Describe(why));
            return false;
          }
          return true;
        },
        size_t{16} << 20, std::chrono::seconds(30)));
  }
}

TEST(Files, ReaderReadsPiecesAtOffsetsWithinTheFile) {
  TempDir dir;
  dir.Write("data.bin", std::string_view("0123456789"));
  auto file = files::FileReader::Open(dir / "DATA.BIN", 10);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 10u);
  char piece[4] = {};
  // Offset 6 plus 4 bytes ends exactly at the size of 10 and is allowed; 8 plus 4 would reach 12,
  // and the read is refused instead of being shortened.
  ASSERT_TRUE(file->ReadAt(6, piece, 4));
  EXPECT_EQ(std::string(piece, 4), "6789");
  EXPECT_FALSE(file->ReadAt(8, piece, 4));  // runs past the end
  files::ReadFailure why = files::ReadFailure::None;
  EXPECT_FALSE(files::FileReader::Open(dir / "data.bin", 9, &why));
  EXPECT_EQ(why, files::ReadFailure::TooLarge);
}

}  // namespace
