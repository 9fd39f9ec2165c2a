// Teigen's specials, her guard cancel and her super: the rising flame kick (21-23),
// the fireball (24-26), the shoulder dash with its rising strikes (27-29), the diving
// flame kick (30-32; 32 links a rising kick and a diving one through moves 22 and 31),
// the palm strike out of a just defence (105) and the sixteen-shot super (66).
//
// The flame kicks keep their flame counter, hit cooldown and hit budget in her
// HitStunFrames, HitReaction and ReactionFrame, which only her hit reactions use
// otherwise; the shoulder dash's EX repeat and the super's shot count use the counter
// too.
#include <climits>

#include "fighters/teigen/teigen.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace eigen;

void Teigen::SpawnFlame(int32_t kind, std::span<const TFlameOffset> offsets, int32_t i, float angle) {
  if (i < 0 || static_cast<size_t>(i) >= offsets.size()) return;  // past the table: no flame
  const TPlayerStatus& s = Self();
  const TFlameOffset& at = offsets[static_cast<size_t>(i)];
  SpawnObject(kind, s.X + s.SpriteDir * at.X, s.Y - at.Y, 0, angle);
}

void Teigen::CoolFlames() {
  TPlayerStatus& s = Self();
  if (s.HitReaction > 0) s.HitReaction -= 1;
}


// --- 炎翔脚, moves 21 to 23 ---------------------------------------------------------------

// A rising spinning kick wrapped in flames; 21 drifts back, 22 and 23 forward (23 has
// no flash). From the linked flame kicks (FollowUp) it turns into the diving kick at
// frame 33.
void Teigen::MoveEnshoKyaku() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = EigenCell("enshou start"), .Rank = 30, .Recovery = 9,
                                           .Invulnerable = 0, .Name = EigenNameEnsho, .Charge = 20};
    OpenMove(kOpening);
    Own.FollowUp = 0;
  } else if (f == 2) {
    if (s.Airborne != 0) {  // started in the air: no wind-up
      s.AirTime = 0;
      s.JumpVelocity = -1;
      s.MoveFrame = 6;
    }
  } else if (f == 7) {
    SetSpriteCell(EigenCell("enshou 1"));
    s.SheetIndex = 2;
    SystemSound(EigenWaveFlame, 3, 1.0f);
  } else if (f == 10) {
    s.SpriteAngle = -0.14f * F32(d);
    s.Airborne = 1;
    s.GravityDivisor = 40;
    s.AirTime = -5;
    s.JumpVelocity = -5;
    s.VelocityX = s.Move == 21 ? -d : d;
    s.HitStunFrames = 0;
    s.HitReaction = 0;
    s.ReactionFrame = 3;
  } else if (f >= 11 && f <= 37) {
    s.X += f < 27 || f % 2 != 0 ? s.VelocityX * 2 : s.VelocityX;
    if (f == 18) {
      SetSpriteCell(EigenCell("enshou 2"));
      s.SpriteAngle = -0.14f * F32(d);
    } else if (f == 24) {
      SetSpriteCell(EigenCell("enshou 3"));
      s.SpriteAngle = -0.31f * F32(d);
      s.Invulnerable = 0;
    } else if (f == 28) {
      s.SpriteAngle = -0.48f * F32(d);
    } else if (f == 33) {
      s.SpriteAngle = -0.53f * F32(d);
      if (Own.FollowUp == 1) {  // on as the diving kick
        s.Move = 31;
        s.MoveFrame = 4;
        s.AirTime = -2;
        s.JumpVelocity = -4;
      }
    }
    if (s.MoveFrame % 4 == 3) {
      SpawnFlame(okRisingFlame, EnshoFlameOffsets, s.HitStunFrames, F32(-(s.MoveFrame + 7) * d) / 32.0f);
      s.HitStunFrames += 1;
    }
  } else if (f >= 38 && s.Airborne == 0) {
    s.Move = 0;
    SystemSound("wsto.wav", 3, 1.0f);
    SetBasicState(bsStand);
    SetSpriteCell(EigenCell("landing"));
    return;
  }
  CoolFlames();
}

// --- 烈光弾, moves 24 to 26 ---------------------------------------------------------------

// A fireball: a light shot (24), a medium one that flies longer and rises (25), or the
// EX blast (26). Each shot of a chain raises the rank she is left at.
void Teigen::MoveRekkoDan() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const bool ex = s.Move == 26;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = EigenCell("rekko 1"), .Shift = -4, .Rank = 30,
                                           .SpecialTimer = 99, .Name = EigenNameRekko, .Charge = 20, .ExMove = 26,
                                           .ExName = EigenNameRekkoEx, .ExRecovery = 10, .ExSpecialTimer = 0};
    OpenMove(kOpening);
  } else if (f == 2) {
    if (ex) ThawFlashObjects();  // the flash's hold is over: the objects move again
  } else if (f == 5) {
    SetSpriteCell(EigenCell("rekko 2"));
    SpawnObject(okHandFlash, s.X - 16 * d, s.Y - 63, -3);
    SystemSound(EigenWaveShot, 3, 1.0f);
    s.DrawShiftX = 4 * d;
    s.Invulnerable = 0;
  } else if (f == 15) {
    if (Own.RekkoChain < INT32_MAX) Own.RekkoChain += 1;
    if (s.Move == 24) {
      SetSpriteCell(EigenCell("rekko 3"));
      SpawnObject(okShot, s.X + 56 * d, s.Y - 60);
      s.MoveFrame = 25;
    } else if (s.Move == 25) {
      SetSpriteCell(EigenCell("rekko 3b"));
      Param1(Object(SpawnObject(okShot, s.X + 56 * d, s.Y - 70, -3))).SetInt(15);
      s.MoveFrame = 25;
    } else {
      SetSpriteCell(EigenCell("rekko 3"));
      SpawnObject(okExBlast, s.X + 92 * d, s.Y - 60);
      Own.RekkoChain = 2;
    }
    if (Own.RekkoChain < 2) {
      c.ActionRank = 8;
    } else if (Own.RekkoChain == 2) {
      c.ActionRank = 12;
    }
    s.DrawShiftX = 21 * d;
  } else if (f >= 53) {
    EndMove();
  }
}

// --- 破岩衝, moves 27 to 29 ----------------------------------------------------------------

// A shoulder dash (armoured in 28 and 29) whose box sends the move on to a rising double
// strike at frame 31 when it touches; the EX version (29) strikes twice more.
void Teigen::MoveHaganSho() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const int32_t move = s.Move;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = EigenCell("hagan 1"), .Rank = 99, .Recovery = 13,
                                           .Name = EigenNameHagan, .Charge = 25, .CountUse = 1, .ExMove = 29};
    OpenMove(kOpening);
  } else if (f == 2) {
    s.Invulnerable = 0;
    if (move == 29) ThawFlashObjects();
    if (move == 27) s.MoveFrame = 6;
  } else if (f == 10) {
    SetSpriteCell(EigenCell("stand C 3"));
    s.DrawShiftX = 15 * d;
    s.SheetIndex = 1;
  } else if (f == 14) {
    SetSpriteCell(EigenCell("hagan 2"));
    s.SheetIndex = 2;
    SystemSound("wkaze1.wav", 3, 1.0f);
    if (move == 27) {
      s.MoveFrame = 19;
      SpawnObject(okDashBox, 15, -56, 9);
    } else {
      SpawnObject(okDashBox, 19, -56, 13);
      s.Armour = 1;
    }
  } else if (f >= 15 && f <= 28) {
    s.X += 8 * d;
    if (f % 2 == 0) SpawnObject(okDashTrail, s.X, s.Y - s.HalfHeight + 6);
  } else if (f == 31) {
    SetSpriteCell(EigenCell("hagan 3"));
    s.DrawShiftX = 5 * d;
    s.VelocityX = 3 * d;
  } else if (f >= 33 && f <= 68) {
    HaganRise(f);
    s.X += s.VelocityX;
  } else if (f >= 101 && f <= 148) {
    HaganExRise(f);
    s.X += s.VelocityX;
  } else if ((f >= 69 && f <= 100) || f >= 149) {
    HaganEnd();
    return;
  }
  if (move == 29 && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}

// The rising double strike, frames 33 to 68.
void Teigen::HaganRise(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 35:
      SetSpriteCell(EigenCell("hagan 4"));
      s.DrawShiftX = 3 * d;
      s.Airborne = 1;
      s.AirTime = -5;
      s.JumpVelocity = -5;
      s.GravityDivisor = 62;
      s.Armour = 0;
      break;
    case 38:
      SetSpriteCell(EigenCell("hagan 5"));
      s.DrawShiftX = d;
      s.VelocityX = 2 * d;
      break;
    case 42:
      SetSpriteCell(EigenCell("hagan 6"));
      break;
    case 46: {
      SetSpriteCell(EigenCell("hagan 7"));
      s.DrawShiftX = 18 * d;
      SystemSound("wkaze1.wav", 3, 0.9f);
      TBattleObject& box = Object(SpawnObject(okRisingBox, 36, -45));
      SetHitBox(box, 50, 28, 25, 14);
      box.Damage = 143;
      box.Stun = 119;
      break;
    }
    case 50:
      SetSpriteCell(EigenCell("hagan 8"));
      Ctl().ActionRank = 8;
      break;
    case 55:
      SetSpriteCell(EigenCell("hagan 9"));
      s.DrawShiftX = 3 * d;
      break;
    case 59:
      if (s.Move == 29) {  // the EX strikes twice more
        s.MoveFrame = 100;
        s.DrawShiftX = 2 * d;
        s.HitStunFrames = 1;
      } else {
        SetSpriteCell(EigenCell("hagan 10"));
        s.DrawShiftX = d;
        s.SpecialTimer = 99;
      }
      break;
    case 64:
      SetSpriteCell(EigenCell("hagan 11"));
      break;
    default:
      break;
  }
}

// The EX version's further pairs of strikes, frames 101 to 148 (twice through 101-129).
void Teigen::HaganExRise(int32_t f) {
  TPlayerStatus& s = Self();
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 101: {
      SetSpriteCell(EigenCell("hagan ex 1"));
      s.VelocityX = 2 * d;
      s.DrawShiftX = 16 * d;
      SystemSound("wkaze1.wav", 3, 1.0f);
      TBattleObject& box = Object(SpawnObject(okRisingBox, 36, -49));
      SetHitBox(box, 50, 36, 25, 18);
      box.Damage = 88;
      box.Stun = 99;
      break;
    }
    case 104:
      SetSpriteCell(EigenCell("hagan ex 2"));
      break;
    case 108:
      SetSpriteCell(EigenCell("hagan 4"));
      s.DrawShiftX = 3 * d;
      s.AirTime = -4;
      s.JumpVelocity = -5;
      break;
    case 111:
      SetSpriteCell(EigenCell("hagan 5"));
      s.DrawShiftX = d;
      s.VelocityX = d;
      break;
    case 114:
      SetSpriteCell(EigenCell("hagan 6"));
      break;
    case 118: {
      SetSpriteCell(EigenCell("hagan 7"));
      s.DrawShiftX = 18 * d;
      SystemSound("wkaze1.wav", 3, 0.9f);
      TBattleObject& box = Object(SpawnObject(okRisingBox, 36, -45));
      SetHitBox(box, 50, 28, 25, 14);
      box.Damage = 83;
      box.Stun = 89;
      break;
    }
    case 121:
      SetSpriteCell(EigenCell("hagan 8"));
      Ctl().ActionRank = 8;
      break;
    case 125:
      SetSpriteCell(EigenCell("hagan 9"));
      s.DrawShiftX = 3 * d;
      break;
    case 129:
      if (s.HitStunFrames >= 1) {
        s.MoveFrame = 100;
        s.DrawShiftX = 2 * d;
        s.HitStunFrames -= 1;
      } else {
        SetSpriteCell(EigenCell("hagan 10"));
        s.DrawShiftX = d;
        s.VelocityX = 2 * d;
      }
      break;
    case 135:
      SetSpriteCell(EigenCell("hagan 11"));
      break;
    default:
      break;
  }
}

// The end: standing, or still in the air the jump's fall, whose frame 8 gives rank 9.
void Teigen::HaganEnd() {
  TPlayerStatus& s = Self();
  EndMove();
  if (s.Airborne != 0) s.HitStunFrames = 9;
}

// --- 落陽脚, moves 30 to 32 ----------------------------------------------------------------

// An air-only diving flame kick; the weak one (30) skips its climb and has two flame
// hits; 32 hands over to the rising kick (as move 22 from its frame 2, FollowUp set),
// which goes on as 31 from frame 4: a flame kick up, then down.
void Teigen::MoveRakuyoKyaku() {
  if (MoveHeld(9)) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  const float fd = F32(d);
  const int32_t move = s.Move;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 0, .Cell = EigenCell("rakuyo start"), .Rank = 35, .Recovery = 9,
                                           .Name = EigenNameRakuyo, .Charge = 25, .ExMove = 32,
                                           .ExName = EigenNameRakuyoRen};
    OpenMove(kOpening);
    s.SpriteAngle = 0.1f * fd;
    s.Airborne = 1;
    s.GravityDivisor = 44;
    s.AirTime = -5;
    s.JumpVelocity = move == 30 ? -1 : -4;
  } else if (f == 2) {
    s.Invulnerable = 0;
    if (move == 30) s.MoveFrame = 5;
    if (move == 32) {
      ThawFlashObjects();
      s.Move = 22;
      s.MoveFrame = 1;
      Own.FollowUp = 1;
    }
  } else if (f == 7) {
    s.SpriteAngle = 0.25f * fd;
    s.HitStunFrames = 0;
    s.HitReaction = 0;
    s.ReactionFrame = 3;
    if (move == 30) {
      s.ReactionFrame = 2;
      s.AirTime = -1;
      s.JumpVelocity = 0;
      s.MoveFrame = 9;
    }
    SystemSound(EigenWaveFlame, 3, 1.0f);
  } else if (f == 10) {
    SetSpriteCell(EigenCell("rakuyo dive"));
    s.SpriteAngle = 0.32f * fd;
  } else if (f >= 11 && f <= 32) {
    s.X += s.MoveFrame <= 23 ? 2 * d : d;
    if (f == 16) {
      SetSpriteCell(EigenCell("rakuyo 2"));
      s.SpriteAngle = -0.25f * fd;
      s.SheetIndex = 2;
    } else if (f == 19) {
      s.SpriteAngle = -0.13f * fd;
      s.DrawShiftX = 10 * d;
    } else if (f == 21) {
      s.SpriteAngle = 0.0f;
      s.GravityDivisor = 40;
      s.AirTime = 0;
      s.JumpVelocity = 1;
      s.DrawShiftX = 7 * d;
    } else if (f == 25) {
      s.SpriteAngle = 0.1f * fd;
      s.DrawShiftX = 13 * d;
    } else if (f == 28) {
      SetSpriteCell(EigenCell("rakuyo 3"));
      s.SpriteAngle = 0.0f;
      s.DrawShiftX = 12 * d;
      s.AirTime = 0;
      s.JumpVelocity = 1;
    }
    if (s.MoveFrame % 4 == 3) {
      SpawnFlame(okDivingFlame, RakuyoFlameOffsets, s.HitStunFrames, F32((s.MoveFrame + 13) * d) / 32.0f);
      s.HitStunFrames += 1;
    }
  } else if (f >= 33) {
    if (s.Airborne == 0) {  // landed
      s.Move = 0;
      SetBasicState(bsLanding);
      SetSpriteCell(EigenCell("landing"));
      s.SheetIndex = 0;
      SystemSound("wsto.wav", 3, 1.15f);
      c.ActionRank = 15;
      s.StateFrame = 1;
      return;
    }
    if (f == 47) {
      SetSpriteCell(EigenCell("rakuyo 2"));
      s.SpriteAngle = 0.25f * fd;
      s.SpecialTimer = 99;
    }
    s.X += d;
  }
  if (s.MoveFrame <= 16) s.X += 3 * d;
  CoolFlames();
}

// --- 双破, move 105 ------------------------------------------------------------------------

// The guard cancel: a heavy strike, then a palm strike whose hit makes her recoil. It
// runs on through the hit pause of its own hits and clears it at its end.
void Teigen::MoveSoha() {
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = EigenCell("stand C 2"), .Shift = -5, .Rank = 25,
                                             .Invulnerable = 1, .Name = EigenNameSoha};
      OpenMove(kOpening);
      break;
    }
    case 8:
      SetSpriteCell(EigenCell("stand C 3"));
      s.DrawShiftX = -10 * d;
      break;
    case 18: {
      SetSpriteCell(EigenCell("stand C 4"));
      TBattleObject& box = Object(SpawnObject(okFollowBox, 26, -20));
      Param1(box).SetInt(3);
      Param2(box).SetInt(10);
      box.Damage = 130;
      box.Stun = 0;
      s.DrawShiftX = 10 * d;
      StepForward(5);
      SystemSound("wkaze1.wav", 3, 0.7f);
      break;
    }
    case 22:
      SetSpriteCell(EigenCell("stand C 5"));
      break;
    case 30:
      SetSpriteCell(EigenCell("soha recoil"));
      s.DrawShiftX = -10 * d;
      s.Invulnerable = 0;
      break;
    case 35:
      SetSpriteCell(EigenCell("soha palm 1"));
      s.SheetIndex = 2;
      break;
    case 42:
      SetSpriteCell(EigenCell("soha palm 2"));
      SpawnObject(okPalmBox, s.X + 52 * d, s.Y - 57);
      SystemSound(EigenWaveBurst, 3, 1.0f);
      s.DrawShiftX = 20 * d;
      break;
    default:
      if (f >= 76) {
        EndMove();
        s.HitPause = 0;
      }
      break;
  }
}

// --- 滅砕双破弾, move 66 -------------------------------------------------------------------

// The super: a flash in the hand, the cut-in, a dark screen, then sixteen fireballs of
// different speeds, heights and travels, each bursting into a two-hit explosion.
void Teigen::SuperMessaiSohaDan() {
  if (MoveHeld(7)) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const int32_t d = s.SpriteDir;
  if (f == 1) {
    static constexpr TMoveOpening kOpening{.Sheet = 2, .Cell = EigenCell("rekko 1"), .Shift = -4, .Rank = 99,
                                           .Recovery = 4, .Name = EigenNameSuper};
    OpenMove(kOpening);
    s.JumpVelocity = 0;
  } else if (f == 5) {
    SetSpriteCell(EigenCell("rekko 2"));
    SpawnObject(okHandFlash, s.X - 16 * d, s.Y - 63, -3);
    s.DrawShiftX = 4 * d;
    s.Charge = s.Charge / 2;
    StartSuperFlash();
    SpawnObject(okCutIn, 0, 0, 0, 0);
  } else if (f == 45) {
    EndFlash();
    s.Invulnerable = 1;
    Flash(110, 0x88000000);
  } else if (f == 50) {
    SetSpriteCell(EigenCell("rekko 3"));
    s.DrawShiftX = 21 * d;
    s.HitStunFrames = 0;
  } else if (f >= 193) {
    EndMove();
    return;
  }
  if (f >= 56 && f <= 131 && f % 5 == 1) {
    const int32_t i = s.HitStunFrames;
    if (i >= 0 && i < static_cast<int32_t>(std::size(MessaiShotDelays))) {
      TBattleObject& shot = Object(SpawnObject(okSuperShot, s.X + 56 * d, s.Y - 60, 2 - 2 * (f % 7)));
      VX(shot).SetInt((f - 6) % 13 + 3);
      Param1(shot).SetInt(f / 10 - 4 + MessaiShotDelays[i]);
    }
    SystemSound(EigenWaveSuper, 3, 1.0f);
    s.HitStunFrames += 1;
    if (s.HitStunFrames > 4) s.HitStunFrames = 0;
  }
  if (f == 80) s.Invulnerable = 0;
  if (f == 135) s.SpecialTimer = 99;
}
