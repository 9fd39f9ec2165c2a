/*
 * Checks how a recorded fight travels from the live globals to disk and back. Selection holds the
 * header and ReplayInputP1 and ReplayInputP2 hold one byte per frame; finished rounds go to
 * temporary files, and saving a slot joins those with the round still in memory. Reading replaces
 * the same globals, but only after the whole file has been accepted. The tests cover the exact
 * bytes and names, the refusal of damaged files, saves that must happen completely or not at all,
 * and the fight clock that sizes the arrays and ends recording or playback.
 */
#include "battle/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

#include "battle/gauge_limits.h"
#include "fakes/scoped_env.h"
#include "fakes/temp_dir.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

// A valid header whose signed fields include negative values, so sign and byte order both show in
// the encoded bytes. Each player's values are character, variant, controller, start life, start
// charge and start power, in that order.
TMatchSetup SampleSetup() {
  TMatchSetup m;
  m.FormatTag = 35;
  m.Stage = 7;
  m.Reserved2 = 0x5A;
  m.Seed = -123456;
  m.Players[1] = {0, 1, 0, 6000, 750, 80000};
  m.Players[2] = {8, 0, 3, 20, -1, -80000};
  m.InputLength = 4;
  return m;
}

// A sound replay file of one round, made byte by byte.
std::vector<uint8_t> FileBytes(const TMatchSetup& m, const std::vector<uint8_t>& p1,
                               const std::vector<uint8_t>& p2) {
  // The length of the input blocks follows m.InputLength, not the vectors: a header with
  // kReplayInputCap and two empty vectors still gives a file that loads with full-length inputs.
  return EncodeReplayFile(m, p1, p2);
}

class ReplayFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // This comes first because DataDir and ReplayDir follow the exe folder; creating the folders
    // before it would not put them in the temporary one.
    files::SetExeDir(dir.path());
    files::CreateFolders(DataDir);
    files::CreateFolders(ReplayDir);
    ResetGameState();
    RoundNumber = 1;
    ReplayMatchSavable = true;
    logging::ResetOnce();
    logging::SetSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or
    // a later log line would write into a dead object.
    logging::SetSink(nullptr);
    ResetGameState();
  }

  // Puts the game in the state of a recorded round: this selection and inputs.
  void Record(const TMatchSetup& m, std::vector<uint8_t> p1, std::vector<uint8_t> p2) {
    ReplayRecording = 1;
    Selection = m;
    // The writer takes the stage from the battle, not from Selection. Setting both alike keeps the
    // written file equal to the bytes FileBytes makes from m.
    BattleInfo.StageKind = m.Stage;
    ReplayInputP1 = std::move(p1);
    ReplayInputP2 = std::move(p2);
  }

  // Every regular file of the replay folder with its bytes.
  std::map<std::string, std::vector<uint8_t>> SlotFolder() const {
    std::map<std::string, std::vector<uint8_t>> out;
    // Subfolders are skipped, so a folder placed in the way of a save does not appear here, while
    // any leftover staging or set-aside file does.
    for (const auto& e : std::filesystem::directory_iterator(ReplayDir))
      if (e.is_regular_file()) out[e.path().filename().string()] = *files::ReadFile(e.path().string(), kTestFileLimit);
    return out;
  }

  TempDir dir;
  std::vector<std::string> log;
};

TEST(ReplayLayout, HeaderIsByteExact) {
  ByteWriter w;
  EncodeMatchSetup(w, SampleSetup());
  // Numbers are stored low byte first: -123456 is 0xFFFE1DC0 and becomes C0 1D FE FF. The sizes
  // add up as 8 + 4 + 16 + 16 + 4 + 8 = 56 bytes, which puts the input length at offset 44.
  const std::vector<uint8_t> expected = {
      35, 7, 0x5A, 0, 0, 0, 0, 0,                   // tag, stage, reserved, unused
      0xC0, 0x1D, 0xFE, 0xFF,                       // seed −123456
      0, 0, 1, 0, 0, 0, 0x70, 0x17, 0xEE, 0x02, 0, 0, 0x80, 0x38, 0x01, 0x00,  // player 1
      8, 0, 0, 0, 3, 0, 0x14, 0x00, 0xFF, 0xFF, 0, 0, 0x80, 0xC7, 0xFE, 0xFF,  // player 2
      4, 0, 0, 0,                                   // input length
      0, 0, 0, 0, 0, 0, 0, 0};                      // unused
  ASSERT_EQ(expected.size(), kMatchSetupSize);
  EXPECT_EQ(w.data(), expected);

  ByteReader r(expected.data(), expected.size());
  TMatchSetup back = DecodeMatchSetup(r);
  EXPECT_TRUE(r.ok());
  // The decoder has to consume the unused tail as well, since the first input byte follows
  // directly at offset 56.
  EXPECT_EQ(r.pos(), kMatchSetupSize);
  ByteWriter again;
  EncodeMatchSetup(again, back);
  EXPECT_EQ(again.data(), expected);
  EXPECT_EQ(back.Players[2].StartPower, -80000);
  EXPECT_EQ(back.Players[1].Variant, 1);

  ByteWriter player;
  EncodePlayerSetup(player, SampleSetup().Players[2]);
  EXPECT_EQ(player.size(), kPlayerSetupSize);
}

TEST(ReplayLayout, SlotAndTemporaryNames) {
  files::SetExeDir("/game");
  struct Case { int slot, round; const char* name; };
  // The slot takes two digits, padded with a zero, and the round takes the last one: slot 7, round
  // 1 gives 071, and slot 12, round 3 gives 123.
  const Case cases[] = {{0, 1, "rep001.mrd"}, {7, 1, "rep071.mrd"}, {12, 3, "rep123.mrd"},
                        {39, 5, "rep395.mrd"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaySlotFileName(c.slot, c.round), c.name);
    EXPECT_EQ(ReplaySlotPath(c.slot, c.round), std::string("/game/replays/") + c.name);
  }
  // The rounds being recorded go beside the data when that folder can be written,
  // else into the player's own folder.
  TempDir dir, own;
  // Points the fallback folder into a temporary directory, so the test does not touch the real
  // data folder of whoever runs it.
  ScopedEnv xdg("XDG_DATA_HOME", own.path().c_str());
  files::SetExeDir(dir.path());
  files::CreateFolders(DataDir);
  EXPECT_EQ(TempReplayPath(1), DataDir + "tmprpl1");
  EXPECT_EQ(TempReplayPath(5), DataDir + "tmprpl5");
  // Taking away the write permission forces the fallback. The permission is given back at the end
  // so that the folder can be used and removed normally.
  ASSERT_EQ(::chmod(DataDir.c_str(), 0555), 0);
  EXPECT_EQ(TempReplayPath(2), own / "kirameth/tmprpl2");
  ::chmod(DataDir.c_str(), 0755);
}

// The character number picks the name. Controller 0 reads Man, and other values read Com followed
// by the number, so -1 gives Com-1.
TEST(ReplayLayout, Titles) {
  TMatchSetup m;
  m.Players[1] = {0, 0, 0};
  m.Players[2] = {8, 0, 3};
  EXPECT_EQ(ReplayTitle(m), "chain(Man) vs colne(Com3)");
  m.Players[1] = {9, 1, 0};
  m.Players[2] = {10, 1, 5};
  EXPECT_EQ(ReplayTitle(m), "ashu(Man) vs nicoro(Com5)");
  m.Players[1] = {12, 0, -1};
  EXPECT_EQ(ReplayTitle(m), "pelsona(Com-1) vs nicoro(Com5)");
}

TEST_F(ReplayFiles, WrittenFileIsHeaderThenBothInputs) {
  TMatchSetup m = SampleSetup();
  m.FormatTag = 0;  // the writer sets the tag and takes the stage from the battle
  Record(m, {1, 2, 3, 4}, {0x10, 0x20, 0x40, 0x80});
  // Set after Record, which had put 7 here, so a 3 in the file can only have come from the battle.
  BattleInfo.StageKind = 3;
  ASSERT_TRUE(WriteReplayFile(DataDir + "tmprpl1"));

  TMatchSetup expected = SampleSetup();
  expected.Stage = 3;
  std::vector<uint8_t> bytes = *files::ReadFile(DataDir + "tmprpl1", kTestFileLimit);
  ByteWriter header;
  EncodeMatchSetup(header, expected);
  std::vector<uint8_t> want = header.take();
  want.insert(want.end(), {1, 2, 3, 4, 0x10, 0x20, 0x40, 0x80});
  EXPECT_EQ(bytes, want);
  EXPECT_EQ(bytes.size(), 56u + 2 * 4);
  // The writer also stores the tag and stage back into Selection, so the header in memory agrees
  // with the one on disk.
  EXPECT_EQ(Selection.FormatTag, 35);
  EXPECT_EQ(Selection.Stage, 3);
}

TEST_F(ReplayFiles, LoadCommitsHeaderAndInputs) {
  TMatchSetup m = SampleSetup();
  dir.Write("replays/rep051.mrd", FileBytes(m, {9, 8, 7, 6}, {1, 1, 2, 2}));
  ASSERT_TRUE(LoadReplay(ReplaySlotPath(5, 1)));
  EXPECT_EQ(Selection.Seed, m.Seed);
  EXPECT_EQ(Selection.Players[2].Controller, 3);
  EXPECT_EQ(Selection.Players[1].StartHp, 6000);
  EXPECT_EQ(ReplayInputP1, (std::vector<uint8_t>{9, 8, 7, 6}));
  EXPECT_EQ(ReplayInputP2, (std::vector<uint8_t>{1, 1, 2, 2}));

  // An empty recording and the longest one are both sound.
  m.InputLength = 0;
  dir.Write("replays/rep061.mrd", FileBytes(m, {}, {}));
  EXPECT_TRUE(LoadReplay(ReplaySlotPath(6, 1)));
  EXPECT_TRUE(ReplayInputP1.empty());
  m.InputLength = kReplayInputCap;
  dir.Write("replays/rep071.mrd", FileBytes(m, {}, {}));
  EXPECT_TRUE(LoadReplay(ReplaySlotPath(7, 1)));
  EXPECT_EQ(ReplayInputP2.size(), static_cast<size_t>(kReplayInputCap));

  EXPECT_FALSE(LoadReplay(ReplaySlotPath(8, 1)));  // missing: not logged
  EXPECT_TRUE(log.empty());
}

TEST_F(ReplayFiles, DamagedFilesAreRefusedWithNothingChanged) {
  const std::vector<uint8_t> good = FileBytes(SampleSetup(), {1, 2, 3, 4}, {5, 6, 7, 8});
  auto with = [&](auto change) {
    TMatchSetup m = SampleSetup();
    change(m);
    return FileBytes(m, {1, 2, 3, 4}, {5, 6, 7, 8});
  };
  // Overwrites bytes of the good file at a fixed offset, leaving its size alone. Offset 0 is the
  // format tag and offset 44 the input length; 0x80000000 there is the lowest 32-bit integer, and
  // doubling it in 32 bits would wrap to 0.
  auto patched = [&](size_t at, std::vector<uint8_t> b) {
    std::vector<uint8_t> f = good;
    std::copy(b.begin(), b.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  // A case without why needs only a log line naming the file; the others must also give the stated
  // reason.
  struct Case { const char* what; std::vector<uint8_t> bytes; const char* why = nullptr; };
  const Case cases[] = {
      {"empty file", {}},
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 55)},
      {"header only, inputs missing", std::vector<uint8_t>(good.begin(), good.begin() + 56)},
      {"one input byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"one byte too many", [&] { auto f = good; f.push_back(0); return f; }()},
      {"larger than the longest recording",
       [&] {
         auto f = good;
         // The largest file allowed is the header plus two inputs of kReplayInputCap bytes, so
         // this is one byte above that limit.
         f.resize(kMatchSetupSize + 2 * static_cast<size_t>(kReplayInputCap) + 1);
         return f;
       }()},
      {"format tag", patched(0, {34})},
      {"negative input length", patched(44, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"input length past the cap", with([](TMatchSetup& m) { m.InputLength = kReplayInputCap + 1; })},
      {"input length that wraps the size", patched(44, {0x00, 0x00, 0x00, 0x80})},
      {"stage 10", with([](TMatchSetup& m) { m.Stage = 10; })},
      {"stage 255", with([](TMatchSetup& m) { m.Stage = 255; })},
      {"character 13", with([](TMatchSetup& m) { m.Players[1].CharId = 13; })},
      {"character -1", with([](TMatchSetup& m) { m.Players[2].CharId = -1; })},
      {"controller 6", with([](TMatchSetup& m) { m.Players[2].Controller = 6; })},
      {"controller -2", with([](TMatchSetup& m) { m.Players[1].Controller = -2; })},
      // Start values no fight can have: refused as the header lies.
      {"start life 0", with([](TMatchSetup& m) { m.Players[1].StartHp = 0; }), "start life out of range"},
      {"start life -1", with([](TMatchSetup& m) { m.Players[2].StartHp = -1; }), "start life out of range"},
      {"start power past the meter", with([](TMatchSetup& m) { m.Players[1].StartPower = 0x7FFFFFF0; }),
       "start power out of range"},
      {"start power 80001", with([](TMatchSetup& m) { m.Players[2].StartPower = 80001; }), "start power out of range"},
      {"start power -80001", with([](TMatchSetup& m) { m.Players[1].StartPower = -80001; }),
       "start power out of range"},
      {"start power INT_MIN", with([](TMatchSetup& m) { m.Players[2].StartPower = INT32_MIN; }),
       "start power out of range"},
  };

  // Seed 42 and the short input arrays below differ from the file's contents, so even a partial
  // commit would be noticed. Fighters and stage stay those of the sample: where a case does not
  // alter them, ReadReplayFile must refuse because of the damage and not because of a mismatch
  // with the current match.
  TMatchSetup before = SampleSetup();
  before.Seed = 42;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("replays/rep091.mrd", c.bytes);
    Selection = before;
    ReplayInputP1 = {7};
    ReplayInputP2 = {7, 7};
    log.clear();
    logging::ResetOnce();

    EXPECT_FALSE(LoadReplay(ReplaySlotPath(9, 1)));
    EXPECT_FALSE(ReadReplayFile(ReplaySlotPath(9, 1)));
    // Reading a title has its own header, ReplayTitleHeader. A refused file leaves that header
    // alone but does set the title text to the empty-slot label.
    ReplayTitleHeader = before;
    EXPECT_FALSE(ReadReplaySlotTitle(9));
    EXPECT_EQ(ReplaySlotTitle, "           -Empty-");

    // Comparing the encoded bytes checks all the stored header fields at once.
    ByteWriter a, b;
    EncodeMatchSetup(a, Selection);
    EncodeMatchSetup(b, before);
    EXPECT_EQ(a.data(), b.data());
    ByteWriter t;
    EncodeMatchSetup(t, ReplayTitleHeader);
    EXPECT_EQ(t.data(), b.data());
    EXPECT_EQ(ReplayInputP1, std::vector<uint8_t>{7});
    EXPECT_EQ(ReplayInputP2, (std::vector<uint8_t>{7, 7}));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("rep091.mrd"), std::string::npos);
    if (c.why) {
      EXPECT_NE(log[0].find(std::string("ignored: ") + c.why), std::string::npos) << log[0];
    }
  }
}

// Every start value a fight can begin with loads: a life of 1 to the widest a story
// gives, the meter at either end of its range, any charge (a class's own may pass
// the usual caps).
TEST_F(ReplayFiles, StartValuesOfAFightLoad) {
  const std::pair<const char*, void (*)(TPlayerSetup&)> cases[] = {
      {"life 1", [](TPlayerSetup& p) { p.StartHp = 1; }},
      {"widest life", [](TPlayerSetup& p) { p.StartHp = MaxStartLife; }},
      {"meter full", [](TPlayerSetup& p) { p.StartPower = 80000; }},
      {"meter at its floor", [](TPlayerSetup& p) { p.StartPower = -80000; }},
      {"charge 32767", [](TPlayerSetup& p) { p.StartCharge = 32767; }},
      {"charge -32768", [](TPlayerSetup& p) { p.StartCharge = -32768; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    // Each value is tried for both players in a fresh setup, so a range check applied to just one
    // of them would show. The meter limits are inclusive: 80000 loads here, while 80001 is refused
    // in the test above.
    for (int p = 1; p <= 2; ++p) {
      TMatchSetup m = SampleSetup();
      change(m.Players[p]);
      dir.Write("replays/rep091.mrd", FileBytes(m, {1, 2, 3, 4}, {5, 6, 7, 8}));
      ASSERT_TRUE(LoadReplay(ReplaySlotPath(9, 1)));
      EXPECT_EQ(Selection.Players[p].StartHp, m.Players[p].StartHp);
      EXPECT_EQ(Selection.Players[p].StartPower, m.Players[p].StartPower);
      EXPECT_EQ(Selection.Players[p].StartCharge, m.Players[p].StartCharge);
    }
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ReplayFiles, LaterRoundMustMatchTheFirstRoundsFightersAndStage) {
  const TMatchSetup first = SampleSetup();
  struct Case { const char* what; void (*change)(TMatchSetup&); bool loads; };
  const Case cases[] = {
      {"same fighters, new seed and start values",
       [](TMatchSetup& m) { m.Seed = 9; m.Players[1].StartHp = 5000; m.Players[2].Controller = 5; },
       true},
      {"other stage", [](TMatchSetup& m) { m.Stage = 2; }, false},
      {"other character", [](TMatchSetup& m) { m.Players[2].CharId = 1; }, false},
      {"other version", [](TMatchSetup& m) { m.Players[1].Variant = 0; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TMatchSetup next = first;
    c.change(next);
    dir.Write("replays/rep032.mrd", FileBytes(next, {1, 2, 3, 4}, {4, 3, 2, 1}));
    // A later round is compared with Selection, and a successful read replaces it, so the first
    // round's header is put back before each case. Seed, start values and controller may change
    // between rounds; stage, character and variant may not.
    Selection = first;
    ReplayInputP1 = {0};
    EXPECT_EQ(ReadReplayFile(ReplaySlotPath(3, 2)), c.loads);
    EXPECT_EQ(Selection.Seed, c.loads ? next.Seed : first.Seed);
    EXPECT_EQ(ReplayInputP1.size(), c.loads ? 4u : 1u);
  }
}

TEST_F(ReplayFiles, SlotTitle) {
  TMatchSetup m = SampleSetup();
  dir.Write("replays/rep121.mrd", FileBytes(m, {0, 0, 0, 0}, {0, 0, 0, 0}));
  EXPECT_TRUE(ReadReplaySlotTitle(12));
  EXPECT_EQ(ReplaySlotTitle, "chain(Man) vs colne(Com3)");
  EXPECT_EQ(ReplayTitleHeader.Seed, m.Seed);

  // Slot 13 has no file, while -1 and 40 lie outside the slots 0 to 39. All three must replace the
  // old text with the empty label.
  for (int slot : {13, -1, 40}) {
    ReplaySlotTitle = "x";
    EXPECT_FALSE(ReadReplaySlotTitle(slot));
    EXPECT_EQ(ReplaySlotTitle, "           -Empty-");
  }
}

TEST_F(ReplayFiles, SaveAfterOneRoundWritesRoundOneAndDropsAnOlderMatchsRounds) {
  TMatchSetup old = SampleSetup();
  // The old rounds have the same fighters and stage as the new match, so the check made on later
  // rounds would accept them. Only deleting them keeps playback from running on into the older
  // match.
  old.Seed = 1;
  // An older match of six rounds, two of its files named in another case.
  for (int k = 3; k <= 6; ++k)
    dir.Write("replays/" + ReplaySlotFileName(4, k), FileBytes(old, {0, 0, 0, 0}, {0, 0, 0, 0}));
  dir.Write("replays/REP041.MRD", FileBytes(old, {0, 0, 0, 0}, {0, 0, 0, 0}));
  dir.Write("replays/Rep042.mrd", FileBytes(old, {0, 0, 0, 0}, {0, 0, 0, 0}));
  dir.Write("replays/rep051.mrd", FileBytes(old, {0, 0, 0, 0}, {0, 0, 0, 0}));

  Record(SampleSetup(), {1, 2, 3, 4}, {5, 6, 7, 8});
  RoundNumber = 1;
  ASSERT_TRUE(SaveReplaySlot(4));

  auto folder = SlotFolder();
  std::vector<std::string> names;
  for (const auto& f : folder) names.push_back(f.first);
  // The map keeps names in byte order and case matters in it, so a leftover REP041.MRD or
  // Rep042.mrd would appear as an extra entry. Slot 5 must survive the clean-up of slot 4.
  EXPECT_EQ(names, (std::vector<std::string>{"rep041.mrd", "rep051.mrd"}));
  EXPECT_EQ(folder["rep041.mrd"], FileBytes(SampleSetup(), {1, 2, 3, 4}, {5, 6, 7, 8}));
  EXPECT_EQ(folder["rep051.mrd"], FileBytes(old, {0, 0, 0, 0}, {0, 0, 0, 0}));
}

TEST_F(ReplayFiles, SaveAfterRoundThreeTakesTheEarlierRoundsFromTheTemporaryFiles) {
  TMatchSetup m = SampleSetup();
  dir.Write("replays/rep224.mrd", FileBytes(m, {0, 0, 0, 0}, {0, 0, 0, 0}));
  // A recorded match: rounds 1 and 2 end in their temporary files.
  std::vector<std::vector<uint8_t>> rounds;
  for (int k = 1; k <= 3; ++k) {
    m.Seed = 100 + k;
    const uint8_t b = static_cast<uint8_t>(k);
    Record(m, {b, b, b, b}, {0, b, 0, b});
    RoundNumber = k;
    rounds.push_back(FileBytes(m, {b, b, b, b}, {0, b, 0, b}));
    // Rounds 1 and 2 go to temporary files before the next Record overwrites the globals. Round 3
    // stays in memory, and SaveReplaySlot takes it from there.
    if (k < 3) {
      ASSERT_TRUE(SaveTempReplayRound(k));
    }
  }
  ASSERT_TRUE(SaveReplaySlot(22));

  auto folder = SlotFolder();
  // Three files also means that the older rep224.mrd is gone and that no staging files are left.
  ASSERT_EQ(folder.size(), 3u);
  EXPECT_EQ(folder["rep221.mrd"], rounds[0]);
  EXPECT_EQ(folder["rep222.mrd"], rounds[1]);
  EXPECT_EQ(folder["rep223.mrd"], rounds[2]);

  // Played back, the slot gives the rounds in order.
  ASSERT_TRUE(LoadReplay(ReplaySlotPath(22, 1)));
  EXPECT_EQ(Selection.Seed, 101);
  // The answer depends on Selection: the round's file must exist and also match the fighters and
  // stage of the round now loaded, as the last check with character 5 shows.
  EXPECT_TRUE(ReplaySlotHasRound(22, 2));
  ASSERT_TRUE(ReadReplayFile(ReplaySlotPath(22, 2)));
  ASSERT_TRUE(ReadReplayFile(ReplaySlotPath(22, 3)));
  EXPECT_EQ(Selection.Seed, 103);
  EXPECT_FALSE(ReplaySlotHasRound(22, 4));
  EXPECT_FALSE(ReadReplayFile(ReplaySlotPath(22, 4)));
  // A next round of other fighters ends the playback like a missing one.
  m.Players[1].CharId = 5;
  dir.Write("replays/rep224.mrd", FileBytes(m, {0, 0, 0, 0}, {0, 0, 0, 0}));
  EXPECT_FALSE(ReplaySlotHasRound(22, 4));
}

TEST_F(ReplayFiles, FailedSaveLeavesTheSlotAsItWas) {
  TMatchSetup old = SampleSetup();
  old.Seed = 1;
  // Rebuilds everything a case may have spoilt: the slot with four old rounds, and the temporary
  // files of new rounds 1 and 2. Emptying the folder also removes blocking folders, and Record
  // switches recording on again after the case that turned it off.
  auto prepare = [&] {
    std::filesystem::remove_all(ReplayDir);
    files::CreateFolders(ReplayDir);
    for (int k = 1; k <= 4; ++k)
      dir.Write("replays/" + ReplaySlotFileName(7, k), FileBytes(old, {1, 1, 1, 1}, {2, 2, 2, 2}));
    TMatchSetup m = SampleSetup();
    for (int k = 1; k <= 2; ++k) {
      m.Seed = 50 + k;
      Record(m, {3, 3, 3, 3}, {4, 4, 4, 4});
      RoundNumber = k;
      ASSERT_TRUE(SaveTempReplayRound(k));
    }
    ReplayMatchSavable = true;
  };
  // A file cannot be renamed onto a folder or written under its name, and the file x inside keeps
  // the folder from being deleted as an empty one.
  auto blockWith = [&](const std::string& name) {  // a folder in the way of a rename
    files::CreateFolders(ReplayDir + name);
    dir.Write("replays/" + name + "/x", "x");
  };

  struct Case { const char* what; std::function<void()> spoil; const char* reason; };
  const Case cases[] = {
      {"not savable", [] { ReplayMatchSavable = false; }, "incomplete"},
      {"not recorded", [] { ReplayRecording = 0; }, "not recorded"},
      {"no such slot", [] { ReplaySlot = -1; }, "no such slot"},
      {"temporary round missing", [&] { files::Delete(TempReplayPath(1)); }, "round 1"},
      {"temporary round damaged", [&] { dir.Write("dat/tmprpl2", "junk"); }, "round 2"},
      {"temporary round of other fighters",
       [&] {
         TMatchSetup other = SampleSetup();
         other.Players[2].CharId = 4;
         dir.Write("dat/tmprpl1", FileBytes(other, {0, 0, 0, 0}, {0, 0, 0, 0}));
       },
       "round 1"},
      // Rounds 1 and 2 are staged before the third fails.
      {"staging name taken", [&] { blockWith("rep073.mrd.new"); }, "can not write"},
      // Round 4 and rounds 1 and 2 are moved aside before round 3 fails.
      {"an old round can not be moved aside", [&] { blockWith("rep073.mrd.old"); }, "aside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    // With round 3 current, the save needs temporary rounds 1 and 2 plus the round in memory, and
    // the old round 4 has to go. Each of these steps can therefore fail on its own.
    RoundNumber = 3;
    ReplaySlot = 7;
    c.spoil();
    // Taken after the spoiling, so the comparison shows only what the save itself did. Equal maps
    // mean that old rounds moved aside came back and staged ones were removed.
    const auto before = SlotFolder();
    log.clear();
    EXPECT_FALSE(SaveReplaySlot(ReplaySlot));
    EXPECT_EQ(SlotFolder(), before);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("not saved"), std::string::npos);
    EXPECT_NE(log.back().find(c.reason), std::string::npos) << log.back();
  }
}

TEST_F(ReplayFiles, FailedTemporaryRoundMakesTheMatchUnsavableUntilTheNextMatch) {
  ResetReplayRecording(true);
  Record(SampleSetup(), {1, 2, 3, 4}, {5, 6, 7, 8});
  files::CreateFolders(DataDir + "tmprpl1");  // a folder where the round's file should be
  EXPECT_FALSE(SaveTempReplayRound(1));
  EXPECT_FALSE(ReplayMatchSavable);
  RoundNumber = 1;
  // Round 1 is still in memory and needs no temporary file, yet the save is refused because the
  // earlier failure marked the whole match.
  EXPECT_FALSE(SaveReplaySlot(0));
  EXPECT_FALSE(files::Exists(ReplaySlotPath(0, 1)));

  // Starting a new match clears the mark. The folder still blocks the temporary name, but a save
  // in round 1 does not use it.
  ResetReplayRecording(true);
  EXPECT_TRUE(ReplayMatchSavable);
  EXPECT_TRUE(SaveReplaySlot(0));
}

TEST_F(ReplayFiles, SaveCreatesAMissingReplayFolder) {
  std::filesystem::remove_all(ReplayDir);
  Record(SampleSetup(), {1, 2, 3, 4}, {5, 6, 7, 8});
  ASSERT_TRUE(SaveReplaySlot(39));
  EXPECT_TRUE(files::Exists(ReplaySlotPath(39, 1)));
}

class ReplayRecordingProtocol : public ReplayFiles {};

TEST_F(ReplayRecordingProtocol, RoundResetZeroFillsWhileRecording) {
  ReplayInputP1.assign(10, 0xFF);
  ReplayInputP2.assign(10, 0xFF);
  Selection.InputLength = 10;
  ResetReplayRecording(false);  // not recording: untouched
  EXPECT_EQ(ReplayInputP1.size(), 10u);

  // While recording, a round reset replaces both arrays with zeros at the starting length, so no
  // input of the previous round is left behind.
  ReplayRecording = 1;
  ResetReplayRecording(false);
  EXPECT_EQ(Selection.InputLength, kReplayInputStart);
  EXPECT_EQ(ReplayInputP1, std::vector<uint8_t>(kReplayInputStart, 0));
  EXPECT_EQ(ReplayInputP2, std::vector<uint8_t>(kReplayInputStart, 0));
}

TEST_F(ReplayRecordingProtocol, ArraysGrowAheadOfTheClockKeepingTheirContents) {
  ReplayRecording = 1;
  ResetReplayRecording(true);
  FightClockOn = 1;
  // Input is stored at the index FightFrame, here 2989. After each step the clock wants 10 frames
  // of room; 2991 + 10 = 3001 exceeds 3000, so the arrays grow by 600 with zeros at the end and
  // their contents kept.
  FightFrame = 2989;
  StoreReplayInput(1, 0x11);
  StoreReplayInput(2, 0x22);
  AdvanceFightClock();  // 2990 + 10 = 3000: still room
  EXPECT_EQ(Selection.InputLength, 3000);
  AdvanceFightClock();  // 2991 + 10 > 3000
  EXPECT_EQ(FightFrame, 2991);
  EXPECT_EQ(Selection.InputLength, 3600);
  ASSERT_EQ(ReplayInputP1.size(), 3600u);
  EXPECT_EQ(ReplayInputP1[2989], 0x11);
  EXPECT_EQ(ReplayInputP2[2989], 0x22);
  EXPECT_EQ(ReplayInputP1[3599], 0);

  ASSERT_TRUE(WriteReplayFile(DataDir + "tmprpl1"));
  // The file holds the arrays at their full length, not just the frames fought: 56 + 2 * 3600 =
  // 7256 bytes.
  EXPECT_EQ(files::ReadFile(DataDir + "tmprpl1", kTestFileLimit)->size(), 56u + 2 * 3600);

  // The clock stops when off.
  FightClockOn = 0;
  AdvanceFightClock();
  EXPECT_EQ(FightFrame, 2991);
}

TEST_F(ReplayRecordingProtocol, RecordingStopsAtTheFightFrameCap) {
  ReplayRecording = 1;
  ResetReplayRecording(true);
  FightClockOn = 1;
  // The arrays just before their last growth.
  Selection.InputLength = kReplayInputCap - kReplayInputGrowth;
  // The arrays are resized by hand because their sizes have to agree with InputLength.
  ReplayInputP1.resize(static_cast<size_t>(Selection.InputLength));
  ReplayInputP2.resize(static_cast<size_t>(Selection.InputLength));
  FightFrame = kFightFrameCap - 10;
  AdvanceFightClock();
  EXPECT_EQ(Selection.InputLength, kReplayInputCap);

  // The cap frame itself is still stored. The clock then takes one more step, to the cap plus 1,
  // where storing is refused and marks the match unsavable. The arrays reach beyond that index, so
  // the refusal comes from the cap and not from lack of room.
  FightFrame = kFightFrameCap;
  StoreReplayInput(1, 0x10);
  EXPECT_TRUE(ReplayMatchSavable);
  AdvanceFightClock();
  EXPECT_EQ(FightFrame, kFightFrameCap + 1);
  StoreReplayInput(1, 0x20);  // past the cap: not stored, the match is spoilt
  EXPECT_FALSE(ReplayMatchSavable);
  EXPECT_EQ(ReplayInputP1[kFightFrameCap], 0x10);
  EXPECT_EQ(ReplayInputP1[kFightFrameCap + 1], 0);
  AdvanceFightClock();
  EXPECT_EQ(FightFrame, kFightFrameCap + 1);  // the clock no longer counts
  EXPECT_EQ(Selection.InputLength, kReplayInputCap);
  EXPECT_FALSE(SaveReplaySlot(1));
  EXPECT_FALSE(files::Exists(ReplaySlotPath(1, 1)));
}

TEST_F(ReplayRecordingProtocol, PlaybackClockStopsWhenTheInputsRunOut) {
  // Playback uses the same margin of 10 frames, but here the clock switches off instead of the
  // arrays growing. With 12 inputs it stops at frame 3, since 3 + 10 = 13 is more than 12.
  ReplayPlayback = 1;
  Selection.InputLength = 12;
  ReplayInputP1.assign(12, 0x21);
  ReplayInputP2.assign(12, 0x42);
  FightClockOn = 1;
  FightFrame = 0;
  EXPECT_EQ(ReplayInputAt(1, 0), 0x21);
  AdvanceFightClock();  // 1 + 10 ≤ 12
  AdvanceFightClock();  // 2 + 10 ≤ 12
  EXPECT_TRUE(FightClockOn);
  AdvanceFightClock();  // 3 + 10 > 12
  EXPECT_FALSE(FightClockOn);
  // Index 11 is the last stored frame. Reading at 12 or at -1 gives 0, which means no input,
  // instead of reaching outside the array.
  EXPECT_EQ(ReplayInputAt(2, 11), 0x42);
  EXPECT_EQ(ReplayInputAt(2, 12), 0);
  EXPECT_EQ(ReplayInputAt(1, -1), 0);
}

}  // namespace
