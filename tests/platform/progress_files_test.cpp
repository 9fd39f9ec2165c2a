/*
 * Checks which folder progress is kept in and which copy of a progress file is read. Each test
 * points the executable's folder at a temporary directory, takes write permission from the data
 * folder where a case needs it, and steers the fallback through XDG_DATA_HOME and HOME. These
 * settings are process-wide, so they are in place before the calls being checked.
 */
#include "platform/progress_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fakes/log_capture.h"
#include "fakes/scoped_env.h"
#include "fakes/temp_dir.h"
#include "platform/files.h"

namespace {

TEST(ProgressFolder, BesideWritableDataElseInThePlayersFolder) {
  struct Case {
    const char* name;
    bool dataExists;
    // Applied only when dataExists is true; the 0 in "no data folder" is never used.
    mode_t dataMode;
    bool absoluteXdg;  // else a relative XDG_DATA_HOME, which does not count
    const char* expected;  // "data", "xdg" or "home"
    const char* said;      // what the line says of the data folder; null: no line
  };
  const Case cases[] = {
      {"writable data", true, 0755, true, "data", nullptr},
      {"data nobody may write", true, 0555, true, "xdg", " cannot be written; "},
      {"no data folder", false, 0, true, "xdg", " does not exist; "},
      {"relative XDG_DATA_HOME", true, 0555, false, "home", " cannot be written; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir exe, xdg, home;
    files::SetExeDir(exe.path());
    if (c.dataExists) {
      ASSERT_TRUE(files::CreateFolders(DataDir));
      ASSERT_EQ(::chmod(DataDir.c_str(), c.dataMode), 0);
    }
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.absoluteXdg ? xdg.path().c_str() : "relative/share");
    ScopedEnv homeEnv("HOME", home.path().c_str());
    const std::string want = std::string(c.expected) == "data" ? DataDir
                             : std::string(c.expected) == "xdg" ? xdg / "kirameth/"
                                                                : home / ".local/share/kirameth/";
    // Each case expects its own line, so what earlier cases logged must not suppress it. The
    // capture starts after the set-up and counts only what follows.
    logging::ResetOnce();
    LogCapture log;
    EXPECT_EQ(files::ProgressFolder(), want);
    // The test never creates the xdg or home folder itself, so ProgressFolder must have done so.
    EXPECT_TRUE(files::IsDirectory(want));
    if (c.said) {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0], "Kirameth: the data folder " + DataDir + c.said + "progress is kept in " + want);
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
    if (c.dataExists) ::chmod(DataDir.c_str(), 0755);
  }
}

TEST(ProgressFolder, ReadsThePlayersCopyFirstThenTheOneBesideTheData) {
  TempDir exe, xdg;
  files::SetExeDir(exe.path());
  exe.Write("dat/nov/reg.dat", "shipped");
  // Comes after the shipped file is written, since 0555 stops new entries but still allows
  // reading.
  ASSERT_EQ(::chmod(DataDir.c_str(), 0555), 0);
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.path().c_str());
  EXPECT_EQ(files::ProgressFileToRead("nov/reg.dat"), DataDir + "nov/reg.dat");
  xdg.Write("kirameth/nov/reg.dat", "played");
  // The same call now answers differently: the choice follows the files present at each call.
  EXPECT_EQ(files::ProgressFileToRead("nov/reg.dat"), xdg / "kirameth/nov/reg.dat");
  // Nothing anywhere: the player's folder, where it will be written.
  EXPECT_EQ(files::ProgressFileToRead("SvDat.dat"), xdg / "kirameth/SvDat.dat");
  ::chmod(DataDir.c_str(), 0755);
}

}  // namespace
