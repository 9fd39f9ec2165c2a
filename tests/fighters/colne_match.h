// Whole matches of either version of the character (Tcolne, TBcolne) in the headless
// harness: her command script, the checks made after every frame and the match runner.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/fighter_factory.h"
#include "battle/input_sources.h"
#include "battle/records.h"
#include "battle/replay_file.h"
#include "fakes/battle_harness.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace colne_match {

constexpr int64_t kMatchFrames = 40000;
constexpr int32_t kSlot = 7;
constexpr int16_t kColne = 8;
// The round end runs some 290 frames after the knock-out; a fighter that settles
// late adds a few.
constexpr int64_t kRoundEndFrames = 320;

// Her commands, one each block of 40 frames in a fixed order: the three slot motions
// with every button (the bird's follow-ups late in it), the super, the release
// buttons, jumps with a second jump and air attacks, the dashes, the crouching heavy's
// jump, the throw and the air heavy's late turn. Forward is toward the opponent.
inline uint8_t ColneScript(int32_t player, int64_t frame) {
  const int64_t block = frame / 40;
  const int64_t t = frame % 40;
  const bool right = PlayerStatus[player].X < PlayerStatus[3 - player].X;
  const uint8_t fwd = right ? ibRight : ibLeft;
  const uint8_t back = right ? ibLeft : ibRight;
  const uint8_t buttons[3] = {ibButtonA, ibButtonB, ibButtonC};
  const uint8_t press = buttons[(block * 7 + player) % 3];
  const auto with = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a | b); };
  switch ((block * 5 + block / 11 + player) % 14) {
    case 0:  // down, down + button: "ﾚｰｼﾞｷｬｯﾄ"
      return t < 2 || t == 3 ? ibDown : t == 4 ? with(ibDown, press) : 0;
    case 1:  // down, forward + button: "緋鳥の誕生"; the motion again late in it: a follow-up
      if (t < 2 || t == 32) return ibDown;
      if (t < 4 || t == 33) return fwd;
      return t == 4 || t == 34 ? with(fwd, press) : 0;
    case 2:  // down, back + button: "理解し(以下略"
      return t < 2 ? ibDown : t < 4 ? back : t == 4 ? with(back, press) : 0;
    case 3:  // forward, back, down, forward + C: the super
      return t < 2 ? fwd : t < 4 ? back : t < 6 ? ibDown : t < 8 ? fwd : t == 8 ? with(fwd, ibButtonC) : 0;
    case 4:  // the release toggle
      return t == 0 ? ibButtonD : 0;
    case 5:  // down, down + D: the super release
      return t < 2 || t == 3 ? ibDown : t == 4 ? with(ibDown, ibButtonD) : 0;
    case 6:  // a jump, up released and pressed again, then an air attack
      return t < 2 ? with(ibUp, fwd) : t == 9 ? ibUp : t == 16 ? press : 0;
    case 7:  // an air light or medium, then the second jump out of it
      return t < 2 ? ibUp : t == 8 ? (block % 2 ? ibButtonA : ibButtonB) : t == 20 ? ibUp : 0;
    case 8:  // the glide (double tap forward), held a while
      return t == 0 || t == 2 || (t > 3 && t < 24) ? fwd : 0;
    case 9:  // the vanishing back dash, steered
      return t == 0 || t == 2 ? back : t > 24 && t < 36 ? fwd : 0;
    case 10:  // a crouching normal; after the heavy, up for its jump
      return t < 3 ? ibDown : t == 3 ? with(ibDown, press) : t > 28 && press == ibButtonC ? ibUp : ibDown;
    case 11:  // walk in and throw
      return t < 8 ? fwd : t == 8 ? with(fwd, ibButtonC) : 0;
    case 12:  // guard
      return back;
    default:  // an air heavy, then down, back + C late in it: "緋鳥の隠し芸"
      if (t < 2) return ibUp;
      if (t == 7) return ibButtonC;
      return t == 24 || t == 25 ? ibDown : t == 26 ? back : t == 27 ? with(back, ibButtonC) : 0;
  }
}

// Checks after every frame: nobody far outside the stage, her moves and kinds her
// own, nobody locked for long; the frames from each knock-out to its round's end.
class Invariants {
 public:
  // `moves` and `kinds`: the moves and object kinds of her version.
  Invariants(const std::set<int32_t>* moves = nullptr, const std::set<int32_t>* kinds = nullptr)
      : moves_(moves), kinds_(kinds) {}
  void Check(const BattleHarness& h, int32_t colnePlayer) {
    const int64_t frame = h.FramesRun;
    for (int p = 1; p <= 2; ++p) {
      const TPlayerStatus& s = PlayerStatus[p];
      ASSERT_GE(s.X, StageMinX - 40) << "player " << p << " frame " << frame;
      ASSERT_LE(s.X, StageMaxX + 40) << "player " << p << " frame " << frame;
      ASSERT_GE(s.Y, -300) << "player " << p << " frame " << frame;
      ASSERT_LE(s.Y, GroundY + 20) << "player " << p << " frame " << frame;
      const bool fighting = BattlePhase == bpFight && FightClockOn != 0 && KoState == koNone;
      locked_[p] = fighting && PlayerControl[p].InputLocked != 0 ? locked_[p] + 1 : 0;
      ASSERT_LT(locked_[p], 240) << "player " << p << " stays locked, frame " << frame;
      if (p != colnePlayer && colnePlayer != 0) continue;
      ASSERT_TRUE(moves_ == nullptr || moves_->count(s.Move)) << "move " << s.Move << " frame " << frame;
      if (s.Move != 0) Moves.insert(s.Move);
      for (const TBattleObject& o : BattleObjects[p]) {
        ASSERT_TRUE(kinds_ == nullptr || kinds_->count(o.Kind)) << "kind " << o.Kind << " frame " << frame;
        if (o.Kind != 0) Kinds.insert(o.Kind);
      }
    }
    if (KoState != koNone && koFrame_ < 0) koFrame_ = frame;
    if (!h.Rounds.empty() && static_cast<int32_t>(h.Rounds.size()) != rounds_) {
      if (koFrame_ >= 0) LongestRoundEnd = std::max(LongestRoundEnd, frame - koFrame_);
      rounds_ = static_cast<int32_t>(h.Rounds.size());
      koFrame_ = -1;
    }
  }
  std::set<int32_t> Moves, Kinds;
  int64_t LongestRoundEnd = 0;

 private:
  const std::set<int32_t>* moves_;
  const std::set<int32_t>* kinds_;
  int32_t locked_[3] = {};
  int64_t koFrame_ = -1;
  int32_t rounds_ = 0;
};

class ColneMatch : public ::testing::Test {
 protected:
  void SetUp() override { SetFighterMaker({}); }
  // Her version byte (0 Tcolne, 1 TBcolne).
  virtual uint8_t Version() const = 0;
  // The longest a round may run on after its knock-out.
  virtual int64_t RoundEndFrames() const { return kRoundEndFrames; }
  // Plays a match of characters c1 and c2 (her version, the other version 0), her side
  // driven by her script and the other by the busy script; `cpuSide` is played by the
  // computer.
  void Play(int16_t c1, int16_t c2, bool recording, int32_t cpuSide) {
    for (int p = 1; p <= 2; ++p) h.Variants[p] = (p == 1 ? c1 : c2) == kColne ? Version() : 0;
    h.VersusMenu = cpuSide == 2 ? 0 : 1;
    h.StartVersus(recording, 2, c1, c2);
    if (cpuSide == 1) {
      PlayerControl[1].ControllerType = 5;
      Selection.Players[1].Controller = 5;
    }
    const int32_t colne = c1 == kColne && c2 == kColne ? 0 : c1 == kColne ? 1 : 2;
    const auto script = [colne](int32_t p, int64_t f) {
      return colne == 0 || p == colne ? ColneScript(p, f) : BusyScript(p, f);
    };
    while (h.MatchEndFrame < 0 && BattleRunning == 1 && h.FramesRun < kMatchFrames) {
      h.Run(script, 1);
      Inv.Check(h, colne);
      if (HasFatalFailure()) return;
    }
    EXPECT_GE(h.MatchEndFrame, 0) << "the match did not end";
    EXPECT_GE(h.Rounds.size(), 2u);
    EXPECT_GT(Inv.LongestRoundEnd, 0) << "a round ended by a knock-out";
    EXPECT_LE(Inv.LongestRoundEnd, RoundEndFrames());
    for (const std::string& l : h.log) EXPECT_EQ(l.find("did not settle"), std::string::npos) << l;
  }
  // Voices change nothing of the battle: a match against Tchain recorded with voices
  // heard plays back frame for frame with voices off and on.
  void RecordAndPlayBack() {
  VoicesOn = 1;
  Play(kColne, 0, true, 0);
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<RoundHashes> recorded = h.Rounds;
  ASSERT_TRUE(SaveReplaySlot(kSlot));
  for (const uint8_t voices : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(voices != 0 ? "voices on" : "voices off");
    h.FreshState();
    SetFighterMaker({});
    ASSERT_TRUE(h.StartPlayback(kSlot));
    VoicesOn = voices;
    h.Run([](int32_t, int64_t) -> uint8_t { return 0; }, kMatchFrames);
    ExpectSameCourse(h.Rounds, recorded);
  }
  }

  BattleHarness h;
  Invariants Inv;
};


}  // namespace colne_match
