// Whole matches of TBcolne in the headless harness, on her first version's script and
// checks: against Tchain on each side, against herself and against the computer on
// each side; a recorded match plays back frame for frame with voices on and off.
#include "fighters/colne_match.h"
#include "fighters/tbcolne/tbcolne.h"

namespace {

using namespace colne_match;

// Her moves (the throw and the empty moves are asked for and end at once) and object
// kinds (21, 51: the framework's after-images).
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21,  22,  23,
                                  24, 25, 26, 27, 28, 29, 30, 31, 32, 36, 37, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 21, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 51};

class TBcolneMatch : public ColneMatch {
 protected:
  TBcolneMatch() { Inv = Invariants{&kMoves, &kKinds}; }
  uint8_t Version() const override { return 1; }
  // A summon out at the knock-out goes on hitting the fallen opponent: the EX spring
  // cat, which hits every 12 frames for up to 600, can keep the body in the air (and
  // the round waiting for it to settle) until it leaves.
  int64_t RoundEndFrames() const override { return kRoundEndFrames + 600; }
  void Fresh() {
    h.FreshState();
    SetFighterMaker({});
    Inv = Invariants{&kMoves, &kKinds};
  }
};

TEST_F(TBcolneMatch, AgainstTchainOnEitherSide) {
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "TBcolne is player 1" : "TBcolne is player 2");
    Fresh();
    Play(first ? kColne : 0, first ? 0 : kColne, false, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(dynamic_cast<TBcolne*>(Fighters[first ? 1 : 2]), nullptr);
    // Her script reaches her normals, specials, the super and their summons.
    EXPECT_GE(Inv.Moves.size(), 12u);
    EXPECT_GE(Inv.Kinds.size(), 20u);
  }
}

TEST_F(TBcolneMatch, AgainstHerself) {
  Play(kColne, kColne, false, 0);
  EXPECT_NE(dynamic_cast<TBcolne*>(Fighters[1]), nullptr);
  EXPECT_NE(dynamic_cast<TBcolne*>(Fighters[2]), nullptr);
  EXPECT_GE(Inv.Moves.size(), 12u);
}

TEST_F(TBcolneMatch, AgainstTheComputerOnEitherSide) {
  for (const int32_t cpu : {1, 2}) {
    SCOPED_TRACE(cpu == 2 ? "the computer plays Tchain" : "the computer plays TBcolne");
    Fresh();
    Play(kColne, 0, false, cpu);
    ASSERT_FALSE(HasFatalFailure());
    if (cpu == 1) { EXPECT_GE(Inv.Moves.size(), 4u) << "the computer plays her moves"; }
  }
}

TEST_F(TBcolneMatch, ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff) {
  RecordAndPlayBack();
}

}  // namespace
