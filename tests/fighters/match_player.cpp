/*
 * Runs whole matches frame by frame in a test harness, holding each frame to the limits set for
 * the fighter under test, and then checks that the same match can be had again. The test body
 * clears the game, plays a pairing, and compares either a second run or a playback from a saved
 * slot with the first course. One harness serves every pairing of a case, so the game has to be
 * cleared before each match. The moves, kinds and frame hashes gathered on the way describe the
 * latest match alone, while the test body keeps the moves of all of them.
 */
#include "fighters/match_player.h"

#include <algorithm>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "battle/state_hash.h"
#include "platform/files.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace match_player {
namespace {

constexpr int32_t kSlot = 7;

// Live input for a playback: no button is ever down, so the fighters' actions have to come from
// the saved slot.
uint8_t Idle(int32_t, int64_t) { return 0; }

// The battle's state hash with the computer's work fields and the raw input bytes
// cleared (see MatchPlayer::Played).
uint64_t PlayedStateHash() {
  // Indexed by player number, so entry 0 stays unused.
  struct Own {
    int32_t State, Action, DownHold, Hold;
    uint8_t Bits;
  } saved[3];
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    saved[p] = {s.AiState, s.AiAction, s.AiDownHold, s.AiHold, PlayerControl[p].InputBits};
    s.AiState = s.AiAction = s.AiDownHold = s.AiHold = 0;
    PlayerControl[p].InputBits = 0;
  }
  // Hashed while the fields are zero; they are put back straight after, since the computer goes on
  // from them in the next frame.
  const uint64_t hash = BattleStateHash();
  for (int p = 1; p <= 2; ++p) {
    TPlayerStatus& s = PlayerStatus[p];
    s.AiState = saved[p].State;
    s.AiAction = saved[p].Action;
    s.AiDownHold = saved[p].DownHold;
    s.AiHold = saved[p].Hold;
    PlayerControl[p].InputBits = saved[p].Bits;
  }
  return hash;
}

}  // namespace

void MatchPlayer::Fresh() {
  h.FreshState();
  SetFighterMaker(f_.Maker);
}

// Not every frame is hashed by the harness. A frame counts as hashed when it opened a new round
// entry or lengthened the last one, which keeps Played in step with the harness's own hashes.
void MatchPlayer::Step(const InputScript& script) {
  const size_t rounds = h.Rounds.size();
  const size_t hashed = rounds == 0 ? 0 : h.Rounds.back().Hashes.size();
  h.Run(script, 1);
  if (h.Rounds.size() != rounds || (rounds != 0 && h.Rounds.back().Hashes.size() != hashed))
    Played.push_back(PlayedStateHash());
}

// Needs Fresh() first. A failed ASSERT leaves at once, with Moves, Kinds and Played holding only
// what was seen up to that frame.
void MatchPlayer::Play(const Pairing& p, bool recording) {
  Moves.clear();
  Kinds.clear();
  for (std::set<int32_t>& m : PlayerMoves) m.clear();
  Played.clear();
  LongestRoundEnd = 0;
  computer_ = p.Cpu != Computer::None;
  bool ours[3] = {false, false, false};
  for (int s = 1; s <= 2; ++s) {
    // In a mirror match with Only = 1, player 1 is ours and gets the class's version, while player
    // 2 has the same character at version 0. With Only = 0 both are ours.
    ours[s] = p.Only != 0 ? s == p.Only : (s == 1 ? p.Char1 : p.Char2) == f_.Char;
    h.Variants[s] = ours[s] ? f_.Version : 0;
  }
  h.VersusMenu = p.Cpu == Computer::MenuPlayer2 ? 0 : 1;
  if (p.CpuLevel != 0) Settings.CpuLevel = p.CpuLevel;
  h.StartVersus(recording, 2, p.Char1, p.Char2);
  if (p.Cpu == Computer::Player1 || p.Cpu == Computer::Player2) {
    const int32_t side = p.Cpu == Computer::Player1 ? 1 : 2;
    PlayerControl[side].ControllerType = 5;
    Selection.Players[side].Controller = 5;
  }
  if (f_.Is) {
    for (int s = 1; s <= 2; ++s) EXPECT_EQ(f_.Is(Fighters[s]), ours[s]) << "player " << s;
  }
  const InputScript& script = p.Script ? p.Script : InputScript(BusyScript);
  int32_t locked[3] = {};
  int32_t thrown[3] = {};
  int32_t overClamp[3] = {};
  int64_t koFrame = -1;
  size_t rounds = 0;
  while ((f_.ToTheClose || h.MatchEndFrame < 0) && BattleRunning == 1 && h.FramesRun < f_.MatchFrames) {
    Step(script);
    const int64_t frame = h.FramesRun;
    for (int s = 1; s <= 2; ++s) {
      const TPlayerStatus& st = PlayerStatus[s];
      ASSERT_GE(st.X, StageMinX - f_.PastEdge) << "player " << s << " frame " << frame;
      ASSERT_LE(st.X, StageMaxX + f_.PastEdge) << "player " << s << " frame " << frame;
      ASSERT_LE(st.Y, GroundY + f_.BelowGround) << "player " << s << " frame " << frame;
      ASSERT_TRUE(st.Facing == 1 || st.Facing == -1) << "player " << s << " frame " << frame;
      if (f_.MeterFloor) {
        ASSERT_GE(st.Meter, -80000) << "player " << s << " frame " << frame;
      }
      if (f_.MeterCeiling != 0) {
        ASSERT_LE(st.Meter, f_.MeterCeiling) << "player " << s << " frame " << frame;
      }
      // Counts frames in a row: meters of 80100, 80100 and 80000 give 1, 2 and 0. A limit of 2
      // lets two such frames pass and fails on the third.
      overClamp[s] = st.Meter > 80000 ? overClamp[s] + 1 : 0;
      if (f_.OverClampFrames != 0) {
        ASSERT_LE(overClamp[s], f_.OverClampFrames) << "player " << s << " meter over 80000, frame " << frame;
      }
      if (f_.AboveTop != 0) {
        ASSERT_GE(st.Y, -f_.AboveTop) << "player " << s << " frame " << frame;
      }
      // Outside the running fight both counts fall back to 0, so a lock during a knock-out is not
      // held against a player.
      const bool fighting = BattlePhase == bpFight && FightClockOn != 0 && KoState == koNone;
      locked[s] = fighting && PlayerControl[s].InputLocked != 0 ? locked[s] + 1 : 0;
      thrown[s] = fighting && st.BasicState == bsThrown ? thrown[s] + 1 : 0;
      // Strictly below the limit, unlike the meter count: with 300 the 300th locked frame in a row
      // already fails.
      if (f_.LockedFrames != 0) {
        ASSERT_LT(locked[s], f_.LockedFrames) << "player " << s << " stays locked, frame " << frame;
      }
      if (f_.ThrownFrames != 0) {
        ASSERT_LT(thrown[s], f_.ThrownFrames) << "player " << s << " stays thrown, frame " << frame;
      }
      if (st.Move != 0) PlayerMoves[s].insert(st.Move);
      // What follows holds for the class under test only; the limits above and PlayerMoves cover
      // both players.
      if (!ours[s]) continue;
      ASSERT_TRUE(f_.Moves == nullptr || f_.Moves->count(st.Move)) << "move " << st.Move << " frame " << frame;
      if (st.Move != 0) Moves.insert(st.Move);
      for (const TBattleObject& o : BattleObjects[s]) {
        ASSERT_TRUE(f_.Kinds == nullptr || f_.Kinds->count(o.Kind)) << "kind " << o.Kind << " frame " << frame;
        if (o.Kind != 0) Kinds.insert(o.Kind);
      }
      if (f_.EachFrame) f_.EachFrame(s, frame);
      // An ASSERT inside EachFrame returns from the callback alone, so the failure has to be
      // looked for here to stop the match.
      if (::testing::Test::HasFatalFailure()) return;
    }
    if (f_.RoundEndFrames != 0) {
      // Keeps the first frame of the knock-out until a new round entry appears. A knock-out at
      // frame 900 and a new entry at 1080 measure 180; a round without a knock-out measures
      // nothing.
      if (KoState != koNone && koFrame < 0) koFrame = frame;
      if (!h.Rounds.empty() && h.Rounds.size() != rounds) {
        if (koFrame >= 0) LongestRoundEnd = std::max(LongestRoundEnd, frame - koFrame);
        rounds = h.Rounds.size();
        koFrame = -1;
      }
    }
  }
  ASSERT_GE(h.MatchEndFrame, 0) << "the match did not end: round " << h.Rounds.size() << ", HP "
                                << PlayerStatus[1].HP << " and " << PlayerStatus[2].HP;
  if (f_.ToTheClose) {
    ASSERT_EQ(BattleRunning, 0) << "the battle did not close after the result";
  }
  EXPECT_GE(h.Rounds.size(), 2u);
  if (f_.RoundEndFrames != 0) {
    EXPECT_GT(LongestRoundEnd, 0) << "a round ended by a knock-out";
    EXPECT_LE(LongestRoundEnd, f_.RoundEndFrames);
  }
  for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
}

// Rounds, Played and the end frame are copied first because the playback runs in the same harness
// and overwrites them.
void MatchPlayer::ExpectPlaysBack(bool voices) {
  const std::vector<RoundHashes> recorded = h.Rounds;
  const std::vector<uint64_t> played = Played;
  const int32_t endFrame = h.MatchEndFrame;
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  // The -1 stands for one playback that leaves VoicesOn alone.
  const std::vector<int> settings = voices ? std::vector<int>{0, 1} : std::vector<int>{-1};
  for (const int v : settings) {
    SCOPED_TRACE(v < 0 ? "played back" : v != 0 ? "voices on" : "voices off");
    Fresh();
    ASSERT_TRUE(h.StartPlayback(kSlot));
    if (v >= 0) VoicesOn = static_cast<uint8_t>(v);
    Played.clear();
    while (BattleRunning == 1 && h.manager && h.FramesRun < f_.MatchFrames) Step(Idle);
    EXPECT_EQ(BattleRunning, 0) << "the playback did not close";
    EXPECT_EQ(h.MatchEndFrame, endFrame);
    if (!computer_) {
      ExpectSameCourse(h.Rounds, recorded);
      continue;
    }
    // Equal sizes are required first, so the loop cannot read past the shorter list.
    ASSERT_EQ(Played.size(), played.size());
    for (size_t f = 0; f < played.size(); ++f) ASSERT_EQ(Played[f], played[f]) << "first difference at frame " << f;
  }
}

// The maker outlives the match, so it is emptied here to keep one case's fighters out of the next
// test.
void FighterMatch::TearDown() { SetFighterMaker({}); }

void HeardVoices(BattleHarness& h, const std::string& archive, std::initializer_list<const char*> waves,
                 int32_t samples) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + archive, std::vector<uint8_t>{1, 2, 3}));
  for (const char* w : waves) h.sound.Waves[w] = {22050, samples};
}

void HeardVoices(BattleHarness& h, const std::string& archive,
                 std::span<const std::pair<int32_t, const char*>> voices, int32_t samples) {
  ASSERT_TRUE(files::WriteFileAtomic(DataDir + archive, std::vector<uint8_t>{1, 2, 3}));
  for (const auto& [n, w] : voices) h.sound.Waves[w] = {22050, samples};
}

bool SawAny(const std::set<int32_t>& seen, std::initializer_list<int32_t> moves) {
  for (const int32_t m : moves) {
    if (seen.count(m) != 0) return true;
  }
  return false;
}

std::string CaseName(const ::testing::TestParamInfo<MatchCase>& info) { return info.param.Name; }

// Each pairing of the case to its end with the records checked on every frame, then
// played back or played again; the class's own expectations after each and after all.
TEST_P(FighterMatch, PlaysEachPairingToTheEndAndAgainTheSame) {
  const MatchCase& c = GetParam();
  MatchPlayer m(*c.Fighter);
  std::set<int32_t> all;
  for (const Pairing& p : c.Pairings) {
    SCOPED_TRACE(p.Name);
    std::vector<RoundHashes> first;
    const int runs = c.After == Then::Repeats ? 2 : 1;
    for (int run = 0; run < runs; ++run) {
      m.Fresh();
      if (c.Voices) {
        if (c.Fighter->Voices) c.Fighter->Voices(m.h);
        // Normally run 0 has voices on and run 1 off; RecordedSilent swaps them to off, then on.
        VoicesOn = (run == 0) != c.RecordedSilent ? 1 : 0;
      }
      m.Play(p, c.After == Then::PlaysBack);
      if (HasFatalFailure()) return;
      if (c.AfterEach) c.AfterEach(p, m);
      all.insert(m.Moves.begin(), m.Moves.end());
      if (run == 0) {
        first = m.h.Rounds;
      } else {
        ExpectSameCourse(m.h.Rounds, first);
      }
    }
    if (c.After == Then::PlaysBack) {
      m.ExpectPlaysBack(c.Voices);
      if (HasFatalFailure()) return;
    }
  }
  if (c.AfterAll) c.AfterAll(all);
}

}  // namespace match_player
