// Tlucy drawn through the real renderer with the fixture's sheets: a strip of her
// states and moves saved under the build folder's "pictures" for a look (her effects'
// sheets are never loaded, so only her body shows).
#include "fighters/fighter_pictures.h"
#include "fighters/tlucy/tlucy.h"

namespace {

using TlucyPictures = FighterPictures;

TEST_F(TlucyPictures, StripOfStatesAndMovesIsDrawnFromTheFixtureSheets) {
  f1 = std::make_unique<Tlucy>(1, 0);
  f2 = std::make_unique<Tlucy>(2, 1);
  ASSERT_NE(f1->Sheets[0], nullptr);
  ASSERT_NE(f1->Sheets[2], nullptr);
  ASSERT_EQ(f1->Sheets[7], nullptr);
  const auto move = [this](int32_t m) { return EnterMove(m); };
  std::vector<TPose> poses = BasicPoses();
  for (const TPose& p : std::initializer_list<TPose>{
           {"stand C", move(3), 12, 0, {}},
           {"crouch C", move(6), 14, 0, {}},
           {"rising burst", move(21), 12, 0, {}},
           {"leap strike", move(24), 16, 0, {}},
           {"ice shards", move(27), 14, 0, {}},
           {"dive", move(30), 6, 0, {}},
           {"super", move(66), 50, 0, {}},
       })
    poses.push_back(p);
  for (const TPose& pose : poses) ShootPose("tlucy", pose);
  SaveStrip("tlucy");
}

}  // namespace
