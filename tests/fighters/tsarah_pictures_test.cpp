// Tsarah and Tsarah2 drawn through the real renderer with the fixture's sheets: a
// strip of each one's states and moves saved under the build folder's "pictures" for
// a look.
#include "fighters/fighter_pictures.h"
#include "fighters/tsarah/tsarah.h"
#include "fighters/tsarah2/tsarah2.h"

namespace {

// Stand() and Move() don't act at once: they return closures, so one table can hold a different
// start for each pose. A closure captures the fixture and reads f1 only when it runs, so f1 must
// be set by then.
class TsarahPictures : public FighterPictures {
 protected:
  // A pose's start: standing, or standing into move m (in release mode `mode`).
  std::function<void()> Stand() {
    return [this] { f1->SetBasicState(bsStand); };
  }
  std::function<void()> Move(int32_t m, int32_t mode = 0) {
    return [this, m, mode] {
      f1->SetBasicState(bsStand);
      // Set before StartMove, so the move begins with this mode in the record. Writing it each
      // time also undoes an earlier pose's mode: after Move(25, 1), Move(27) puts it back to 0.
      // Stand() leaves it alone.
      PlayerStatus[1].ReleaseMode = mode;
      f1->StartMove(m);
    };
  }
};

TEST_F(TsarahPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tsarah>(1, 0);
  f2 = std::make_unique<Tsarah>(2, 1);
  // A null sheet ends the test here, before any pose is shot or a strip is saved.
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[9], nullptr);
  TPlayerStatus& s = PlayerStatus[1];
  const auto stand = Stand();
  // Passes no mode, so each move in this strip starts in release mode 0.
  const auto move = [&](int32_t m) { return Move(m); };
  const TPose poses[] = {
      {"standing", stand, 5, 0, {}},
      {"walking", stand, 12, inRight, {}},
      {"jumping", stand, 14, inUp, {}},
      {"crouching", stand, 14, inDown, {}},
      {"hit",
       [&] {
         // The reaction and stun length are written after the state change, so these values are
         // the ones that stand when the closure returns.
         f1->SetBasicState(bsHitStun);
         s.HitReaction = 0;
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"stand A", move(1), 6, 0, {}},
      {"stand C", move(3), 12, 0, {}},
      {"crouch C", move(6), 14, 0, {}},
      {"rising slash", move(21), 12, 0, {}},
      {"blade wave", move(24), 21, 0, {}},
      {"double slash", move(27), 12, 0, {}},
      {"super", move(66), 50, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("tsarah", pose);
  SaveStrip("tsarah");
}

TEST_F(TsarahPictures, TheSecondVersionsStripIsDrawnFromItsFixtureSheets) {
  f1 = std::make_unique<Tsarah2>(1, 0);
  f2 = std::make_unique<Tsarah2>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[10], nullptr);
  // Calls the fixture's starters directly, since one move here needs release mode 1.
  const TPose poses[] = {
      {"standing", Stand(), 5, 0, {}},
      {"walking", Stand(), 12, inRight, {}},
      {"jumping", Stand(), 14, inUp, {}},
      {"crouching", Stand(), 14, inDown, {}},
      {"stand C", Move(3), 18, 0, {}},
      {"crouch C", Move(6), 16, 0, {}},
      {"claw rush", Move(22), 14, 0, {}},
      {"low leap", Move(24), 16, 0, {}},
      {"ice blade dash", Move(25, 1), 18, 0, {}},
      {"leaping slash", Move(27), 28, 0, {}},
      {"ice lances", Move(29), 30, 0, {}},
      {"counter", Move(105), 20, 0, {}},
      {"super", Move(66), 50, 0, {}},
  };
  for (const TPose& pose : poses) ShootPose("tsarah2", pose);
  // Runs after the loop and under the same name as the shots, once the whole table is done.
  SaveStrip("tsarah2");
}

}  // namespace
