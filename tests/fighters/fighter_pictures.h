// Fighters drawn through the real renderer (OpenGL under the offscreen driver) with the
// fixture's sheets: a test fixture that runs two fighters frame by frame, reads the
// picture back and keeps pictures of poses as a strip under the build folder's
// "pictures" for a look.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/fighter_base.h"
#include "battle/live_services.h"
#include "fakes/battle_fakes.h"
#include "fakes/temp_dir.h"
#include "media/alpha32.h"
#include "media/texture_list.h"
#include "platform/bitmap.h"
#include "platform/display.h"

class FighterPictures : public BattleTest {
 protected:
  static constexpr uint32_t kBackground = 0x304050;

  // A pose: how player 1 enters it, then frames with `Held` held (fewer once Done holds).
  struct TPose {
    const char* Name;
    std::function<void()> Enter;
    int Frames;
    uint8_t Held;
    std::function<bool()> Done;
  };

  void SetUp() override;
  // The poses every fighter has, entered by player 1's basic states: standing, walking,
  // jumping, crouching, guarding, hit and knocked down.
  std::vector<TPose> BasicPoses();
  // Ways into a pose for player 1: a basic state; a move started from standing; a move
  // started from a jump.
  std::function<void()> EnterState(int32_t state);
  std::function<void()> EnterMove(int32_t move);
  // A move started from standing with a full meter and charge, the meter full again
  // after the start (a super's picture, not its cost).
  std::function<void()> EnterMoveWithFullMeter(int32_t move);
  std::function<void()> EnterAirMove(int32_t move);
  void TearDown() override;

  // Runs `frames` frames of both fighters (player 1 with `p1` held), or fewer once
  // `done` holds, and returns the last frame's picture.
  std::vector<uint32_t> Shoot(int frames, uint8_t p1, const std::function<bool()>& done = {});
  // The pixels of `picture` that are not background in the band of the screen from
  // y 100 down, 40 pixels either side of x `sx`.
  static int32_t DrawnAround(const std::vector<uint32_t>& picture, int32_t sx);
  // Adds `picture` to the strip as pose `name` and saves it alone as <prefix>_<name>.bmp.
  void Keep(const std::string& prefix, const std::string& name, const std::vector<uint32_t>& picture);
  // Player 1 standing at x 180 on the ground enters `pose` and is shot; the body must
  // show where it stands; the picture is kept.
  void ShootPose(const std::string& prefix, const TPose& pose);
  // Saves the strip of the kept poses as <prefix>_strip.bmp.
  void SaveStrip(const std::string& prefix);

  TempDir dir;
  std::unique_ptr<TDDDD> display;
  std::unique_ptr<TAlpha32> alpha;
  std::unique_ptr<TTextureList> textures;
  std::unique_ptr<TRendererCanvas> live;
  std::unique_ptr<Tcch> f1, f2;

 private:
  std::string savedExe_;
  std::vector<std::vector<uint32_t>> kept_;
};
