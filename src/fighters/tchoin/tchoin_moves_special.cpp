// Tchoin's specials and super: the ice frog (21-23), the shot or the beam (24-26, the
// branch fixed on the first frame by release mode), the daydream volley (27-29 and the
// guard cancel 105) and the super pose (66). The release moves are the framework's.
#include "battle/effects.h"
#include "fighters/tchoin/tchoin.h"
#include "fighters/tchoin/tchoin_data.h"
#include "state/game_state.h"

using namespace choin;

namespace {

// The ice frog's flash over frames 28 to 33, full screen, additive.
constexpr uint32_t kFrogFlash[6] = {0x31333388, 0xFE333388, 0xCB333388, 0x98333388, 0x65333388, 0x32333388};
constexpr int32_t kFrogFlashLayer = 115;

}  // namespace

// Two ice frogs, one on each side of her. Move 21 puts them closer and skips frames 5 to
// 9, so that they come 5 frames sooner. The distance is kept in HitStunFrames.
void Tchoin::MoveIceFrog() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = ChoinCell("air b 1"), .Shift = 0, .Rank = 30,
                                           .Name = NameIceFrog, .Charge = 20};
    OpenMove(kOpening);
    s.VelocityX = 0;
  } else if (f == 4) {
    SetSpriteCellShifted(ChoinCell("air b 2"), 3);
    PlayRandomVoice({15, 4, 15, 4, 5});
    s.HitStunFrames = 60;
    if (s.Move == 21) {
      s.HitStunFrames = 37;
      s.MoveFrame = 9;
    }
  } else if (f == 26) {
    SetSpriteCellShifted(ChoinCell("air b 3"), 0);
    SpawnObject(okFrog, s.X + s.HitStunFrames * d, 325, d);
    SpawnObject(okFrog, s.X - s.HitStunFrames * d, 325, -d);
    BattleEffects->SpawnEffect(9, 0, 12, 16);
    EffectSound(cwBomb, 3, 1.4f);
    Ctl().ActionRank = 25;
  } else if (f >= 28 && f <= 33) {
    FillScreen(kFrogFlash[f - 28], BlendAdd, kFrogFlashLayer);
  } else if (f == 65) {
    EndMove();
  }
}

// The shot: outside release mode it fires on frame 17 (the move skips frames 2-11);
// in release mode 1 or 2 the first frame turns the whole move into the beam.
void Tchoin::MoveShot() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Rank = 30, .Charge = 20};
    OpenMove(kOpening);
    if (s.ReleaseMode >= 1) {
      s.HitStunFrames = 1;
      MoveBeam();
      return;
    }
    SetSpriteCellShifted(ChoinCell("shot 1"), -2);
    s.SheetIndex = 1;
    s.MoveFrame = 11;
    MoveName = NameShot;
    PlayRandomVoice({12, 13, 1, -1});
  } else if (f == 14) {
    SetSpriteCellShifted(ChoinCell("shot 2"), 0);
  } else if (f == 17 || f == 20) {
    const int32_t px = s.X + 13 * d;
    const int32_t py = s.Y - 80;
    if (f == 17) {
      SetSpriteCellShifted(ChoinCell("shot 3"), 3);
      SpawnObject(okShot, px, py, 8);
    }
    const float scales[2][3] = {{1.5f, 2.0f, 2.0f}, {1.5f, 2.0f, 1.5f}};
    for (const float c : scales[f == 17 ? 0 : 1]) SpawnObject(okShotSpark, px, py, 0, c);
    if (f == 17) EffectSound(cwPan, 3, 1.0f);
  } else if (f == 51) {
    EndMove();
  }
}

// The beam: an emitter at her hand that fires the sweeping beam at its age 5; in the
// air she falls slowly meanwhile.
void Tchoin::MoveBeam() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = ChoinCell("beam"), .Shift = -1, .Name = NameBeam};
    OpenMove(kOpening);
    if (s.Move == 24) {
      SpawnObject(okEmitter, 14 * d, -75, 0, 0.1f);
    } else {
      SpawnObject(okEmitter, 8 * d, -78, 0, -0.01f);
    }
    PlayRandomVoice({11, 11, 1, -1});
    if (s.Airborne != 0) {
      s.JumpVelocity = 1;
      s.AirTime = -1;
      s.GravityDivisor = 70;
    }
  } else if (f == 50) {
    EndMove();
  }
}

// The volley runs on through hit pause (it has no gate): four daydream objects, level
// for move 27, rising for the others.
void Tchoin::MoveVolley() {
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = ChoinCell("volley 1"), .Shift = 0, .Rank = 30,
                                           .Name = NameVolley, .Charge = 20};
    OpenMove(kOpening);
  } else if (f == 6) {
    SetSpriteCellShifted(ChoinCell("volley 2"), 0);
    PlayRandomVoice({10, 17, -1});
  } else if (f == 11) {
    SetSpriteCellShifted(ChoinCell("volley 3"), 0);
  } else if (f >= 13 && f <= 36 && f % 6 == 2) {
    SpawnObject(s.Move == 27 ? okLevelDream : okRisingDream, s.X, s.Y - 50);
  } else if (f == 71) {
    EndMove();
  }
}

// The super: a pose held for SuperPoseFrames frames after its first, then she stands.
// It starts no flash and no freeze, so there is none to end.
void Tchoin::MoveSuper() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = ChoinCell("dash"), .Rank = 99};
    OpenMove(kOpening);
    s.X += 1;
  } else if (f > SuperPoseFrames) {
    EndMove();
  }
}
