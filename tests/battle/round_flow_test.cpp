/*
 * Runs the round flow step by step through intro, fight, round end and match end, and checks its
 * timing, announcer calls, win records and replay files. The fixture drives a TRoundFlow against a
 * host that counts resets, result frames and continue frames. The phase, knock-out state and
 * player records are globals shared by the flow, the host and the tests, so a test sets them
 * before stepping. The hit resolution is not run: a test declares the knock-out and the settling
 * itself, and the flow then decides the round.
 */
#include "battle/round_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/effects.h"
#include "battle/fighter_base.h"
#include "battle/replay_file.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

// Waves that know their archive entry.
class NamedWave final : public IWave {
 public:
  explicit NamedWave(std::string name) : Name(std::move(name)) {}
  int32_t Frequency() const override { return 22050; }
  int64_t LengthSamples() const override { return 2205; }
  std::string Name;
};

class AnnouncerSound final : public IBattleSound {
 public:
  std::unique_ptr<IWave> LoadWave(const std::string&) override { return nullptr; }
  std::unique_ptr<IWave> LoadWaveFromArchive(const std::string&, const std::string& entry) override {
    // Keeps the entries in the order they are loaded; the wave carries the same name, so loads and
    // plays can be compared with the same strings.
    Loaded.push_back(entry);
    return std::make_unique<NamedWave>(entry);
  }
  void PlayOnChannel(int32_t, IWave&, int32_t) override {}
  std::vector<std::string> Loaded;
};

class CallSounds final : public ISystemSounds {
 public:
  const IWave* SystemWave(int32_t) override { return nullptr; }
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float) override {
    EXPECT_EQ(cooldown, 3);
    // The cast relies on the announcer being the source of the waves that are played. A null wave
    // is logged as an empty name, so it still shows up in a comparison.
    Played.push_back(wave != nullptr ? static_cast<const NamedWave*>(wave)->Name : "");
  }
  std::vector<std::string> Played;
};

// The support object's round reset, as far as the round flow sees it.
class TestHost final : public IRoundFlowHost {
 public:
  void ResetRound(bool newMatch) override {
    ++Resets;
    KoState = koNone;
    FightFrame = 0;
    FightClockOn = 0;
    BattleInfo.FlashTimer = 0;
    // Between rounds the phase and round number are left alone, because the flow moves them on
    // itself; only a new match goes back to the intro of round 1.
    if (newMatch) {
      BattlePhase = bpIntro;
      RoundNumber = 1;
    }
    // The 500 passed here is the charge that IntroTimeline later finds stored as StartCharge.
    for (int p = 1; p <= 2; ++p) ResetPlayerRecord(p, newMatch, 500, CameraX, CameraY);
  }
  void MatchResult() override { ++Results; }
  void ContinueScreen() override { ++Continues; }
  int Resets = 0, Results = 0, Continues = 0;
};

class RoundFlowTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    files::SetExeDir(dir.path());
    files::CreateFolders(DataDir);
    files::CreateFolders(ReplayDir);
    BattleSound = &announcer;
    SystemSounds = &calls;
    VoicesOn = 1;
    Selection.Players[1].CharId = 2;  // light announcer weights: voice set 1
    Selection.Players[2].CharId = 3;
    RoundsToWinMatch = 2;
    Scene = scBattleToMenu;
    f1 = std::make_unique<Tcch>(1, 0);
    f2 = std::make_unique<Tcch>(2, 0);
    // This call already counts as the first reset, so a test that waits for Resets == 2 is waiting
    // for the first one made by the flow.
    host.ResetRound(true);
    PlayerControl[1].ControllerType = 3;
    // Built last, because the constructor picks the voice set from the character ids and loads the
    // first waves. A test that changes the ids has to build a new flow.
    flow = std::make_unique<TRoundFlow>(host);
  }
  void TearDown() override {
    // The flow goes first, as it was built on the host and works with the fighters' records.
    flow.reset();
    f1.reset();
    f2.reset();
    ResetSystemSounds();
    BattleTest::TearDown();
  }
  // One battle frame as far as the round flow goes: the flow, then the fight clock.
  void Step() {
    flow->RoundFlow();
    // The clock is counted after the flow, so the step that turns it on already adds one frame.
    // That is the + 1 in the frame totals below.
    if (FightClockOn != 0) ++FightFrame;
  }
  // Steps until `done` holds; returns the number of steps (−1 past the limit).
  template <class F>
  int StepUntil(F done, int limit = 5000) {
    // The condition is tested after each step, so the result is at least 1 even if it held before
    // the call.
    for (int n = 1; n <= limit; ++n) {
      Step();
      if (done()) return n;
    }
    return -1;
  }
  // The knock-out as the hit resolution declares it.
  void KnockOut(int winner) {
    Winner = static_cast<uint16_t>(winner);
    // 3 − winner gives the other player: 2 for 1 and 1 for 2.
    PlayerStatus[3 - winner].HP = 0;
    BattlePhase = bpRoundEnd;
    // Down but not settled: the flow holds the round end until the state becomes koSettled or the
    // wait limit runs out.
    KoState = koDown;
    PlayerControl[1].InputLocked = 1;
    PlayerControl[2].InputLocked = 1;
  }
  // A whole round: intro, `fight` frames of fighting, a knock-out by `winner` whose
  // loser settles `settleAfter` frames into the round end.
  void PlayRound(int winner, int fight, int settleAfter) {
    // A failed ASSERT leaves only this helper, so the calling test goes on with its next
    // statement.
    ASSERT_EQ(StepUntil([] { return BattlePhase == bpFight; }), 181);
    for (int i = 0; i < fight; ++i) Step();
    KnockOut(winner);
    for (int i = 0; i < settleAfter; ++i) Step();
    KoState = koSettled;
  }

  TempDir dir;
  AnnouncerSound announcer;
  CallSounds calls;
  TestHost host;
  std::unique_ptr<Tcch> f1, f2;
  std::unique_ptr<TRoundFlow> flow;
};

TEST_F(RoundFlowTest, IntroTimeline) {
  EXPECT_EQ(announcer.Loaded, (std::vector<std::string>{"1rnd_one.wav", "1fight.wav"}));
  const int clock = StepUntil([] { return FightClockOn != 0; });
  EXPECT_EQ(clock, 159);
  EXPECT_EQ(PlayerControl[1].InputLocked, 1);
  // The steps are counted from where the last StepUntil stopped: the clock starts at 159, the
  // controls open at 165 and the fight phase begins at 181.
  EXPECT_EQ(StepUntil([] { return PlayerControl[1].InputLocked == 0; }), 165 - 159);
  EXPECT_EQ(PlayerControl[2].InputLocked, 0);
  EXPECT_EQ(StepUntil([] { return BattlePhase == bpFight; }), 181 - 165);
  EXPECT_EQ(flow->PhaseFrame, 0);
  EXPECT_EQ(calls.Played, (std::vector<std::string>{"1rnd_one.wav", "1fight.wav"}));
  // The clock stored the round's starting values for the next replay file.
  EXPECT_EQ(Selection.Players[1].StartHp, 6000);
  EXPECT_EQ(Selection.Players[2].StartCharge, 500);
}

TEST_F(RoundFlowTest, VersusMatchOfTwoRounds) {
  PlayRound(1, 300, 170);  // the loser is still falling when the KO pictures end
  EXPECT_EQ(FightClockOn, 0);
  EXPECT_EQ(BattleInfo.HitStop, 80);
  // The loser settles only after 170 steps, so the counter has stopped at 150 with the win still
  // open.
  EXPECT_EQ(PlayerStatus[1].RoundWins, 0);  // waiting at frame 150
  EXPECT_EQ(flow->PhaseFrame, 150);
  Step();  // the decision
  EXPECT_EQ(PlayerStatus[1].RoundWins, 1);
  // The clock ran from step 159 of the intro to 181 and through 300 fight frames: 300 + 22 + 1 =
  // 323.
  EXPECT_EQ(MatchStats.RoundFrames[1], 300 + 181 - 159 + 1);
  EXPECT_EQ(MatchStats.DamageTaken[2], 6000);
  // The decision jumps the counter from 150 to 201, so what follows takes the same time however
  // long the wait was.
  EXPECT_EQ(flow->PhaseFrame, 201);
  EXPECT_EQ(StepUntil([this] { return host.Resets == 2; }), 60);
  EXPECT_EQ(RoundNumber, 2);
  EXPECT_EQ(PlayerStatus[1].BasicState, bsRoundOver);
  // The reset comes 60 steps after 201, at 261, and the next intro another 31 later, at 292.
  EXPECT_EQ(StepUntil([] { return BattlePhase == bpIntro; }), 31);
  EXPECT_EQ(flow->PhaseFrame, 0);

  PlayRound(1, 100, 0);
  // With the loser settled at once there is no wait: 150 steps of round end, then the decision on
  // step 151.
  EXPECT_EQ(StepUntil([] { return BattlePhase != bpRoundEnd; }), 151);
  EXPECT_EQ(BattlePhase, bpResult);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 2);
  EXPECT_EQ(PlayerStatus[1].BasicState, bsWinPose);
  EXPECT_EQ(PlayerControl[1].ControllerType, ctHuman);
  EXPECT_EQ(MatchStats.Matches, 1);
  EXPECT_EQ(MatchStats.Wins[1], 1);
  EXPECT_EQ(MatchStats.Streak[1], 1);
  EXPECT_EQ(calls.Played, (std::vector<std::string>{"1rnd_one.wav", "1fight.wav", "1rnd_two.wav", "1fight.wav"}));
  // The result phase is passed on to the host, one call per step.
  Step();
  EXPECT_EQ(host.Results, 1);
}

TEST_F(RoundFlowTest, MatchEndByMode) {
  struct Case {
    int32_t continueMode, continues, winner, phase, continueAfter;
  };
  const Case cases[] = {
      {0, 0, 2, bpResult, 0},    // versus, or a story battle without continues
      {1, 0, 1, bpResult, 1},    // a story battle won
      {1, 0, 2, bpContinue, 1},  // lost: the continue screen
      {1, 5, 2, bpContinue, 2},  // lost after five continues: no choice offered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.continueMode * 100 + c.continues * 10 + c.winner);
    Scene = c.continueMode > 0 ? scStoryBattleOver : scBattleToMenu;
    ContinueMode = c.continueMode;
    MatchStats.Continues = c.continues;
    // One win decides the match, so a single PlayRound reaches the match end in each case.
    RoundsToWinMatch = 1;
    host.ResetRound(true);
    // A new flow starts with its frame counter at 0; the one from the last case has already
    // finished its round.
    flow = std::make_unique<TRoundFlow>(host);
    PlayRound(c.winner, 50, 0);
    EXPECT_EQ(StepUntil([] { return BattlePhase != bpRoundEnd; }), 151);
    EXPECT_EQ(BattlePhase, c.phase);
    EXPECT_EQ(ContinueMode, c.continueAfter);
    EXPECT_EQ(PlayerStatus[c.winner].BasicState, bsWinPose);
    EXPECT_EQ(PlayerStatus[c.winner].ComboHits, 0);
  }
}

TEST_F(RoundFlowTest, AnnouncerCallsByRoundsToWin) {
  struct Case {
    int32_t toWin, round;
    const char* call;
  };
  // The last possible round is 2 × toWin − 1: 3 for two wins and 5 for three, and it gets the
  // final call. Round 7 gets it too although five wins allow nine rounds, and so does a toWin of
  // 0.
  const Case cases[] = {{1, 1, "1rnd_final.wav"}, {2, 1, "1rnd_one.wav"},   {2, 2, "1rnd_two.wav"},
                        {2, 3, "1rnd_final.wav"}, {3, 4, "1rnd_four.wav"},  {3, 5, "1rnd_final.wav"},
                        {5, 7, "1rnd_final.wav"}, {0, 1, "1rnd_final.wav"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toWin * 10 + c.round);
    RoundsToWinMatch = c.toWin;
    RoundNumber = c.round;
    flow->PhaseFrame = 0;
    // Calls the intro directly for 20 frames, enough to reach the round call but not the fight
    // call, so the last sound played is the one to check.
    for (int i = 0; i < 20; ++i) flow->RoundIntro();
    EXPECT_EQ(calls.Played.back(), c.call);
  }
}

TEST_F(RoundFlowTest, VoiceSetAndSilentVoices) {
  Selection.Players[1].CharId = 5;
  Selection.Players[2].CharId = 6;  // 5 + 4 ≥ 7
  flow = std::make_unique<TRoundFlow>(host);
  EXPECT_EQ(flow->VoiceSet, 2);
  EXPECT_EQ(announcer.Loaded.back(), "2fight.wav");
  // The weights are now 5 + 0, below 7, which brings back voice set 1.
  Selection.Players[2].CharId = 40;  // outside the table: weight 0
  flow = std::make_unique<TRoundFlow>(host);
  EXPECT_EQ(flow->VoicePrefix, "1");
  VoicesOn = 0;
  calls.Played.clear();
  StepUntil([] { return BattlePhase == bpFight; });
  EXPECT_TRUE(calls.Played.empty());
}

TEST_F(RoundFlowTest, LaterRoundsShowTheMark) {
  RoundNumber = 6;
  for (int i = 0; i < 31; ++i) flow->RoundIntro();
  // Nothing clears the canvas between the steps, so this counts the draws of all 31 frames.
  ASSERT_EQ(canvas.Draws.size(), 3u * 30 + 3);
  EXPECT_EQ(canvas.Draws.back().T, 196.0f);
  canvas.Draws.clear();
  RoundNumber = 5;
  // With the counter at 30, a single call draws frame 31 without running the frames before it.
  flow->PhaseFrame = 30;
  flow->RoundIntro();
  EXPECT_EQ(canvas.Draws.back().L, 188.0f);
}

TEST_F(RoundFlowTest, TrainingHasNoKnockOutAndTheFlashTintsTheBackground) {
  MenuChoice.VersusMenu = 0;
  MenuChoice.BattleMenu = 1;
  StepUntil([] { return BattlePhase == bpFight; });
  // The flash lasts one fill per step, so a timer of 3 gives exactly three fills over the 2000
  // steps.
  BattleInfo.FlashTimer = 3;
  BattleInfo.FlashColor = 0x66000000u;
  canvas.Fills.clear();
  for (int i = 0; i < 2000; ++i) Step();
  EXPECT_EQ(BattlePhase, bpFight);
  ASSERT_EQ(canvas.Fills.size(), 3u);
  EXPECT_EQ(canvas.Fills[0].Layer, 20);
  EXPECT_EQ(canvas.Fills[0].Colour, 0x66000000u);
  // The clock runs on for the whole time with no time limit: 2000 + 22 + 1 = 2023 frames.
  EXPECT_EQ(FightFrame, 2000 + 181 - 159 + 1);
}

TEST_F(RoundFlowTest, GuardHitTimerReleasesTheFreeze) {
  BattleInfo.GuardHitTimer = 2;
  PlayerStatus[1].Frozen = 1;
  PlayerStatus[2].ObjectsFrozen = 1;
  // The timer runs down even during the intro. At zero it clears both kinds of freeze for both
  // players, not just for the one who was hit.
  Step();
  EXPECT_EQ(PlayerStatus[1].Frozen, 1);
  Step();
  EXPECT_EQ(PlayerStatus[1].Frozen, 0);
  EXPECT_EQ(PlayerStatus[2].ObjectsFrozen, 0);
}

TEST_F(RoundFlowTest, RecordingKeepsEachFinishedRound) {
  ReplayRecording = 1;
  ReplayInputP1.assign(3000, 0);
  ReplayInputP2.assign(3000, 0);
  Selection.InputLength = 3000;
  PlayRound(2, 10, 0);
  // The round file is written at the end of the round, so it has to be there by the time the flow
  // resets for round 2.
  StepUntil([this] { return host.Resets == 2; });
  EXPECT_TRUE(files::Exists(DataDir + "tmprpl1"));
}

TEST_F(RoundFlowTest, PlaybackPlaysEveryRoundFileThenSkipsToTheResult) {
  Selection.InputLength = 100;
  Selection.Players[1].StartHp = 4321;
  Selection.Players[2].StartHp = 6000;
  ReplayInputP1.assign(100, 0);
  ReplayInputP2.assign(100, 0);
  ReplaySlot = 3;
  ASSERT_TRUE(WriteReplayFile(ReplaySlotPath(3, 1)));
  // The two files differ only in player 1's starting HP, 4321 and 1234, so the HP shows which file
  // a round was played from.
  Selection.Players[1].StartHp = 1234;
  ASSERT_TRUE(WriteReplayFile(ReplaySlotPath(3, 2)));
  Selection.Players[1].StartHp = 4321;
  ReplayPlayback = 1;
  RoundsToWinMatch = 1;  // plays no part in playback

  PlayRound(1, 20, 0);
  EXPECT_EQ(PlayerStatus[1].HP, 4321);  // the file's start values at the fight clock
  // 151 steps to the decision, which sets the counter to 201, then 91 more up to 292, where the
  // next intro begins.
  EXPECT_EQ(StepUntil([] { return BattlePhase == bpIntro; }), 151 + (292 - 201));
  EXPECT_EQ(RoundNumber, 2);
  EXPECT_EQ(Selection.Players[1].StartHp, 1234);  // round 2 read before the reset

  PlayRound(1, 20, 0);
  EXPECT_EQ(PlayerStatus[1].HP, 1234);
  EXPECT_EQ(StepUntil([] { return BattlePhase != bpRoundEnd; }), 151);
  // There is no file for a third round, and that is what ends the match in playback.
  EXPECT_EQ(BattlePhase, bpResult);
  EXPECT_NE(PlayerStatus[1].BasicState, bsWinPose);
  EXPECT_EQ(MatchStats.Matches, 1);
  EXPECT_EQ(PlayerStatus[1].RoundWins, 2);  // two rounds won where one would end a match
}

TEST_F(RoundFlowTest, AFighterThatNeverSettlesEndsTheRoundAfterTheWaitLimit) {
  StepUntil([] { return BattlePhase == bpFight; });
  // The state is left at koDown, so only the wait limit can end the round.
  KnockOut(1);
  const int steps = StepUntil([] { return PlayerStatus[1].RoundWins == 1; });
  // 150 frames of round end, the full wait, and the step that decides.
  EXPECT_EQ(steps, 150 + SettleWaitLimit + 1);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("did not settle"), std::string::npos);
}

TEST_F(RoundFlowTest, RoundsPastTheTenthAreNotCounted) {
  RoundNumber = 10;
  RoundsToWinMatch = 9;
  StepUntil([] { return BattlePhase == bpFight; });
  KnockOut(1);
  KoState = koSettled;
  StepUntil([] { return PlayerStatus[1].RoundWins == 1; });
  // The win still counts, but the frames of round 10 are stored nowhere; checking every entry also
  // shows that no other round's slot was overwritten.
  for (int32_t frames : MatchStats.RoundFrames) EXPECT_EQ(frames, 0);
}

TEST_F(RoundFlowTest, WinRecords) {
  struct Case {
    int16_t hits, damage;
    bool record;
    int16_t storedHits, storedDamage;
  };
  // A record needs more hits or more damage than the stored 5 and 1000. Both values are then
  // replaced together, even when one of them goes down.
  const Case cases[] = {
      {3, 1500, true, 3, 1500},   // more damage, fewer hits: both replaced
      {7, 800, true, 7, 800},     // more hits, less damage
      {5, 1000, false, 5, 1000},  // equal: no record
      {-2, 999, false, 5, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits * 10000 + c.damage);
    // Each character has two bytes, low byte first: hits from 48 and damage from 80. Character 4
    // therefore uses 56 and 57, and 88 and 89. The stored values are put back for each case.
    SaveData[48 + 2 * 4] = 5;
    SaveData[49 + 2 * 4] = 0;
    // 0xE8 + 0x03 × 256 = 232 + 768 = 1000.
    SaveData[80 + 2 * 4] = 0xE8;  // 1000
    SaveData[81 + 2 * 4] = 0x03;
    Selection.Players[2].CharId = 4;
    Winner = 2;
    PlayerStatus[2].MaxComboHits = c.hits;
    PlayerStatus[2].MaxComboDamage = c.damage;
    // Cleared by hand, so that a record from the case before cannot pass for one of this case.
    flow->NewComboRecord = 0;
    flow->UpdateWinRecords();
    EXPECT_EQ(flow->NewComboRecord, c.record ? 1 : 0);
    EXPECT_EQ(SaveData[56], static_cast<uint8_t>(c.storedHits));
    EXPECT_EQ(SaveData[88] | SaveData[89] << 8, c.storedDamage);
  }
  // A win counts in each of the four cases, whether or not it set a record.
  EXPECT_EQ(MatchStats.Matches, 4);
  EXPECT_EQ(MatchStats.Wins[2], 4);
  EXPECT_EQ(MatchStats.Streak[2], 4);
  Winner = 1;
  MatchStats.RoundFrames[7] = 10;
  MatchStats.RoundFrames[8] = 99;
  Selection.Players[1].CharId = 13;  // outside the progress data: nothing stored
  PlayerStatus[1].MaxComboHits = 99;
  // A copy of the whole save data, so that a write to any byte would be noticed and not just one
  // in the combo tables.
  const std::vector<uint8_t> before(SaveData, SaveData + kSaveDataSize);
  flow->UpdateWinRecords();
  EXPECT_EQ(std::vector<uint8_t>(SaveData, SaveData + kSaveDataSize), before);
  // Player 1's win ends the streak that player 2 had built up over the four cases.
  EXPECT_EQ(MatchStats.Streak[2], 0);
  // Entry 7 is added to the total but entry 8 is not: 10, and not 109.
  EXPECT_EQ(MatchStats.TotalFrames, 10);
}

}  // namespace
