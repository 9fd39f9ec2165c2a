/*
 * Checks how TSharedEffects spawns, updates, draws and frees the shared effects kept in row 0 of
 * BattleObjects. A typical test spawns an effect, runs UpdateEffects once per simulated frame,
 * then looks at the slots, the player records, the canvas calls or the recorded sounds. The pass
 * goes through the slots in order, so several tests place effects in chosen slots first. Draws
 * from RandSeed are checked too, because an added, missing or reordered draw would change the
 * random values that follow.
 */
#include "battle/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "fakes/battle_fakes.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {

// Hands out one fake wave per system wave id and records what plays.
class RecordingSystemSounds final : public ISystemSounds {
 public:
  RecordingSystemSounds() {
    // One separate wave object per id, so that its address alone identifies the id in
    // PlaySystemSound.
    for (auto& w : waves_) w = std::make_unique<FakeBattleWave>(22050, 2205);
  }
  const IWave* SystemWave(int32_t id) override { return waves_[id].get(); }
  // Turns the wave pointer back into its id by comparing addresses. A pointer that SystemWave did
  // not hand out is not recorded, and a cooldown other than 3 fails the running test.
  void PlaySystemSound(const IWave* wave, int32_t cooldown, float pitch) override {
    for (int32_t id = 0; id < SystemWaveCount; ++id) {
      if (waves_[id].get() == wave) Played.push_back({id, pitch});
    }
    EXPECT_EQ(cooldown, 3);
  }
  std::vector<std::pair<int32_t, float>> Played;

 private:
  std::unique_ptr<FakeBattleWave> waves_[SystemWaveCount];
};

// Draws of the shared generator between two seeds (bounded search).
int DrawsBetween(uint32_t before, uint32_t after) {
  // Replays the generator's step from the earlier seed until the later one appears; the unsigned
  // product wraps at 32 bits as the generator needs. Comparing before stepping makes equal seeds
  // count as 0 draws, and -1 means the later seed was not reached within the bound.
  uint32_t seed = before;
  for (int n = 0; n < 10000; ++n) {
    if (seed == after) return n;
    seed = seed * 134775813u + 1u;
  }
  return -1;
}

class EffectsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Points at a member of this fixture, so the pointer must not be used once the test object is
    // gone.
    SystemSounds = &sounds;
    // With the camera at the origin, world and drawn coordinates agree: an effect at x 115 is
    // expected at Cx 115.
    CameraX = 0;
    CameraY = 0;
  }
  void TearDown() override {
    ResetSystemSounds();
    BattleTest::TearDown();
  }
  TBattleObject& Slot(int i) { return BattleObjects[0][i]; }
  // Draws made by `run`.
  template <class F>
  int Draws(F run) {
    const uint32_t before = RandSeed;
    run();
    return DrawsBetween(before, RandSeed);
  }
  TSharedEffects fx;
  RecordingSystemSounds sounds;
};

TEST_F(EffectsTest, SpawnTakesTheFirstFreeSlotAndSetsTheCommonFields) {
  // Writing Kind alone is enough to occupy a slot; 0 marks it free. Slot 1 stays free but gets
  // stale values, which the spawn has to clear.
  Slot(0).Kind = fxPuff;
  Slot(1).Color = 0x12345678;
  Slot(1).HitsLeft = 4;
  Slot(1).Age = 9;
  EXPECT_EQ(fx.SpawnEffect(fxRecoveryFlash, 100, 200, -1), 1);
  EXPECT_EQ(Slot(1).Kind, fxRecoveryFlash);
  EXPECT_EQ(Slot(1).Age, 0);
  EXPECT_EQ(Slot(1).X, 100);
  EXPECT_EQ(Slot(1).Y, 200);
  EXPECT_EQ(Slot(1).Direction, -1);
  EXPECT_EQ(Slot(1).Color, 0u);
  EXPECT_EQ(Slot(1).HitsLeft, 0);
}

TEST_F(EffectsTest, LaunchSetsFlightStraightDownAtAngleZero) {
  const int slot = fx.SpawnEffect(fxDebris, 50, 60, 1);
  // The third argument is the angle as a fraction of a full turn, with y growing downwards: 0
  // gives (0, 3) at speed 3, and 0.25 gives (-2, 0) at speed 2.
  fx.LaunchEffect(slot, 3.0f, 0.0f, 0.4f, 0.05f);
  const TBattleObject& o = Slot(slot);
  EXPECT_NEAR(o.FxVX, 0.0f, 1e-5f);
  EXPECT_NEAR(o.FxVY, 3.0f, 1e-5f);
  EXPECT_EQ(o.FxX, 50.0f);
  EXPECT_EQ(o.FxY, 60.0f);
  EXPECT_EQ(o.FxFade, 0.3f);
  EXPECT_EQ(o.FxParam1.AsFloat(), 0.4f);
  EXPECT_EQ(o.FxParam2.AsFloat(), 0.05f);
  EXPECT_EQ(o.Color, 0x22FFFFFFu);
  fx.LaunchEffect(slot, 2.0f, 0.25f, 0.4f, 0.05f);
  EXPECT_NEAR(Slot(slot).FxVX, -2.0f, 1e-5f);  // a quarter turn: to the left
}

TEST_F(EffectsTest, RandomDrawsPerKindInTheirOrder) {
  struct Case {
    int32_t kind, spawnDraws, lifeDraws;
  };
  // Life draws: the debris angles of the sparks' first five frames; the pillars and
  // shards of the release start; everything spawned by the super flash.
  const Case cases[] = {
      {fxHitSpark, 1, 0},      {fxHitSparkLarge, 1, 5}, {fxHitBurst, 2, 5},     {fxHitFlare, 2, 5},
      {fxClash, 0, 0},         {fxGuardSpark, 1, 0},    {fxHitBurstAlt, 2, 5},  {fxPuff, 0, 0},
      {fxExFlash, 0, 0},       {fxRecoveryFlash, 0, 0}, {fxDebris, 0, 0},       {fxSparkle, 0, 0},
      {fxHitBurstSpin, 2, 5},  {fxArmourHit, 0, 0},     {fxOverlayFlash, 0, 0}, {fxReleasePillar, 0, 0},
      {fxReleaseAura, 1, 0},   {fxSuperStreak, 1, 0},   {fxSuperRay, 2, 0},     {fxSuperSpark, 2, 0},
      {fxSuperCross, 0, 0},    {fxJustDefence, 0, 0},   {fxReleaseStart, 0, 16 * 2 + 19 * 2},
      // 15 streaks, 8 rays, 15 sparks (the flash lives 30 frames; odd, 4n+1, even)
      {fxSuperFlash, 0, 15 * 1 + 8 * 2 + 15 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Emptying the records puts the next spawn in slot 0, which the checks below rely on.
    ResetBattleRecords();
    PlayerStatus[1].BasicState = bsStand;
    int slot = -1;
    EXPECT_EQ(Draws([&] { slot = fx.SpawnEffect(c.kind, 200, 300, 1); }), c.spawnDraws);
    EXPECT_EQ(slot, 0);
    int life = 0;
    // The whole row is updated, so the sum includes draws made by effects that this one spawned:
    // for fxSuperFlash 15 + 16 + 30 = 61.
    for (int frame = 0; frame < 80; ++frame) life += Draws([&] { fx.UpdateEffects(); });
    EXPECT_EQ(Slot(0).Kind, 0) << "freed within 80 frames";
    EXPECT_EQ(life, c.lifeDraws);
  }
}

TEST_F(EffectsTest, InitialisationDrawOrder) {
  RandSeed = 77;
  // A private generator with the same seed predicts the draws without touching RandSeed.
  TRandomGenerator mirror{77};
  const float first = static_cast<float>(mirror.Fraction());
  const float second = static_cast<float>(mirror.Fraction());
  // The flare puts its first draw in FxParam2 and its second in FxAngle, while the burst below
  // does the opposite. Swapping them would keep the draw count and still change the picture.
  const int flare = fx.SpawnEffect(fxHitFlare, 0, 0, 1);
  EXPECT_EQ(Slot(flare).FxParam2.AsFloat(), first);
  EXPECT_EQ(Slot(flare).FxAngle, second);
  RandSeed = 77;
  const int burst = fx.SpawnEffect(fxHitBurst, 0, 0, 1);
  EXPECT_EQ(Slot(burst).FxAngle, first);
  EXPECT_EQ(Slot(burst).FxParam2.AsFloat(), second);
  EXPECT_EQ(sounds.Played, (std::vector<std::pair<int32_t, float>>{{swHitS07A, 1.1f}, {swBisi2, 0.95f}}));
}

TEST_F(EffectsTest, EffectsSpawnedByAnUpdateRunThisPassOnlyInLaterSlots) {
  // Two occupied slots push the flash to slot 2, leaving one free slot before it and the rest
  // after it once slot 0 is cleared.
  Slot(0).Kind = fxPuff;
  Slot(1).Kind = fxPuff;
  ASSERT_EQ(fx.SpawnEffect(fxSuperFlash, 100, 100, 1), 2);
  Slot(0) = TBattleObject{};  // the flash now sits at 2 with slot 0 free
  fx.UpdateEffects();
  // Age 1 of the flash: a streak (slot 0, before the flash), a ray (3) and a cross (4).
  EXPECT_EQ(Slot(0).Kind, fxSuperStreak);
  // The pass had already gone by slot 0, so the streak waits for the next frame; the ray and cross
  // lie ahead of the pass and reach age 1 now.
  EXPECT_EQ(Slot(0).Age, 0);
  EXPECT_EQ(Slot(3).Kind, fxSuperRay);
  EXPECT_EQ(Slot(3).Age, 1);
  EXPECT_EQ(Slot(4).Kind, fxSuperCross);
  EXPECT_EQ(Slot(4).Age, 1);
}

TEST_F(EffectsTest, ASpawnBeforeThePassIsUpdatedAndDrawnInTheSameFrame) {
  const int slot = fx.SpawnEffect(fxClash, 115, 130, 1);
  fx.UpdateEffects();
  EXPECT_EQ(Slot(slot).Age, 1);
  ASSERT_EQ(canvas.Draws.size(), 1u);
  const BattleDrawCall& d = canvas.Draws[0];
  EXPECT_EQ(d.Tex, EffectTextures[0]);
  // One fade step has been taken before the first draw: alpha 0xFF - 0x20 = 0xDF.
  EXPECT_EQ(d.Colour, 0xFFCF8FFFu - 0x20000000u);
  EXPECT_EQ(d.ScaleX, 10.0f);
  EXPECT_EQ(d.Layer, 300);
  EXPECT_EQ(d.Bilinear, 0);
  EXPECT_EQ(d.Cx, 115.0f);
  for (int i = 0; i < 6; ++i) fx.UpdateEffects();
  EXPECT_EQ(Slot(slot).Kind, 0);  // freed at 7, drawn on that frame too
  EXPECT_EQ(canvas.Draws.size(), 7u);
}

TEST_F(EffectsTest, AFullRowRefusesSpawnsButSparksStillDrawTheirDebrisAngles) {
  // Fills the row directly, then frees slot 0 for the one spark under test.
  for (int i = 0; i < EffectSlots; ++i) Slot(i).Kind = fxRecoveryFlash;
  Slot(0).Kind = 0;
  ASSERT_EQ(fx.SpawnEffect(fxHitSparkLarge, 10, 10, 1), 0);
  const TBattleObject last = Slot(40);
  EXPECT_EQ(fx.SpawnEffect(fxHitSpark, 1, 2, 1), -1);
  // Callers may pass on a refused spawn's -1, so launching it must leave the row untouched.
  fx.LaunchEffect(-1, 1.0f, 0.0f, 1.0f, 1.0f);
  // The angle is drawn before it is known whether the debris gets a slot, which keeps the random
  // sequence independent of how full the row is.
  EXPECT_EQ(Draws([&] { fx.UpdateEffects(); }), 1);  // the debris angle, for no debris
  EXPECT_EQ(Slot(40).FxVX, last.FxVX);
  // A stray launch would have replaced this colour; the single alpha step shows that only the
  // slot's own update ran.
  EXPECT_EQ(Slot(40).Color, last.Color + 0x04000000u);  // only its own update
  EXPECT_EQ(Slot(40).Kind, fxRecoveryFlash);
}

TEST_F(EffectsTest, ClashSparkDebrisFliesAtSixWithVariantOne) {
  const int slot = fx.SpawnEffect(fxHitSparkLarge, 100, 100, -1);
  // Set after the spawn but before the first update, which is when the debris is launched.
  Slot(slot).Variant = 1;
  fx.UpdateEffects();
  const TBattleObject& debris = Slot(1);
  ASSERT_EQ(debris.Kind, fxDebris);
  // The direction is random, so only the length of the velocity can be checked.
  const float speed = std::hypot(debris.FxVX, debris.FxVY);
  EXPECT_NEAR(speed, 6.0f, 1e-4f);
  EXPECT_EQ(debris.FxParam1.AsFloat(), 0.5f);
}

TEST_F(EffectsTest, ShakeSwingsAndFallsBackToRest) {
  // Here y is the starting swing and the last argument the length: twelve swinging frames, then
  // rest on the thirteenth. The sign changes after frame 1 and then every two frames, and the
  // swing shrinks by 2 on frames 4, 8 and 12.
  fx.SpawnEffect(fxShake, 0, 16, 12);
  std::vector<int32_t> ys;
  for (int i = 0; i < 13; ++i) {
    fx.UpdateEffects();
    ys.push_back(ShakeY);
    EXPECT_EQ(ShakeX, 0);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{-16, 16, 16, -14, -14, 14, 14, -12, -12, 12, 12, -10, 0}));
  EXPECT_EQ(Slot(0).Kind, 0);
}

TEST_F(EffectsTest, GuardSparkSoundsByTheGuardingPlayersState) {
  PlayerStatus[2].BasicState = bsGuard;
  PlayerStatus[2].SpriteDir = -1;
  // The last argument is the guarding player, not a direction; the slot keeps it in Variant and
  // takes Direction from that player's SpriteDir.
  const int slot = fx.SpawnEffect(fxGuardSpark, 100, 100, 2);
  EXPECT_EQ(Slot(slot).Variant, 2);
  EXPECT_EQ(Slot(slot).Direction, -1);
  EXPECT_EQ(sounds.Played, (std::vector<std::pair<int32_t, float>>{{swGua, 1.0f}, {swGua2, 1.0f}}));
  sounds.Played.clear();
  PlayerStatus[2].BasicState = bsJustDefence;
  fx.SpawnEffect(fxGuardSpark, 100, 100, 2);
  EXPECT_EQ(sounds.Played, (std::vector<std::pair<int32_t, float>>{{swGua2, 1.0f}}));
}

TEST_F(EffectsTest, ANewerSparkleChainEndsTheOlderOnlyFromAHigherSlot) {
  PlayerStatus[1].X = 200;
  PlayerStatus[1].Y = 370;
  PlayerStatus[1].HalfHeight = 40;
  // Older chain in slot 0, newer in slot 1: the older sees the flag and ends.
  fx.SpawnEffect(fxSparkleChain, 1, 0, 1);
  fx.UpdateEffects();
  fx.SpawnEffect(fxSparkleChain, 1, 0, 1);
  fx.UpdateEffects();
  EXPECT_EQ(Slot(0).Kind, 0);
  EXPECT_EQ(Slot(1).Kind, fxSparkleChain);
  EXPECT_EQ(Slot(1).Y, 330);

  // Older chain in slot 1, newer in slot 0: the newer clears the flag first; both run.
  ResetBattleRecords();
  fx.Reset();
  PlayerStatus[1].HalfHeight = 40;
  PlayerStatus[1].Y = 370;
  // Holds slot 0 so that the older chain has to go to slot 1.
  Slot(0).Kind = fxPuff;
  fx.SpawnEffect(fxSparkleChain, 1, 0, 1);  // slot 1
  fx.UpdateEffects();
  Slot(0) = TBattleObject{};
  fx.SpawnEffect(fxSparkleChain, 1, 0, 1);  // slot 0
  // With the update above, the older chain has now had six updates and the newer one five.
  for (int i = 0; i < 5; ++i) fx.UpdateEffects();
  EXPECT_EQ(Slot(0).Kind, fxSparkleChain);
  EXPECT_EQ(Slot(1).Kind, fxSparkleChain);
  // The older one (age 6) spawned its first sparkle.
  bool sparkle = false;
  for (int i = 2; i < EffectSlots; ++i) sparkle |= Slot(i).Kind == fxSparkle;
  EXPECT_TRUE(sparkle);
}

TEST_F(EffectsTest, ReleaseAuraColourFollowsTheVariantSetAfterTheSpawn) {
  const int on = fx.SpawnEffect(fxReleaseAura, 100, 100, 1);
  Slot(on).Variant = 1;
  fx.UpdateEffects();
  ASSERT_EQ(canvas.Draws.size(), 2u);
  EXPECT_EQ(canvas.Draws[0].Colour, 0xFFFF4F4Fu);  // red, no step before age 4
  canvas.Draws.clear();
  // Frees the slot so that the first aura adds no draws to the second check.
  Slot(on) = TBattleObject{};
  const int off = fx.SpawnEffect(fxReleaseAura, 100, 100, 1);
  Slot(off).Variant = 0;
  fx.UpdateEffects();
  EXPECT_EQ(canvas.Draws[0].Colour, 0xFF4F8FFFu);  // blue
}

TEST_F(EffectsTest, TintsWriteThePlayerAndEnd) {
  fx.SpawnEffect(fxArmourHit, 0, 0, 2);
  fx.UpdateEffects();
  EXPECT_EQ(PlayerStatus[2].BodyColor, 0xFFFF0000u);
  // Eleven updates so far: green and blue have risen together from 0 to 0x12. By update 21 the
  // tint is back to white and its slot is free.
  for (int i = 0; i < 10; ++i) fx.UpdateEffects();
  EXPECT_EQ(PlayerStatus[2].BodyColor, 0xFFFF1212u);
  for (int i = 0; i < 10; ++i) fx.UpdateEffects();
  EXPECT_EQ(PlayerStatus[2].BodyColor, 0xFFFFFFFFu);
  EXPECT_EQ(Slot(0).Kind, 0);

  fx.SpawnEffect(fxOverlayFlash, 0, 0, 1);
  fx.UpdateEffects();
  EXPECT_EQ(PlayerStatus[1].OverlayOn, 1);
  // Alpha loses 0x09 on the first update already, 0xCC to 0xC3; on the twelfth the overlay is
  // switched off.
  EXPECT_EQ(PlayerStatus[1].OverlayColor, 0xCCFFFFCCu - 0x09000000u);
  for (int i = 0; i < 11; ++i) fx.UpdateEffects();
  EXPECT_EQ(PlayerStatus[1].OverlayOn, 0);
  EXPECT_EQ(Slot(0).Kind, 0);
}

TEST_F(EffectsTest, EffectsNamingNoPlayerAreDroppedAndLogged) {
  const TPlayerStatus before = PlayerStatus[1];
  // The player number is the last argument for the tints and the guard spark, but x for the chain.
  // Each of the four numbers lies outside 1 and 2 and costs one log line.
  fx.SpawnEffect(fxArmourHit, 0, 0, 3);
  fx.SpawnEffect(fxOverlayFlash, 0, 0, 0);
  const int chain = fx.SpawnEffect(fxSparkleChain, 7, 0, 1);
  const int guard = fx.SpawnEffect(fxGuardSpark, 0, 0, -1);
  // These two are gone before an update runs; the tints are checked after the pass.
  EXPECT_EQ(Slot(chain).Kind, 0);
  EXPECT_EQ(Slot(guard).Kind, 0);
  fx.UpdateEffects();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).Kind, 0);
  EXPECT_EQ(PlayerStatus[1].BodyColor, before.BodyColor);
  EXPECT_EQ(logLines.size(), 4u);
}

TEST_F(EffectsTest, CaptionsSlideOutwardsOnScreen) {
  fx.SpawnEffect(fxJustDefence, 0, 0, 1);
  fx.SpawnEffect(fxReleaseCaption, 0, 0, 2);
  for (int i = 0; i < 12; ++i) fx.UpdateEffects();
  EXPECT_EQ(Slot(0).X, 60);
  EXPECT_EQ(Slot(0).Y, 60);
  EXPECT_EQ(Slot(1).X, 260);
  EXPECT_EQ(Slot(1).Y, 90);
  // Slot 1 is updated after slot 0, so the last call belongs to player 2's caption.
  const BattleDrawCall& d = canvas.Draws.back();
  EXPECT_EQ(d.Tex, SysTexture);
  EXPECT_EQ(d.Layer, 200);
  EXPECT_EQ(d.Cx, 260.0f);  // screen coordinates, no camera
  // 71 updates in total, by which time player 1's caption has freed its slot.
  for (int i = 0; i < 59; ++i) fx.UpdateEffects();
  EXPECT_EQ(Slot(0).Kind, 0);
}

}  // namespace
