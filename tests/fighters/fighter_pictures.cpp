/*
 * Draws fighters with the real renderer and turns the result into pictures on disk. SetUp lays out
 * the fixture's files, opens a display and points the global canvas and alpha layer at objects
 * built on it; TearDown undoes this. A test makes f1 and f2 itself, then passes poses to
 * ShootPose, which enters the pose, runs frames through Shoot, checks that a body was drawn and
 * hands the picture to Keep. SaveStrip comes last, as it joins what Keep has gathered.
 */
#include "fighters/fighter_pictures.h"

#include "fakes/driver_startup.h"
#include "fakes/laid_fixture.h"
#include "platform/files.h"
#include "state/game_state.h"

namespace {

std::string PictureFolder() { return std::string(KIRAMETH_BUILD_DIR) + "/pictures/"; }

}  // namespace

void FighterPictures::SetUp() {
  BattleTest::SetUp();
  savedExe_ = ExeDir;
  std::string error;
  ASSERT_TRUE(LayFixture(dir.path(), &error)) << error;
  files::SetExeDir(dir.path());
  {
    DriverStartUp quiet;
    display = CreateDisplay(DisplayOptions{}, &error);
  }
  // Without a display the test is skipped, not failed. TearDown still runs then, with most of the
  // pointers empty.
  if (!display) GTEST_SKIP() << "no display: " << error;
  alpha = std::make_unique<TAlpha32>(&display->RenderBackend(), &display->TextureDevice());
  Alpha32 = alpha.get();
  textures = std::make_unique<TTextureList>(display->TextureDevice());
  live = std::make_unique<TRendererCanvas>(*textures);
  BattleCanvas = live.get();
}

// Goes from user to used: the fighters first, then the canvas, textures and alpha layer built on
// the display, and the display last. The globals are turned away from each object before it is
// destroyed.
void FighterPictures::TearDown() {
  f1.reset();
  f2.reset();
  BattleCanvas = &canvas;
  live.reset();
  textures.reset();
  Alpha32 = nullptr;
  alpha.reset();
  display.reset();
  files::SetExeDir(savedExe_);
  BattleTest::TearDown();
}

std::function<void()> FighterPictures::EnterState(int32_t state) {
  return [this, state] { f1->SetBasicState(state); };
}

std::function<void()> FighterPictures::EnterMove(int32_t move) {
  return [this, move] {
    f1->SetBasicState(bsStand);
    f1->StartMove(move);
  };
}

std::function<void()> FighterPictures::EnterMoveWithFullMeter(int32_t move) {
  return [this, move] {
    TPlayerStatus& s = PlayerStatus[1];
    f1->SetBasicState(bsStand);
    s.Charge = 80000;
    s.Meter = 80000;
    f1->StartMove(move);
    s.Meter = 80000;
  };
}

std::function<void()> FighterPictures::EnterAirMove(int32_t move) {
  return [this, move] {
    f1->SetBasicState(bsStand);
    // Eight frames with up held take player 1 into the jump; they run before the pose's own
    // frames.
    Shoot(8, inUp);
    f1->StartMove(move);
  };
}

std::vector<FighterPictures::TPose> FighterPictures::BasicPoses() {
  TPlayerStatus& s = PlayerStatus[1];
  // The poses refer to this fighter, so f1 must be set before the call and must outlive them.
  Tcch& f = *f1;
  return {
      {"standing", [&f] { f.SetBasicState(bsStand); }, 5, 0, {}},
      {"walking", [&f] { f.SetBasicState(bsStand); }, 12, inRight, {}},
      {"jumping", [&f] { f.SetBasicState(bsStand); }, 14, inUp, {}},
      {"crouching", [&f] { f.SetBasicState(bsStand); }, 8, inDown, {}},
      {"guarding",
       [&f, &s] {
         f.SetBasicState(bsGuard);
         s.HitStunFrames = 0;
       },
       3, 0, {}},
      {"hit",
       [&f, &s] {
         f.SetBasicState(bsHitStun);
         s.HitReaction = 0;
         s.HitStunFrames = 20;
       },
       5, 0, {}},
      {"knocked down", [&f] { f.SetBasicState(bsDown); }, 200, 0, [&s] { return s.StateFrame >= 105; }},
  };
}

std::vector<uint32_t> FighterPictures::Shoot(int frames, uint8_t p1, const std::function<bool()>& done) {
  // `done` is asked before each frame, so if it holds at once no frame runs and the picture is
  // read as it stands.
  for (int i = 0; i < frames && !(done && done()); ++i) {
    input.Push(1, p1);
    input.Push(2, 0);
    ++BattleFrame;
    ++FightFrame;
    display->ClearPicture(kBackground);
    f1->Tick();
    f2->Tick();
    // The flush must follow both ticks and precede the reading, or what the alpha layer gathered
    // is missing from the picture.
    alpha->Flush();
  }
  return display->ReadPicture();
}

int32_t FighterPictures::DrawnAround(const std::vector<uint32_t>& picture, int32_t sx) {
  int32_t drawn = 0;
  for (int32_t y = 100; y < PictureHeight; ++y) {
    // Clamped to the picture: with sx 20 the columns run from 0 to 59.
    for (int32_t x = std::max(0, sx - 40); x < std::min(PictureWidth, sx + 40); ++x) {
      drawn += (picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFF) != kBackground;
    }
  }
  return drawn;
}

void FighterPictures::Keep(const std::string& prefix, const std::string& name, const std::vector<uint32_t>& picture) {
  kept_.push_back(picture);
  Bitmap one(PictureWidth, PictureHeight, 24);
  for (int32_t y = 0; y < PictureHeight; ++y) {
    for (int32_t x = 0; x < PictureWidth; ++x) one.SetPixelRGB(x, y, picture[static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFF);
  }
  std::string file = name;
  // "knocked down" is saved as knocked_down.
  for (char& ch : file) ch = ch == ' ' ? '_' : ch;
  files::CreateFolders(PictureFolder());
  EXPECT_TRUE(files::WriteFileAtomic(PictureFolder() + prefix + "_" + file + ".bmp", EncodeBmp(one)));
}

void FighterPictures::ShootPose(const std::string& prefix, const TPose& pose) {
  SCOPED_TRACE(pose.Name);
  TPlayerStatus& s = PlayerStatus[1];
  s.X = 180;
  s.Y = GroundY;
  s.Airborne = 0;
  pose.Enter();
  const std::vector<uint32_t> picture = Shoot(pose.Frames, pose.Held, pose.Done);
  // The body is drawn where the fighter stands: not all background around it.
  EXPECT_GT(DrawnAround(picture, s.X - CameraX), 400);
  Keep(prefix, pose.Name, picture);
}

void FighterPictures::SaveStrip(const std::string& prefix) {
  // The third picture starts at twice PictureWidth. The folder is the one Keep created.
  Bitmap strip(PictureWidth * static_cast<int32_t>(kept_.size()), PictureHeight, 24);
  for (size_t n = 0; n < kept_.size(); ++n) {
    for (int32_t y = 0; y < PictureHeight; ++y) {
      for (int32_t x = 0; x < PictureWidth; ++x) {
        strip.SetPixelRGB(static_cast<int32_t>(n) * PictureWidth + x, y,
                          kept_[n][static_cast<size_t>(y) * PictureWidth + x] & 0xFFFFFF);
      }
    }
  }
  EXPECT_TRUE(files::WriteFileAtomic(PictureFolder() + prefix + "_strip.bmp", EncodeBmp(strip)));
}
