// Tchako2's special moves: the ice fog (21, 22, 23), which makes clouds or, with clouds
// on the stage, bursts them all into pillars; the light (24, 25, 26), volleys of rays;
// the ice monoliths of the just-defence counter (105).
#include "fighters/tchako2/tchako2.h"

#include "state/game_state.h"

using namespace chako2;

namespace {

// Where each fog move leaves its clouds (x per SpriteDir) and how they move.
struct TCloudRow {
  int32_t Move;
  int32_t Dx[3];
  int32_t Count;
  int32_t Mode;
};
constexpr TCloudRow kClouds[] = {{21, {20}, 1, 0}, {22, {30}, 1, 1}, {23, {-10, 70, 150}, 3, 0}};

}  // namespace

// The ice fog. Frame 1 branches on the clouds on the stage: none makes clouds (a hop
// back with frost waves), some bursts them (on the ground from frame 201, in the air
// from 301). HitStunFrames marks a fog made in the air.
void Tchako2::MoveFog() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Recovery = 19, .Name = Chako2NameFog, .Charge = 20};
    OpenMove(kOpening);
    FogBurst = 0;
    s.HitStunFrames = 0;
    if (FogCount > 0) {
      const bool air = s.Airborne != 0;
      SetSpriteCell(air ? Chako2Cell("air burst start") : Chako2Cell("burst start"));
      s.SheetIndex = air ? 2 : 7;
      s.MoveFrame = air ? 301 : 201;
    } else {
      SetSpriteCellShifted(Chako2Cell("fog 1"), -7);
      s.SheetIndex = 1;
      PlayRandomVoice({46, 10, -1});
      if (s.Airborne != 0) {
        s.HitStunFrames = 1;
        s.AirTime = 0;
        s.JumpVelocity = 0;
      }
      if (s.Move == 23) {
        if (s.Charge >= 500) {
          StartExFlash();
        } else {
          s.Move = 21;  // paid for, it runs as the plain fog
        }
      }
    }
    c.ActionRank = 45;  // also after the EX flash, which raised it
  } else if (f == 2) {
    s.Invulnerable = 0;
    if (s.Move == 23 && SuperFlashActive != 0) ThawFlashObjects();
    if (s.HitStunFrames == 1) s.MoveFrame = 7;
  } else if (f == 8) {
    SetSpriteCellShifted(Chako2Cell("fog 2"), 2);
    SystemSound("air02.wav", 3, 1.0f);
  } else if (f == 12) {
    SetSpriteCellShifted(Chako2Cell("fog 3"), 11);
    SpawnObject(okFrostWave, s.X + 35 * d, s.Y - 17, 0);
  } else if (f == 16) {
    SetSpriteCellShifted(Chako2Cell("fog 4"), 19);
    SpawnObject(okFrostWave, s.X + 30 * d, s.Y - 17, 0);
  } else if (f == 20) {
    SetSpriteCellShifted(Chako2Cell("fog 5"), 10);
    s.VelocityX = -3 * d;
    s.AirTime = -2;
    s.JumpVelocity = -4;
    s.Airborne = 1;
    SpawnObject(okFrostWave, s.X + 16 * d, s.Y - 17, 0);
    for (const TCloudRow& r : kClouds) {
      if (r.Move != s.Move) continue;
      for (int32_t i = 0; i < r.Count; ++i) SpawnObject(okFogCloud, s.X + r.Dx[i] * d, s.Y - 17, r.Mode);
    }
    if (s.ReleaseMode > 0) {
      SpawnObject(okGreatIceSpike, s.X + 62 * d, s.Y - 42, 0);
      SystemSound("freeze04.wav", 3, 1.0f);
    } else {
      s.SpecialTimer = 99;
    }
  } else if (f == 25) {
    SetSpriteCellShifted(Chako2Cell("fog 6"), 3);
    c.ActionRank = 30;
  } else if (f == 32) {
    SetSpriteCell(Chako2Cell("fog 7"));
    s.VelocityX = -d;
  } else if (f == 39) {
    SetSpriteCell(Chako2Cell("fog 8"));
    s.SpecialTimer = 99;
  } else if (f == 109 || f == 238 || f == 342) {
    EndMove();
    return;
  } else if (f > 200 && f < 300) {
    FogBurstOnGround(f);
  } else if (f > 300) {
    FogBurstInAir(f);
  }
  if (s.MoveFrame >= 21 && s.MoveFrame <= 100) {
    s.X += s.VelocityX;
    if (s.Airborne == 0) {
      SetSpriteCellShifted(Chako2Cell("fog landing"), 2);
      SystemSound("wsto.wav", 3, 1.15f);
      s.VelocityX = 0;
      s.MoveFrame = 100;
    }
  }
  if (s.Move == 23 && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}

// The burst on the ground (frames 201 to 238): every cloud becomes a pillar at 216.
void Tchako2::FogBurstOnGround(int32_t f) {
  if (f == 203) {
    SetSpriteCellShifted(Chako2Cell("burst 1"), 8);
  } else if (f == 212) {
    SetSpriteCellShifted(Chako2Cell("burst 2"), 8);
    PlayRandomVoice({42, 16, 7, -1});
  } else if (f == 216) {
    SetSpriteCellShifted(Chako2Cell("burst 3"), 12);
    FogBurst = 1;
    Ctl().BufferWindow = 12;
  } else if (f == 234) {
    SetSpriteCellShifted(Chako2Cell("burst 4"), 3);
    Ctl().ActionRank = 9;
  }
}

// The burst in the air (frames 301 to 342): a hop back, every cloud a pillar at 318.
void Tchako2::FogBurstInAir(int32_t f) {
  TPlayerStatus& s = Self();
  if (f == 304) {
    SetSpriteCell(Chako2Cell("air burst 1"));
    s.SheetIndex = 1;
    s.VelocityX = -2 * s.SpriteDir;
    s.AirTime = -2;
    s.JumpVelocity = -4;
  } else if (f == 315) {
    SetSpriteCell(Chako2Cell("air burst 2"));
    PlayRandomVoice({42, 16, 7, -1});
  } else if (f == 318) {
    SetSpriteCell(Chako2Cell("air burst 3"));
    FogBurst = 1;
    Ctl().BufferWindow = 12;
  } else if (f == 336) {
    Ctl().ActionRank = 9;
  }
  if (f <= 341) s.X += s.VelocityX;
}

// A pair of light rays from her feet, forward and backward, at `angle` 256ths of a turn.
void Tchako2::RayPair(int32_t angle) {
  const TPlayerStatus& s = Self();
  SpawnObject(okLightRay, s.X + 10 * s.SpriteDir, 365, angle, 0.0f);
  SpawnObject(okLightRay, s.X - 10 * s.SpriteDir, 365, angle, 1.0f);
}

// The light: a column of light and three pairs of rays, low (24) or steep (25); the EX
// (26) fires the low volley, then the steep one. HitStunFrames marks the EX.
void Tchako2::MoveLight() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const bool steep = s.Move == 25;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = Chako2Cell("light start"), .Rank = 45,
                                             .Recovery = 22, .Name = Chako2NameLight, .Charge = 25};
      OpenMove(kOpening);
      PlayRandomVoice({42, -1, -1});
      s.HitStunFrames = 0;
      if (s.Move == 26) {  // the voice comes before the flash: the flash stays here
        StartExFlash();
        MoveName = Chako2NameExLight;
        s.HitStunFrames = 1;
        s.Move = 24;
        s.MoveFrame = 6;
      }
      break;
    }
    case 7:
      SetSpriteCell(Chako2Cell("light raise"));
      s.SheetIndex = 1;
      s.Invulnerable = 0;
      if (SuperFlashActive != 0) ThawFlashObjects();
      break;
    case 12:
      s.SheetIndex = 2;
      SetSpriteCell(ChakoCell("ice 1"));
      SpawnObject(okSparkle, s.X + 18 * s.SpriteDir, s.Y - 55, 0, 1.2f);
      c.ActionRank = 15;
      break;
    case 24:
    case 88:
      SetSpriteCell(ChakoCell("ice 2"));
      break;
    case 28:
      SetSpriteCell(ChakoCell("ice 3"));
      SpawnObject(okLightColumn, s.X, 370, 0, 0.0f);
      RayPair(steep ? 34 : 8);
      SystemSound("wshine.wav", 3, 1.0f);
      break;
    case 34:
      RayPair(steep ? 40 : 16);
      break;
    case 40:
      RayPair(steep ? 46 : 22);
      break;
    case 45:
      if (s.HitStunFrames == 1) {
        s.HitStunFrames = 0;
        s.MoveFrame = 27;
        s.Move = 25;
      } else {
        s.MoveFrame = 79;
      }
      break;
    case 92:
      SetSpriteCell(ChakoCell("ice 1"));
      break;
    case 96:
      SetSpriteCell(ChakoCell("ice end"));
      s.SheetIndex = 0;
      break;
    case 102:
      EndMove();
      break;
    default:
      break;
  }
}

// The just-defence counter: a hop back raising three ice monoliths in a row; it lands
// into bsLanding as soon as she touches the ground after frame 13.
void Tchako2::MoveMonolith() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = Chako2Cell("monolith 1"), .Rank = 99, .Recovery = 7,
                                           .Invulnerable = 1, .Name = Chako2NameMonolith, .Charge = 10};
    OpenMove(kOpening);
    s.VelocityX = 0;
  } else if (f == 8) {
    SetSpriteCell(Chako2Cell("monolith 2"));
    s.VelocityX = -d;
    s.JumpVelocity = -3;
    s.AirTime = -2;
    s.Airborne = 1;
    s.GravityDivisor = 42;
    PlayRandomVoice({16, 6, 7, -1});
  } else if (f == 12) {
    SetSpriteCell(Chako2Cell("monolith 3"));
    SpawnObject(okMonolith, s.X + 30 * d, 370, 1, 0.0f);
    SystemSound("wbom09.wav", 3, 1.4f);
    BattleEffects->SpawnEffect(9, 0, 5, 10);
    Flash(30, 0x44000033);
  } else if (f == 18) {
    SpawnObject(okMonolith, s.X + 80 * d, 370, 1, 0.0f);
  } else if (f == 24) {
    SpawnObject(okMonolith, s.X + 130 * d, 370, 1, 0.0f);
    c.ActionRank = 19;
  }
  DrawSpans(f, AirCFlash);
  s.X += s.VelocityX;
  if (f >= 14 && (f >= 100 || s.Airborne == 0)) {
    s.Move = 0;
    s.Invulnerable = 0;
    EnterState(bsLanding);
  }
}
