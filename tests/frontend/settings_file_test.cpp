/*
 * Checks how settings and key bindings travel between the globals Settings and KeyBindings and the
 * text file keys.sav. A fixture gives each test a temporary folder as the program's own, resets
 * the globals and collects the log lines, so tests can compare file text, globals and warning
 * counts. Writing is held against one full default text; reading goes through a table of file
 * texts, each with a function that checks the globals afterwards. Where the file can't be read or
 * written, the defaults or the old text must stand.
 */
#include "frontend/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/bounded_run.h"
#include "fakes/temp_dir.h"
#include "platform/files.h"
#include "platform/log.h"
#include "state/settings.h"

namespace {

// Twelve lines for each player, an empty line and fourteen settings make 39. The text is compared
// exactly, so the order, the CR LF ends and the case of the names count.
constexpr const char* kDefaultFile =
    "1u=200\r\n1d=208\r\n1l=203\r\n1r=205\r\n1b1=44\r\n1b2=45\r\n1b3=46\r\n1b4=47\r\n"
    "1p1=0\r\n1p2=1\r\n1p3=2\r\n1p4=3\r\n"
    "2u=23\r\n2d=37\r\n2l=36\r\n2r=38\r\n2b1=30\r\n2b2=31\r\n2b3=32\r\n2b4=33\r\n"
    "2p1=0\r\n2p2=1\r\n2p3=2\r\n2p4=3\r\n"
    "\r\n"
    "CP=3\r\nlogo=ON\r\nFPS30=OFF\r\nWmode=0\r\nBGtype=3\r\nRounds=2\r\nBGM=0\r\nMvol=0\r\n"
    "noRecord=0\r\nnoVoice=0\r\nisVWait=OFF\r\nisF640=OFF\r\nInitPad=OFF\r\noutBMPS=OFF\r\n";

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saving and reading find keys.sav through this folder, so it is set before a test touches the
    // file.
    files::SetExeDir(dir_.path());
    SetDefaultSettings();
    logging::SetSink([this](const std::string& line) { warnings_.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
  void TearDown() override { logging::SetSink({}); }

  std::string FileText() const {
    auto bytes = files::ReadFile(dir_ / "keys.sav", kTestFileLimit);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
  }

  TempDir dir_;
  std::vector<std::string> warnings_;
};

TEST_F(SettingsFileTest, WriterStoresTheDefaultsAsThirtyNineCrLfLines) {
  EXPECT_EQ(BuildSettingsLines().size(), 39u);
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(FileText(), kDefaultFile);
}

TEST_F(SettingsFileTest, OnOffLinesFollowTheirFlags) {
  std::vector<std::string> list;
  AddOnOffLine(list, 0, "isVWait");
  AddOnOffLine(list, 1, "isF640");
  AddOnOffLine(list, 7, "InitPad");
  EXPECT_EQ(list, (std::vector<std::string>{"isVWait=OFF", "isF640=ON", "InitPad=ON"}));

  Settings.HideLogo = 1;
  Settings.Fps30 = 1;
  Settings.WindowVsync = 1;
  Settings.AllowBmpOutput = 1;
  std::vector<std::string> lines = BuildSettingsLines();
  // Lines count from 0: the two players take 0 to 23, the empty line is 24, CP is 25 and logo 26.
  // HideLogo is written inverted, so 1 gives logo=OFF.
  EXPECT_EQ(lines[26], "logo=OFF");
  EXPECT_EQ(lines[27], "FPS30=ON");
  EXPECT_EQ(lines[35], "isVWait=ON");
  EXPECT_EQ(lines[38], "outBMPS=ON");
}

TEST_F(SettingsFileTest, NoFileChangesNothing) {
  TKeysFileControls controls = ReadKeysFile();
  EXPECT_FALSE(controls.Found);
  // With no file the defaults set beforehand stay: 2 wins, InitPad 0 and WindowMode 0. A file that
  // merely lacks these lines gives 1 for all three.
  EXPECT_EQ(Settings.WinsPerMatch, 2);
  EXPECT_EQ(Settings.InitPad, 0);
  EXPECT_EQ(Settings.WindowMode, 0);
  EXPECT_EQ(KeyBindings[2].Keys[0], 0x17);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsFileTest, ReadingBackWhatWasWrittenRoundTrips) {
  KeyBindings[1].Keys[4] = 0x1E;
  KeyBindings[2].Keys[7] = 300;  // outside the key range: unbound, but kept
  KeyBindings[2].PadButtons[3] = 8;
  Settings.CpuLevel = 9;
  Settings.MusicVolume = 60;
  Settings.WindowMode = 2;
  Settings.InitPad = 1;
  ASSERT_TRUE(SaveSettings());
  std::string first = FileText();

  // Resetting drops the values from memory, so what is checked next came from the file.
  SetDefaultSettings();
  ReadKeysFile();
  EXPECT_EQ(KeyBindings[1].Keys[4], 0x1E);
  EXPECT_EQ(KeyBindings[2].Keys[7], 300);
  EXPECT_EQ(KeyBindings[2].PadButtons[3], 8);
  EXPECT_EQ(Settings.CpuLevel, 9);
  ASSERT_TRUE(SaveSettings());
  EXPECT_EQ(FileText(), first);
  EXPECT_TRUE(warnings_.empty());
}

struct ReadCase {
  // Also becomes part of the test's name, so it must be unique and made of characters GoogleTest
  // accepts there, which rules out blanks.
  const char* name;
  const char* file;
  // A plain function pointer, so the lambdas in the table can capture nothing and look at the
  // globals alone.
  void (*check)();
  size_t warnings;
};

// Appends the file's lines to a complete set of bindings, so each case shows only
// what it is about.
std::string WithBindings(const char* rest) {
  // No pad lines are included: their absence costs no warning, whereas each missing key line does.
  return std::string(
             "1u=200\r\n1d=208\r\n1l=203\r\n1r=205\r\n1b1=44\r\n1b2=45\r\n1b3=46\r\n1b4=47\r\n"
             "2u=23\r\n2d=37\r\n2l=36\r\n2r=38\r\n2b1=30\r\n2b2=31\r\n2b3=32\r\n2b4=33\r\n") +
         rest;
}

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SettingsReadTable : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsReadTable, ReadsTheFile) {
  const ReadCase& c = GetParam();
  // A text starting with 1u= stands as the whole file; the other cases get the full key lines in
  // front.
  std::string text = std::string(c.file).rfind("1u=", 0) == 0 ? std::string(c.file) : WithBindings(c.file);
  dir_.Write("keys.sav", text);
  TKeysFileControls controls = ReadKeysFile();
  EXPECT_TRUE(controls.Found);
  c.check();
  EXPECT_EQ(warnings_.size(), c.warnings);
}

const ReadCase kReadCases[] = {
    {"MissingLinesGiveTheReadersDefaults", "",
     [] {
       EXPECT_EQ(Settings.WinsPerMatch, 1);  // without a file it stays 2
       EXPECT_EQ(Settings.WindowMode, 1);
       EXPECT_EQ(Settings.CpuLevel, 3);
       EXPECT_EQ(Settings.DetailLevel, 3);
       EXPECT_EQ(Settings.MusicVolume, 60);
       EXPECT_EQ(Settings.InitPad, 1);  // a missing line means on
       EXPECT_EQ(Settings.HideLogo, 0);
       EXPECT_EQ(Settings.WindowVsync, 0);
       EXPECT_EQ(KeyBindings[1].PadButtons[2], 2);
     },
     0},
    {"OnlyUpperCaseOnCounts", "isVWait=on\r\nisF640=ON\r\nInitPad=off\r\nlogo=off\r\nFPS30=On\r\n",
     [] {
       // Each flag answers to one exact word. WindowVsync and Fullscreen640 turn on only with ON,
       // so "on" leaves 0; InitPad and the logo stay on unless the word is exactly OFF.
       EXPECT_EQ(Settings.WindowVsync, 0);
       EXPECT_EQ(Settings.Fullscreen640, 1);
       EXPECT_EQ(Settings.InitPad, 1);   // only "OFF" turns it off
       EXPECT_EQ(Settings.HideLogo, 0);  // only "OFF" hides the picture
     },
     0},
    {"OffValuesTurnOff", "InitPad=OFF\nlogo=OFF\nFPS30=ON\noutBMPS=ON\n",
     [] {
       // These lines end in LF alone and are read like CR LF ones.
       EXPECT_EQ(Settings.InitPad, 0);
       EXPECT_EQ(Settings.HideLogo, 1);
     },
     0},
    {"ValuesStandAsTheyAre", "CP=9\r\nRounds=0\r\nBGtype=7\r\nWmode=-1\r\nMvol=255\r\nBGM=$2\r\n",
     [] {
       // Numbers outside the options' ranges are stored unchanged and limited only when asked for:
       // CpuLevel stays 9 while CpuLevelInRange gives 5. $2 is read as a number too, giving 2.
       EXPECT_EQ(Settings.CpuLevel, 9);
       EXPECT_EQ(Settings.WinsPerMatch, 0);
       EXPECT_EQ(Settings.DetailLevel, 7);
       EXPECT_EQ(Settings.WindowMode, -1);
       EXPECT_EQ(Settings.MusicVolume, 255);
       EXPECT_EQ(Settings.BgmMode, 2);
       // The game plays them held to their options' ranges.
       EXPECT_EQ(CpuLevelInRange(), 5);
       EXPECT_EQ(WinsPerMatchInRange(), 1);
       EXPECT_EQ(DetailLevelInRange(), 3);
       EXPECT_EQ(BgmModeInRange(), 2);
     },
     0},
    {"ValuesBelowTheirRangesArePlayedAtTheirLeast", "CP=-4\r\nRounds=200\r\nBGtype=0\r\nBGM=9\r\n",
     [] {
       EXPECT_EQ(Settings.CpuLevel, -4);
       EXPECT_EQ(Settings.WinsPerMatch, 200);
       // The nearest end of the range is used: -4 gives 1, while 200 wins give 3.
       EXPECT_EQ(CpuLevelInRange(), 1);
       EXPECT_EQ(WinsPerMatchInRange(), 3);
       EXPECT_EQ(DetailLevelInRange(), 1);
       EXPECT_EQ(BgmModeInRange(), 2);
     },
     0},
    {"NamesIgnoreCaseAndTheFirstLineWins", "cp=4\r\nCP=5\r\nrounds=3\r\n",
     [] {
       EXPECT_EQ(Settings.CpuLevel, 4);
       EXPECT_EQ(Settings.WinsPerMatch, 3);
     },
     0},
    {"TruncatedAndDamagedNumbersGiveTheirDefaults",
     "CP=\r\nRounds=2x\r\nBGtype=300\r\nMvol=-1\r\nWmode= 2\r\nnoVoice=1 \r\nBGM",
     [] {
       // A refused value gets the reader's default, so 2x gives 1 for Rounds although
       // SetDefaultSettings has 2. A blank before the number is accepted, as in Wmode, but one
       // after it is not, as in noVoice.
       EXPECT_EQ(Settings.CpuLevel, 3);
       EXPECT_EQ(Settings.WinsPerMatch, 1);
       EXPECT_EQ(Settings.DetailLevel, 3);
       EXPECT_EQ(Settings.MusicVolume, 60);
       EXPECT_EQ(Settings.WindowMode, 2);
       EXPECT_EQ(Settings.NoVoice, 0);
       EXPECT_EQ(Settings.BgmMode, 0);
     },
     4},
    {"MalformedKeysKeepTheirDefaultsAndReadingGoesOn",
     "1u=200\r\n1d=abc\r\n1l=\r\n1b1=30\r\n1b2=45\r\n1b3=46\r\n1b4=47\r\n1r=205\r\n"
     "2u=23\r\n2d=37\r\n2l=36\r\n2r=38\r\n2b1=30\r\n2b2=31\r\n2b3=32\r\n2b4=99999999999\r\n"
     "1p1=x\r\nCP=5\r\n",
     [] {
       EXPECT_EQ(KeyBindings[1].Keys[1], 0xD0);
       EXPECT_EQ(KeyBindings[1].Keys[2], 0xCB);
       EXPECT_EQ(KeyBindings[1].Keys[4], 30);
       EXPECT_EQ(KeyBindings[2].Keys[7], 0x21);
       EXPECT_EQ(KeyBindings[1].PadButtons[0], 0);
       EXPECT_EQ(Settings.CpuLevel, 5);  // the lines after the damage are read
     },
     4},
    {"MissingKeyLinesKeepThePlayersDefaults", "1u=200\r\nCP=2\r\n",
     [] {
       // Of the sixteen key lines only 1u is there, hence the fifteen warnings expected.
       EXPECT_EQ(KeyBindings[1].Keys[7], 0x2F);
       EXPECT_EQ(KeyBindings[2].Keys[0], 0x17);
       EXPECT_EQ(Settings.CpuLevel, 2);
     },
     15},
};

INSTANTIATE_TEST_SUITE_P(Files, SettingsReadTable, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, TheLauncherBoxesComeFromTheFile) {
  dir_.Write("keys.sav", WithBindings("FPS30=ON\r\noutBMPS=on\r\n"));
  TKeysFileControls controls = ReadKeysFile();
  EXPECT_TRUE(controls.Fps30On);
  EXPECT_FALSE(controls.BmpOutputOn);
  EXPECT_EQ(Settings.Fps30, 0);  // reaches the record only through the launcher
}

TEST_F(SettingsFileTest, NetworkNameIsKeptBySaving) {
  EXPECT_FALSE(SaveNetName("nobody"));  // no file yet: nothing is written
  EXPECT_EQ(FileText(), "<none>");

  ASSERT_TRUE(SaveSettings());
  // The CR and the LF each become a blank, so the name stays on one line and can't bring in a CP
  // line of its own.
  ASSERT_TRUE(SaveNetName("きらめ\r\nCP=1"));
  EXPECT_EQ(ReadNetName(), "きらめ  CP=1");
  ASSERT_TRUE(SaveNetName("player2"));
  // Saving the settings rewrites the file but carries the name over, as its last line.
  ASSERT_TRUE(SaveSettings());
  std::string text = FileText();
  EXPECT_EQ(text, std::string(kDefaultFile) + "Nname=player2\r\n");
  EXPECT_EQ(ReadNetName(), "player2");
}

// Values out of their ranges are the user's: saving writes them back as they were.
TEST_F(SettingsFileTest, OutOfRangeValuesAreWrittenBackAsTheyWere) {
  dir_.Write("keys.sav", WithBindings("Rounds=200\r\nCP=9\r\nBGtype=7\r\n"));
  ReadKeysFile();
  ASSERT_TRUE(SaveSettings());
  std::string text = FileText();
  // The line ends on both sides make the match a whole line, so Rounds=2000 would not pass for
  // Rounds=200.
  for (const char* line : {"\r\nRounds=200\r\n", "\r\nCP=9\r\n", "\r\nBGtype=7\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// A settings file that is a pipe, a folder or far too large is not read (nothing
// waits for a writer, nothing is allocated for it): the defaults stand.
TEST_F(SettingsFileTest, HostileFilesAreNotReadAndTheDefaultsStand) {
  // Valid lines whose values differ from the defaults (3 and 1 against 2 and 3), so reading even
  // the start of a huge file would show.
  const std::string head = WithBindings("Rounds=3\r\nCP=1\r\n");
  const std::vector<uint8_t> headBytes(head.begin(), head.end());
  struct Maker { const char* what; std::function<void()> make; };
  const Maker makers[] = {
      {"a pipe", [&] { dir_.MakeFifo("keys.sav"); }},
      {"a folder", [&] { ASSERT_TRUE(files::CreateFolder(dir_ / "keys.sav")); }},
      {"1 GiB", [&] { dir_.WriteSparse("keys.sav", headBytes, uint64_t{1} << 30); }},
      {"64 GiB", [&] { dir_.WriteSparse("keys.sav", headBytes, uint64_t{64} << 30); }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.what);
    std::filesystem::remove_all(dir_ / "keys.sav");
    m.make();
    SetDefaultSettings();
    // The calls get a bound of 16 MiB and 30 seconds, so waiting on the pipe or loading a whole
    // huge file fails the test.
    EXPECT_TRUE(RunBounded(
        [] {
          TKeysFileControls controls = ReadKeysFile();
          bool unread = !controls.Found && !ReadNetName() && !SaveNetName("me");
          return unread && Settings.WinsPerMatch == 2 && Settings.CpuLevel == 3;
        },
        size_t{16} << 20, std::chrono::seconds(30)));
  }
}

// A keys.sav the player made read-only is not replaced, whoever runs the game (the
// super-user may write any file: its mode tells): saving says so in the box, the
// handle is not written either, and the file stays as it was. A write bit for anyone
// lets it be written.
TEST_F(SettingsFileTest, AReadOnlyFileStaysAsItIs) {
  constexpr const char* kOld = "CP=4\r\nNname=me\r\n";
  struct Case {
    mode_t mode;
    bool saved;
  } cases[] = {{0444, false}, {0400, false}, {0644, true}, {0620, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    dir_.Write("keys.sav", std::string_view(kOld));
    // The mode is set after the text is written, and goes back to 0644 at the end of the round so
    // that the next one can write the file again.
    ASSERT_EQ(::chmod((dir_ / "keys.sav").c_str(), c.mode), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SaveSettings(), c.saved);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.find("\"keys.sav\"を保存できませんでした。\r\nCD上から実行していないか、またはファイルが読み取り専用に"
                        "なっていないか確認してください。") != std::string::npos,
              !c.saved)
        << told;
    EXPECT_EQ(SaveNetName("you"), c.saved);
    struct stat st {};
    ASSERT_EQ(::stat((dir_ / "keys.sav").c_str(), &st), 0);
    if (c.saved) {
      EXPECT_EQ(ReadNetName(), "you");
    } else {
      EXPECT_EQ(FileText(), kOld);
      EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
    ::chmod((dir_ / "keys.sav").c_str(), 0644);
  }
}

TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFile) {
  dir_.Write("keys.sav", std::string_view("CP=4\r\n"));
  // This folder does not exist, so the write fails. The old file lies in dir_, which is set back
  // before its text is read.
  files::SetExeDir(dir_ / "missing/folder");
  EXPECT_FALSE(SaveSettings());
  files::SetExeDir(dir_.path());
  EXPECT_EQ(FileText(), "CP=4\r\n");
}

}  // namespace
