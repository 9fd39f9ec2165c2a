// Whole matches of Tcolne in the headless harness: against Tchain on each side,
// against herself and against the computer on each side, with her records checked on
// every frame; every round ends within the round end's own frames after its knock-out;
// a recorded match plays back frame for frame with voices on and off.
#include "fighters/colne_match.h"
#include "fighters/tcolne/tcolne.h"

namespace {

using namespace colne_match;

// Her moves and object kinds (21, 51: the framework's after-images).
const std::set<int32_t> kMoves = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21, 22, 23,
                                  24, 25, 26, 27, 28, 29, 30, 31, 32, 36, 37, 66, 105, 111, 112};
const std::set<int32_t> kKinds = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                  19, 21, 31, 32, 33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51,
                                  61, 62, 63, 64, 65, 66, 67, 68, 70, 71, 72, 73, 74, 75, 76, 77};

class TcolneMatch : public ColneMatch {
 protected:
  TcolneMatch() { Inv = Invariants{&kMoves, &kKinds}; }
  uint8_t Version() const override { return 0; }
};

TEST_F(TcolneMatch, AgainstTchainOnEitherSide) {
  for (const bool colneFirst : {true, false}) {
    SCOPED_TRACE(colneFirst ? "Tcolne is player 1" : "Tcolne is player 2");
    h.FreshState();
    SetFighterMaker({});
    Inv = Invariants{&kMoves, &kKinds};
    Play(colneFirst ? kColne : 0, colneFirst ? 0 : kColne, false, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(dynamic_cast<Tcolne*>(Fighters[colneFirst ? 1 : 2]), nullptr);
    // Her script reaches her normals, specials and their follow-ups, and their objects.
    EXPECT_GE(Inv.Moves.size(), 12u);
    EXPECT_GE(Inv.Kinds.size(), 25u);
  }
}

TEST_F(TcolneMatch, AgainstHerself) {
  Play(kColne, kColne, false, 0);
  EXPECT_GE(Inv.Moves.size(), 12u);
}

TEST_F(TcolneMatch, AgainstTheComputerOnEitherSide) {
  for (const int32_t cpu : {1, 2}) {
    SCOPED_TRACE(cpu == 2 ? "the computer plays Tchain" : "the computer plays Tcolne");
    h.FreshState();
    SetFighterMaker({});
    Inv = Invariants{&kMoves, &kKinds};
    if (cpu == 2) {
      Play(kColne, 0, false, 2);
    } else {
      Play(kColne, 0, false, 1);
      EXPECT_GE(Inv.Moves.size(), 4u) << "the computer plays her moves";
    }
    ASSERT_FALSE(HasFatalFailure());
  }
}

// Voices change nothing of the battle: a match recorded with voices heard plays back
// frame for frame with voices off and on.
TEST_F(TcolneMatch, ARecordedMatchPlaysBackTheSameWithVoicesOnAndOff) {
  RecordAndPlayBack();
}

}  // namespace
