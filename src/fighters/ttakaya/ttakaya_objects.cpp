// Ttakaya's objects of the normals and the specials: the hit boxes, the two drawn
// swings, the fangs, the rock and its blast, the ground wave with its debris and
// pillars, the moon scratch, the confetti and the guard cancel's strike; each draws
// itself as it updates.
#include "battle/effects.h"
#include "fighters/ttakaya/ttakaya.h"
#include "media/random.h"
#include "state/game_state.h"

using namespace takaya;

namespace {

// Runs short-lived battle objects by slot: an Init routine places one and sets its starting
// values, then its Update picks pictures and behaviour by Age. A typical update draws, leaves
// early if frozen or held, moves, and hands a hit description to HitStep, with HitsLeft opening
// and closing the time in which it may strike. An empty result means no contact; otherwise the
// outcome decides holds, damage scaling and the opponent's flight. Kind = 0 ends an object, often
// without a return, so the rest of that update still runs. The Param, Fade and Scale stores mean
// something different for each kind of object.
float Dir(const TBattleObject& o) { return F32(o.Direction); }

}  // namespace

// --- helpers ---------------------------------------------------------------------------

std::optional<uint8_t> Ttakaya::HitStep(int32_t slot, THitSpec hit, const TRect* box) {
  // The hit description arrives by value, so filling it in leaves the shared constants untouched.
  // FromObject marks a damage or stun that the object itself carries, which lets one description
  // serve several strengths. PushX is written for an object facing right and takes its sign from
  // Direction: 4 becomes -4 for one facing left. Callers must therefore not apply the direction
  // themselves.
  const TBattleObject& o = Object(slot);
  if (hit.Damage == FromObject) hit.Damage = o.Damage;
  if (hit.Stun == FromObject) hit.Stun = o.Stun;
  hit.PushX *= o.Direction;
  hit.HitY = o.Y;
  return HitSequence(slot, hit, box);
}

// Takes a stage position and subtracts the camera, so the picture scrolls with the stage. A
// negative sx mirrors it, which is why callers multiply the width by the direction.
void Ttakaya::DrawAt(const TCellRole& piece, uint32_t colour, int32_t x, int32_t y, float sx, float sy, float angle,
                     int32_t blend, int32_t layer) {
  DrawCell(piece.Sheet, colour, piece.Cell, x - CameraX, y - CameraY, sx, sy, angle, blend, layer);
}

// The same drawing without the camera subtracted: x and y are already screen positions, for
// pictures that must stay put while the stage scrolls.
void Ttakaya::DrawOnScreen(const TCellRole& piece, uint32_t colour, int32_t x, int32_t y, float sx, float sy,
                           float angle, int32_t blend, int32_t layer) {
  DrawCell(piece.Sheet, colour, piece.Cell, x, y, sx, sy, angle, blend, layer);
}

// --- the hit boxes of the normals --------------------------------------------------------

void Ttakaya::InitSmallBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  // The spawner chooses the guard mask through P4; it is kept here because the hit description is
  // built afresh in every update.
  o.GuardMask = static_cast<uint8_t>(a.P4);
  SetHitBox(o, 40, 20, 20, 10);
  o.Damage = 69;
  o.Stun = 68;
}

// A chain into the standing B pushes harder.
void Ttakaya::UpdateSmallBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 4);  // it still hits this frame
  THitSpec hit = WithPauses(HitSmallBox, 4, 5);
  hit.PushX = Self().Move == 2 ? 6 : 4;
  hit.GuardMask = o.GuardMask;
  HitStep(slot, hit);
}

void Ttakaya::InitSwingB(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 6 * o.Direction;
  o.Y = s.Y - 58;
  SetHitBox(o, 44, 24, 22, 12);
  o.HitsLeft = 0;
}

// Ages 4 to 12 are drawn, but a hit is possible only at ages 5 and 6: HitsLeft is 0 before that,
// and the later return ends the testing. The drawing comes before the freeze test, so the swing
// stays visible while objects stand still.
void Ttakaya::UpdateSwingB(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  if (o.Age > 12 || Self().Move == 0) {
    o.Kind = 0;
  } else if (o.Age >= 11) {
    DrawAt(TakayaPiece("swing B late"), 0x99FFFFFF, o.X, o.Y, 1.2f * d, 0.5f, -0.03f * d, BlendAdd, 102);
  } else if (o.Age >= 9) {
    DrawAt(TakayaPiece("swing B late"), 0x99FFFFFF, o.X, o.Y, d, 1.0f, -0.12f * d, BlendAdd, 102);
  } else if (o.Age == 8) {
    DrawAt(TakayaPiece("swing B peak"), 0x99FFFFFF, o.X, o.Y, d, 1.2f, 0.07f * d, BlendAdd, 102);
  } else if (o.Age >= 4) {
    DrawAt(TakayaPiece("swing B early"), 0xAAFFFFFF, o.X, o.Y, d, 1.0f, -0.2f * d, BlendAdd, 102);
  }
  if (FrozenTest(o)) return;
  if (o.Age == 5) {
    SystemSound("wkaze1.wav", 3, 0.9f);
    o.HitsLeft = 1;
  } else if (o.Age == 8) {
    // The two drops, 12 here and 5 at age 10, come after the last hit test, so they move only the
    // picture.
    o.Y += 12;
  } else if (o.Age == 10) {
    o.Y += 5;
    o.HitsLeft = 0;
  }
  o.X += 3 * o.Direction;
  if (o.Age > 6) return;
  THitSpec hit = WithPauses(HitSwingB, 7, 7);
  hit.Buffer = 12;
  // This box replaces the object's own 44 by 24 one for the test: 60 wide and 20 high, centred on
  // the object, so it reaches further sideways but less far up and down.
  const TRect box = Bounds(o.X - 30, o.Y - 10, 60, 20);
  HitStep(slot, hit, &box);
}

void Ttakaya::InitSwingC(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 28 * o.Direction;
  o.Y = s.Y - 46;
  SetHitBox(o, 60, 50, 30, 25);
  o.HitsLeft = 0;
  Param1(o).SetInt(0);
  SystemSound("wkaze1.wav", 3, 0.85f);
}

void Ttakaya::UpdateSwingC(int32_t slot) {
  TBattleObject& o = Object(slot);
  const float d = Dir(o);
  if (o.Age > 16 || Self().Move == 0) {
    o.Kind = 0;
  } else if (o.Age >= 9) {
    // The fade steps with every drawing, also while its owner's objects stand.
    Fade(o) += 0x15000000;
    // Only the alpha byte shrinks. With one drawing per age, the eight from 9 to 16 take away 8 ×
    // 0x15 = 0xA8, leaving 0x13 of the 0xBB at the end.
    DrawAt(TakayaPiece("swing tail"), 0xBBFFFFFF - Fade(o), o.X + 25 * o.Direction, o.Y + 2, d, 1.0f, 0.12f * d,
           BlendAdd, 103);
    if (o.Age == 13) o.HitsLeft = 0;
  } else if (o.Age >= 4) {
    DrawAt(TakayaPiece("swing head"), 0xBBFFFFFF, o.X + 14 * o.Direction, o.Y + 4, d, 1.0f, 0.08f * d, BlendAdd, 103);
  }
  // Follows the owner sideways even while frozen, since this stands before the freeze test; the
  // height stays where Init put it.
  o.X = Self().X + 35 * o.Direction;
  if (FrozenTest(o)) return;
  if (o.Age == 4) {
    o.HitsLeft = 1;
    // Init leaves Fade alone, so it must be cleared here, before the first fading picture at age
    // 9.
    Fade(o) = 0;
  } else if (o.Age == 7) {
    // The box widens from 60 to 70 for ages 7 and 8, its last two striking frames. The anchor goes
    // to half the new width so that it grows equally on both sides.
    o.Width = 70;
    o.AnchorX = 35;
  } else if (o.Age == 9) {
    o.HitsLeft = 0;
  }
  THitSpec hit = WithPauses(HitSwingC, 7, 6);
  hit.Buffer = 12;
  hit.SetsMoveHit = true;
  HitStep(slot, hit);
}

void Ttakaya::InitAirBox(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X - 22 * o.Direction;
  o.Y = s.Y - 10;
  SetHitBox(o, 30, 30, 15, 15);
  // The spawn arguments are not a position here: X carries the damage, P4 the sideways offset and
  // Y the height offset. The sideways offset is later added without the direction, so the spawner
  // must give it the right sign.
  o.Damage = a.X;
  Param2(o).SetInt(a.P4);  // the offset from the owner
  Param3(o).SetInt(a.Y);
  Param4(o).SetInt(9);     // its life
  SystemSound("wkaze1.wav", 3, 1.0f);
}

void Ttakaya::UpdateAirBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  if (FrozenTest(o)) return;
  if (o.Age > Param4(o).AsInt() || s.Move == 0) o.Kind = 0;
  o.X = s.X + Param2(o).AsInt();
  o.Y = s.Y + Param3(o).AsInt();
  THitSpec hit = HitAirBox;
  // Whole-number division: a damage of 75 gives a stun of 37.
  hit.Stun = o.Damage / 2;
  hit.Spark = Param1(o).AsInt();
  if (HitStep(slot, hit)) {
    Ctl().ActionRank -= 2;
    // Both pauses are set after the contact, so these nine frames replace whatever pause the hit
    // itself gave.
    s.HitPause = 9;
    Opp().HitPause = 9;
  }
}

void Ttakaya::InitTwoHitBox(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 32 * o.Direction;
  o.Y = s.Y - 10;
  SetHitBox(o, 40, 30, 20, 15);
  o.HitsLeft = 2;
  Param1(o).SetInt(0);
  SystemSound("wkaze1.wav", 3, 1.0f);
}

// Two hits at least 13 frames apart: its hold and then a wait of three frames.
void Ttakaya::UpdateTwoHitBox(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (s.ObjectsFrozen != 0) {
    // Takes back the frame's step of Age, so that a freeze uses up none of the object's life.
    o.Age -= 1;
    return;
  }
  if (o.Age > 10 || s.Move == 0) o.Kind = 0;
  if (o.HoldFrames >= 1) {
    o.HoldFrames -= 1;
    // The hold stops Age too, but the wait below does not. After a contact at age 3, nine updates
    // stay at that age, three more wait through ages 4 to 6, and the box can strike again at age
    // 7.
    o.Age -= 1;
    return;
  }
  o.X = s.X + 31 * o.Direction;
  o.Y = s.Y - 25;
  if (Param1(o).AsInt() >= 1) {
    Param1(o).SetInt(Param1(o).AsInt() - 1);
    return;
  }
  const TRect box = Bounds(o.X - 20, o.Y - 10, o.Width, o.Height);
  if (HitStep(slot, WithPauses(HitTwoHitBox, 9, 9), &box)) {
    o.HoldFrames = 9;
    Param1(o).SetInt(3);
  }
}

void Ttakaya::InitSweep(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 52, 30, 26, 15);
  o.HitsLeft = 0;
}

void Ttakaya::UpdateSweep(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 7);
  // The sweep is harmless until its second frame; InitLauncher starts from the same setup but
  // opens its hit at once.
  if (o.Age == 2) o.HitsLeft = 1;
  THitSpec hit = WithPauses(HitSweep, 6, 12);
  hit.SetsMoveHit = true;
  const std::optional<uint8_t> r = HitStep(slot, hit);
  // The result must be tested for presence first: no contact and a guarded contact both leave the
  // damage scale alone.
  if (r && *r != hrGuarded) ScaleDamage(Opponent, 80);
}

void Ttakaya::InitLauncher(int32_t slot, const TSpawnArgs& a) {
  InitSweep(slot, a);
  Object(slot).HitsLeft = 1;
}

void Ttakaya::UpdateLauncher(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  if (o.Age > 7 || Self().Move == 0) o.Kind = 0;
  if (HitStep(slot, WithPauses(HitLauncher, 8, 8))) o.Kind = 0;  // one hit and gone
}

// --- the fangs ---------------------------------------------------------------------------

void Ttakaya::InitFang(int32_t slot, const TSpawnArgs&) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  o.X = s.X + 28 * o.Direction;
  o.Y = s.Y - 25;
  SetHitBox(o, 40, 70, 20, 35);
  Fade(o) = 0;
  o.HitsLeft = 1;
  // For the fangs Param1 is a flag that FangContact raises after a hit and reads to decide on the
  // push at the edge.
  Param1(o).SetInt(0);
}

// The first fang rises with its owner and swings back to him.
void Ttakaya::UpdateFang(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  const float d = Dir(o);
  o.X = s.X + 30 * o.Direction;
  // Y grows downwards, so the fang climbs three pixels a frame against its owner: 17 above him at
  // age 1, 68 at age 18. The place is worked out anew from the owner in each update, before the
  // hold test, so the fang stays with him during a hold.
  o.Y = s.Y - (3 * o.Age + 14);
  if (o.Age >= 19) {
    o.Kind = 0;
    return;
  }
  const uint32_t colour = 0xBBFFFFFF - Fade(o);
  if (o.Age >= 9) {
    DrawAt(TakayaPiece("swing tail"), colour, o.X + 17 * o.Direction, o.Y + 22, d, 1.0f, 0.05f * d, BlendAdd, 103);
    if (o.Age == 13) o.HitsLeft = 0;
  } else if (o.Age >= 4) {
    DrawAt(TakayaPiece("swing head"), colour, o.X + 10 * o.Direction, o.Y + 24, d, 1.0f, 0.05f * d, BlendAdd, 103);
  }
  // From age 15 the distance shrinks by four a frame, from 28 to 16 at age 18. It is changed after
  // the swing's picture is drawn and before the blade and the hit test, so only those two follow
  // the swing back.
  if (o.Age > 14) o.X = s.X + (88 - 4 * o.Age) * o.Direction;
  if (o.Age > 3) {
    DrawAt(TakayaPiece("fang blade"), 0xDDFFFFFF - Fade(o), o.X + 23 * o.Direction, o.Y - 20, d, -1.0f,
           (0.01f - F32(o.Age) / 140.0f) * d, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  // Fades only in updates that are not held. Even eighteen steps take just 0x90 from the alpha,
  // less than the 0xBB of the fainter picture, so the subtraction does not run below zero.
  Fade(o) += 0x08000000;
  FangContact(slot, false);
}

// The second fang comes down in front of its owner; a launching hit spins the
// opponent into a throw.
void Ttakaya::UpdateFang2(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  const float d = Dir(o);
  o.X = s.X + 36 * o.Direction;
  // Falls two pixels a frame, from 41 above the owner at age 1 to 9 above him at age 17.
  o.Y = s.Y + 2 * o.Age - 43;
  FreeFrom(o, 18);  // the rest of the frame still runs
  const uint32_t colour = 0xBBFFFFFF - Fade(o);
  if (o.Age <= 5) {
    DrawAt(TakayaPiece("swing head"), colour, o.X + 13 * o.Direction, o.Y - 22, d, -1.0f, d, BlendAdd, 103);
  } else if (o.Age <= 17) {
    // Subtracting 2 × Age cancels the fang's own fall, so the tail stays 67 pixels above the owner
    // while the blade comes down.
    DrawAt(TakayaPiece("swing tail"), colour, o.X + 10 * o.Direction, o.Y - 2 * o.Age - 24, d, -1.0f, d, BlendAdd,
           103);
    if (o.Age == 10) o.HitsLeft = 0;
  }
  // The pull back to the owner starts at 38 pixels at age 12 and reaches 28 at age 17; the tail
  // above was drawn before it.
  if (o.Age > 11) o.X = s.X + (62 - 2 * o.Age) * o.Direction;
  if (o.Age > 5) {
    DrawAt(TakayaPiece("fang blade"), 0xDDFFFFFF - Fade(o), o.X + 7 * o.Direction, o.Y - 14, d, 1.0f,
           (F32(o.Age) / 99.0f - 0.03f) * d, BlendAdd, 103);
  }
  if (HoldObject(slot)) return;
  Fade(o) += 0x08000000;
  FangContact(slot, true);
}

// The fangs' edge push and hit: a fang that has hit pushes its owner back from an
// opponent at the stage edge.
void Ttakaya::FangContact(int32_t slot, bool second) {
  TBattleObject& o = Object(slot);
  TPlayerStatus& s = Self();
  TPlayerStatus& opp = Opp();
  // Runs in every update after the flag is raised, not just at the contact, so the owner keeps
  // sliding back while the opponent is beyond a stage limit.
  if (Param1(o).AsInt() == 1 && (opp.X > StageMaxX || opp.X < StageMinX)) s.X -= (second ? 4 : 3) * o.Direction;
  THitSpec hit = WithPauses(second ? HitFang2 : HitFang, 7, 7);
  hit.Buffer = 12;
  const std::optional<uint8_t> r = HitStep(slot, hit);
  if (!r) return;
  o.HoldFrames = 7;
  // The first fang raises the flag on any contact, a guarded one included; the second does so only
  // after a launch, at the very end.
  if (!second) Param1(o).SetInt(1);
  if (*r == hrGuarded) return;
  if (!second) {
    ScaleDamage(Opponent, 90);
    if (s.Move == 23) {  // the EX fang lifts higher
      opp.JumpVelocity = -6;
      opp.GravityDivisor = 60;
    }
    return;
  }
  ScaleDamage(Opponent, 95);
  if (*r != hrLaunched) return;
  // A positive jump velocity points down, so the opponent is raised eight pixels and then driven
  // to the ground. All of this follows HitStep, because it must replace the state that the hit has
  // just set.
  opp.Y -= 8;
  opp.JumpVelocity = 8;
  opp.BasicState = bsThrown;
  opp.RecoveryDelay = 25;
  opp.Airborne = 1;
  opp.HitStunFrames = 0;
  opp.SpriteAngle = F32(opp.Facing) * -0.1f;
  Param1(o).SetInt(1);
}

// --- the rock, its blast, the ground wave, debris and pillars --------------------------

void Ttakaya::InitRock(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 40, 40, 20, 20);
  o.FxAngle = 0.0f;
  o.HitsLeft = 7;
  Param1(o).SetInt(0);
  SystemSound("wsrash.wav", 3, 1.0f);
}

// The rock spins down at a slant: up to seven hits on its way, at least seven frames
// apart (a hold of three, then a wait of four), and a blast with two bits of debris
// where it reaches the ground.
void Ttakaya::UpdateRock(int32_t slot) {
  TBattleObject& o = Object(slot);
  // A rock that lives this long vanishes without a blast; the blast belongs only to reaching the
  // ground.
  if (o.Age >= 121) {
    o.Kind = 0;
    return;
  }
  const float d = Dir(o);
  DrawAt(TakayaPiece("rock"), 0xFFFFFFFF, o.X, o.Y, d, 1.0f, d * o.FxAngle, BlendAlpha, 102);
  if (HoldObject(slot)) return;
  o.X += 6 * o.Direction;
  o.Y += 8;
  o.FxAngle += 0.1f;
  if (o.Y <= GroundY) {
    int32_t wait = Param1(o).AsInt();
    if (wait > 0) wait -= 1;
    Param1(o).SetInt(wait);
    // The update that counts the wait down to 0 goes on to test for a hit. From 4 the first three
    // updates leave at 3, 2 and 1 and the fourth strikes; with the hold of three before them that
    // makes seven.
    if (wait != 0) return;
    THitSpec hit = HitRock;
    hit.SparkBack = 10;
    hit.TargetPause = 3;
    const std::optional<uint8_t> r = HitStep(slot, hit);
    if (!r) return;
    // Positive, so a struck opponent is pushed down along with the falling rock.
    if (*r != hrGuarded) Opp().JumpVelocity = 6;
    Param1(o).SetInt(4);
    o.HoldFrames = 3;
    return;
  }
  // Below the ground line the rock no longer strikes and hands over to the blast. The blast gets a
  // fixed height, so it looks the same however far the last step of eight pixels went past the
  // line; the debris starts at the rock's own height.
  SpawnObject(okBlast, o.X, 343);
  SpawnObject(okDebris, o.X + 30, o.Y, 1, 1.0f);
  SpawnObject(okDebris, o.X - 30, o.Y, 1, 1.0f);
  o.Kind = 0;
}

void Ttakaya::InitBlast(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 70, 70, 35, 35);
  Fade(o) = 0;
  SystemSound(TakayaBlastWave, 3, 1.0f);
}

void Ttakaya::UpdateBlast(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 61) {
    o.Kind = 0;
    return;
  }
  const float d = Dir(o);
  if (o.Age <= 4) {
    DrawAt(TakayaPiece("blast low"), 0xFFFFFFFF, o.X, o.Y + 8, d, 1.0f, 0.0f, BlendAlpha, 102);
    // The shake is set anew in each of these updates, before the hold test, so it lasts through a
    // hold: 5 for the first pictures, then -8 the other way.
    ShakeY = 5;
  } else if (o.Age <= 8) {
    DrawAt(TakayaPiece("blast"), 0xFFFFFFFF, o.X + 5 * o.Direction, o.Y - 18, d, 1.0f, 0.0f, BlendAlpha, 102);
    ShakeY = -8;
  } else {
    DrawAt(TakayaPiece("blast"), 0xFFFFFFFF - Fade(o), o.X + 10 * o.Direction, o.Y - 26, 1.2f * d, 1.2f, 0.0f,
           BlendAlpha, 102);
  }
  if (HoldObject(slot)) return;
  // Fifteen steps of 0x11 make exactly 0xFF. The drawing comes before the step, so the last
  // picture at age 60 has had fourteen and still shows at 0x11.
  if (o.Age > 45) Fade(o) += 0x11000000;  // fades out over its last 15 frames
  THitSpec hit = HitBlast;
  hit.SparkBack = 10;
  hit.TargetPause = 9;
  const std::optional<uint8_t> r = HitStep(slot, hit);
  if (!r) return;
  if (*r != hrGuarded) {
    // Negative lifts the opponent, the opposite of the rock's push; this and the scaling are
    // skipped on a guard.
    Opp().JumpVelocity = -7;
    ScaleDamage(Opponent, 92);
  }
  o.HoldFrames = 6;
}

// The ground wave never hits: it only meets the opponent's objects, two of which remove
// it. It sets no box of its own: its size and anchor are what its slot last held.
void Ttakaya::InitWave(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  Scale(o) = a.P5;
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Ttakaya::UpdateWave(int32_t slot) {
  TBattleObject& o = Object(slot);
  // Param1 is the wave's life in frames. Init does not set it, so it has to hold the wanted length
  // by the first update.
  if (Param1(o).AsInt() < o.Age) {
    o.Kind = 0;
  } else if (o.Age % 4 == 3) {
    BattleEffects->SpawnEffect(8, o.X, 377, o.Direction);
  }
  if (FrozenTest(o)) return;
  o.X += 3 * o.Direction;
  if (o.Age % 4 == 3) {
    const int32_t spot = Random(7);
    // Seven places 14 pixels apart: a draw of 0 lands 42 to the left, 3 on the wave itself and 6
    // lands 42 to the right.
    SpawnObject(okDebris, o.X - 42 + 14 * spot, o.Y, 1, 1.0f);
  }
  // Every ninth frame a pillar rises 20 pixels ahead; the pillars do the striking that the wave
  // itself does not.
  if (o.Age % 9 == 0) SpawnObject(okPillar, o.X + 20 * o.Direction, o.Y, 1, 1.0f);
  CheckObjectClash(slot);
}

void Ttakaya::InitDebris(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  Fade(o) = 0;
  o.X = a.X;
  o.Y = a.Y;
  // The draws stand in separate statements to fix their order: size, the unused fraction, sideways
  // speed, upward speed, picture. Removing or swapping one would give the later draws other
  // numbers. The scale runs from 5/14 to 10/14, the sideways speed from -3 to 3 and the upward
  // speed from -8 to -5.
  const int32_t size = Random(6);
  Scale(o).SetFloat(F32(size + 5) / 14.0f);
  RandomFraction();  // drawn and not kept
  const int32_t vx = Random(7);
  VX(o).SetInt(vx - 3);
  const int32_t vy = Random(4);
  VY(o).SetInt(vy - 8);
  const int32_t picture = Random(2);
  Param1(o).SetInt(picture);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
}

void Ttakaya::UpdateDebris(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 31) {
    o.Kind = 0;
  } else {
    const float scale = Scale(o).AsFloat();
    const TCellRole& piece = Param1(o).AsInt() == 1 ? TakayaPiece("debris 2") : TakayaPiece("debris 1");
    DrawAt(piece, 0xFFFFFFFF, o.X, o.Y, scale * Dir(o), scale, o.FxAngle, BlendAlpha, 103);
  }
  if (FrozenTest(o)) return;
  o.X += VX(o).AsInt() * o.Direction;
  o.Y += VY(o).AsInt();
  // Gravity on odd ages only: a bit thrown at -8 needs eight of them, about 16 frames, to stop
  // rising.
  if (o.Age % 2 != 0) VY(o).SetInt(VY(o).AsInt() + 1);
  o.FxAngle += 0.02f;
}

void Ttakaya::InitPillar(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 44, 80, 22, 40);
  o.HitsLeft = 0;
  // The blast's sound at a higher pitch.
  SystemSound(TakayaBlastWave, 3, 1.6f);
}

// A pillar can hit from its 8th frame to its 15th.
void Ttakaya::UpdatePillar(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age >= 27) {
    o.Kind = 0;
  } else {
    const float d = Dir(o);
    if (o.Age <= 4 || o.Age >= 23) {
      DrawAt(TakayaPiece("pillar low"), 0xFFFFFFFF, o.X, o.Y, d, 1.0f, 0.0f, BlendAlpha, 102);
    } else if (o.Age <= 16) {
      DrawAt(TakayaPiece("pillar high"), 0xFFFFFFFF, o.X, o.Y - 23, d, 1.0f, 0.0f, BlendAlpha, 102);
    } else {
      DrawAt(TakayaPiece("pillar mid"), 0xFFFFFFFF, o.X, o.Y - 8, d, 1.0f, 0.0f, BlendAlpha, 102);
    }
  }
  if (FrozenTest(o)) return;
  if (o.Age == 8) o.HitsLeft = 1;
  if (o.Age == 16) o.HitsLeft = 0;
  THitSpec hit = HitPillar;
  hit.TargetPause = 4;
  HitStep(slot, hit);
}

// --- the moon scratch ------------------------------------------------------------------

void Ttakaya::InitScratch(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  Fade(o) = 0;
  o.X = s.X + 30 * o.Direction;
  o.Y = s.Y - 30;
  SetHitBox(o, 80, 60, 40, 30);
  o.HitsLeft = 0;
  // X and Y carry damage and stun, not a place, which comes from the owner; P5 is the base angle
  // that also selects the picture offsets.
  o.Damage = a.X;
  o.Stun = a.Y;
  o.FxAngle = a.P5.AsFloat();
}

void Ttakaya::UpdateScratch(int32_t slot) {
  TBattleObject& o = Object(slot);
  const TPlayerStatus& s = Self();
  if (o.Age >= 27) {
    o.Kind = 0;
  } else {
    // The picture set: upright, or upside down (half a turn) on the other side.
    const int32_t set = o.FxAngle == 0.0f ? 0 : 1;
    const int32_t a = o.Age;
    const int32_t k = a <= 4 ? 0 : a <= 9 ? 1 : a <= 14 ? 2 : a <= 18 ? 3 : a <= 22 ? 4 : 5;
    struct Phase {
      TCellRole Piece;
      uint32_t Colour;
      float Turn;  // added to FxAngle, × Direction
    };
    static constexpr Phase kPhases[6] = {
        {TakayaPiece("scratch 1"), 0xAAFFFFFF, 0.0f},  {TakayaPiece("scratch 2"), 0xFFFFFFFF, 0.0f},
        {TakayaPiece("scratch 3"), 0xFFFFFFFF, 0.05f}, {TakayaPiece("scratch 4"), 0xFFFFFFFF, 0.1f},
        {TakayaPiece("scratch 5"), 0xFFFFFFFF, 0.15f}, {TakayaPiece("scratch 5"), 0xAAFFFFFF, 0.2f},
    };
    const float d = Dir(o);
    const int32_t y = o.Y + ScratchOffsetY[set][k] - (k == 2 ? 5 : 0);
    DrawAt(kPhases[k].Piece, kPhases[k].Colour, o.X + ScratchOffsetX[set][k] * o.Direction, y, d, 1.0f,
           o.FxAngle + kPhases[k].Turn * d, BlendAdd, 103);
  }
  if (FrozenOrHeld(o)) return;
  if (o.Age == 5) o.HitsLeft = 1;
  o.X = s.X + 27 * o.Direction;
  o.Y = s.Y - 24;
  // With the opening at age 5 this leaves ages 5 to 12 for the hit; the later pictures only play
  // out.
  if (o.Age > 12) return;
  // The rising scratch (damage from 151) pushes harder and holds its owner longer.
  const bool strong = o.Damage >= 151;
  THitSpec hit = WithPauses(HitScratch, strong ? 12 : 5, 12);
  hit.PushX = strong ? 8 : 5;
  hit.Buffer = 12;
  if (HitStep(slot, hit)) o.HoldFrames = 12;
}

// --- the confetti and the guard cancel's strike ------------------------------------------

void Ttakaya::InitConfetti(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  // FxX and FxY keep the exact position, and X and Y are rounded from them in each update. Without
  // them, speeds below half a pixel would be lost to rounding.
  o.FxX = F32(a.X);
  o.FxY = F32(a.Y);
  o.HitsLeft = 0;
  o.FxAngle = 0.0f;
  const int32_t size = Random(3);
  Scale(o).SetFloat(F32(size + 3) / 5.0f);
  const int32_t colour = Random(7);
  o.Color = ConfettiColours[colour];
  const int32_t side = Random(2);
  o.Direction = side * 2 - 1;  // a random side
  const int32_t vx = Random(6);
  o.FxVX = F32(vx) / 3.0f;
  const int32_t vy = Random(4);
  // The start is always upwards, from -5.6 for a draw of 0 to about -3.3 for 3.
  o.FxVY = F32(vy) / 1.3f - 5.6f;
}

void Ttakaya::UpdateConfetti(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (o.Age > 160 || o.Y > 371) o.Kind = 0;  // still drawn this frame
  // It flutters: a picture and a sideways shift by its age.
  struct Flutter {
    TCellRole Piece;
    int32_t Dx;
  };
  static constexpr Flutter kFlutter[6] = {{TakayaPiece("confetti 1"), 6},  {TakayaPiece("confetti 2"), 4},
                                          {TakayaPiece("confetti 3"), 1},  {TakayaPiece("confetti 4"), -2},
                                          {TakayaPiece("confetti 5"), -4}, {TakayaPiece("confetti 6"), -6}};
  // One cycle runs through the six pictures and back in 32 frames; the two end pictures stay for
  // four frames, the others for three on each pass. The shift goes from 6 to -6 and applies to the
  // drawing alone, so the true position does not sway.
  static constexpr int32_t kByAge[32] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4,
                                         5, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1};
  const Flutter& fl = kFlutter[kByAge[Mod(o.Age, 32)]];
  const float scale = Scale(o).AsFloat();
  DrawAt(fl.Piece, o.Color, o.X + fl.Dx, o.Y, scale, scale, 0.0f, BlendAlpha, 110);
  if (FrozenTest(o)) return;
  o.FxX += F32(o.Direction) * o.FxVX;
  o.FxY += o.FxVY;
  o.X = RoundHalfEven(o.FxX);
  o.Y = RoundHalfEven(o.FxY);
  // The limit is tested before the step, so the speed can end a little above it: from -5.6,
  // fourteen steps of 0.5 give 1.4.
  if (o.Age % 3 == 0 && o.FxVY < 1.3f) o.FxVY += 0.5f;   // falls, up to a slow fall
  if (o.Age % 9 == 0 && o.FxVX > 0.0f) o.FxVX -= 0.16f;  // and drifts less and less
}

void Ttakaya::InitStrike(int32_t slot, const TSpawnArgs& a) {
  TBattleObject& o = Object(slot);
  o.X = a.X;
  o.Y = a.Y;
  SetHitBox(o, 40, 40, 20, 20);
}

void Ttakaya::UpdateStrike(int32_t slot) {
  TBattleObject& o = Object(slot);
  if (FrozenTest(o)) return;
  FreeAfter(o, 4);
  // Any contact counts as a strike, but only a launch changes the flight: the two values replace
  // those of the hit, so they must come after it.
  const std::optional<uint8_t> r = HitStep(slot, WithPauses(HitStrike, 6, 7));
  if (r && *r == hrLaunched) {  // sent flying: a star
    Opp().JumpVelocity = -11;
    Opp().GravityDivisor = 54;
  }
}
