// Tchako's specials: the ice frog (its EX the ice region), the thunder arrow, the
// summons, the just-defence counter and the stance of her motion command.
#include "fighters/tchako/tchako.h"

#include "media/random.h"
#include "state/game_state.h"

using namespace chako;


// The ice frog (21, 22) and the ice region (23). HitStunFrames marks the move that
// spoke its attack line at the start.
void Tchako::MoveIceFrog() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const bool ex = s.Move == 23;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = ChakoCell("cast"), .Rank = 45, .Recovery = 32,
                                             .Name = ChakoNameIceFrog, .Charge = 30};
      OpenMove(kOpening);
      // One draw chooses between the random line and the named one (which marks
      // the move so that its frog gets its call).
      if (Random(2) == 0) {
        PlayRandomVoice({46, -1});
      } else {
        PlayVoice(43, 1.0f);
        s.HitStunFrames = 1;
      }
      if (ex) {  // the voice comes before the flash: the flash stays here
        StartExFlash();
        Own.PillarCooldown = 0;
        MoveName = ChakoNameIceRegion;
      }
      break;
    }
    case 2:
      s.Invulnerable = 0;
      if (ex) {
        ThawFlashObjects();
        // The EX goes straight on to frame 8, leaving out 3 to 7.
        s.MoveFrame = 7;
      }
      break;
    case 8:
      SetSpriteCell(ChakoCell("stand guard"));
      break;
    case 14:
      s.SheetIndex = 2;
      SetSpriteCell(ChakoCell("ice 1"));
      break;
    case 28:
      SetSpriteCell(ChakoCell("ice 2"));
      break;
    case 32: {
      SetSpriteCell(ChakoCell("ice 3"));
      c.ActionRank = 25;
      SpawnObject(okPuff, s.X + 5 * s.SpriteDir, GroundY, 18, 0.4f);
      if (s.HitStunFrames == 1) PlayVoice(44, 1.0f);
      const int32_t kind = ex ? okIceEmitter : okIceFrog;
      // The ice appears 50, 70 or, for the EX, 20 in front of her. At X 200 facing left, move 22
      // puts it at 130. Its height is a fixed 325 and doesn't follow her Y.
      const int32_t reach = s.Move == 21 ? 50 : s.Move == 22 ? 70 : 20;
      SpawnObject(kind, s.X + reach * s.SpriteDir, 325, 1, 0);
      SystemSound("wbom09.wav", 3, 1.4f);
      break;
    }
    case 50:
      // The frogs skip to frame 81, while the EX holds the pose through 51 to 80. Played through,
      // a frog takes 86 frames and the EX 111, even with its shorter start.
      if (!ex) s.MoveFrame = 80;
      break;
    case 92:
      SetSpriteCell(ChakoCell("ice 2"));
      break;
    case 96:
      SetSpriteCell(ChakoCell("ice 1"));
      break;
    case 100:
      SetSpriteCell(ChakoCell("ice end"));
      s.SheetIndex = 0;
      break;
    case 116:
      EndMove();
      break;
    default:
      break;
  }
}

// The thunder arrow (24 weak, 25 strong, 26 EX: a homing arrow).
void Tchako::MoveSenraiArrow() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  const bool ex = s.Move == 26;
  switch (f) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = ChakoCell("cast"), .Rank = 35, .Recovery = 40,
                                             .Name = ChakoNameArrow, .Charge = 35, .CountUse = 0};
      OpenMove(kOpening);
      break;
    }
    case 2:
      if (Random(3) > 0) {
        PlayRandomVoice({38, 39});
        // Marks that a line has been spoken. A marked move calls out at the shot on frame 42; an
        // unmarked one speaks on frame 20 instead, so each gets two voices at most.
        s.HitStunFrames = 1;
      }
      // Frame 6 follows, so the EX leaves out 3 to 5.
      if (ex) s.MoveFrame = 5;
      break;
    case 6:
      SetSpriteCellShifted(ChakoCell("arrow draw 1"), -3);
      break;
    case 8:
      SetSpriteCell(ChakoCell("arrow draw 2"));
      break;
    case 10: {
      const int32_t bow = SpawnObject(okBow, s.X, s.Y - 88, 1, 1.0f);
      c.ActionRank = 25;
      if (ex) {
        // The EX alters the bow just spawned, so the slot returned above has to be kept.
        TBattleObject& o = Object(bow);
        o.FxAngle = -0.05f * F32(s.SpriteDir);
        Param1(o).SetInt(1);
        o.Age = 9;
        StartExFlash();
        if (s.ReleaseMode == 2) s.Charge += 100;
        MoveName = ChakoNameArrow;
        SetSpriteCell(ChakoCell("arrow draw 2"));
        // The EX keeps this from the flash until the shot on frame 42, which clears it for all
        // three versions.
        s.Invulnerable = 1;
      }
      SystemSound("wthund2.wav", 3, 0.8f);
      break;
    }
    case 11:
      if (ex) {
        ThawFlashObjects();
        // The EX resumes at frame 20, leaving out 12 to 19. With the three skipped earlier it
        // takes 63 frames, against 74 for the others.
        s.MoveFrame = 19;
        Flash(50, 0x77000000);
      }
      break;
    case 20:
      SetSpriteCellShifted(ChakoCell("arrow draw 3"), -1);
      if (s.HitStunFrames != 1) PlayRandomVoice({42, -1});
      break;
    case 25:
      if (ex) {
        SetSpriteCell(ChakoCell("arrow EX aim 1"));
        s.SheetIndex = 7;
      } else {
        SetSpriteCell(ChakoCell("arrow aim 1"));
      }
      s.DrawShiftX = 0;
      break;
    case 31:
      if (ex) {
        SetSpriteCellShifted(ChakoCell("arrow EX aim 2"), -6);
        s.SheetIndex = 7;
      } else {
        SetSpriteCellShifted(ChakoCell("arrow aim 2"), -6);
      }
      break;
    case 35:
      if (!ex) SetSpriteCell(ChakoCell("arrow aim 3"));
      break;
    case 42:
      s.Invulnerable = 0;
      SetSpriteCell(ex ? ChakoCell("arrow EX shot") : ChakoCell("arrow shot"));
      // The recoil comes before the spawn, so the arrow starts from her new X: 15 in front of it
      // is 13 in front of where she stood. Frames 43 to 46 add 8 more, 10 in all.
      s.X -= 2 * s.SpriteDir;
      BattleEffects->SpawnEffect(8, s.X, s.Y, -s.SpriteDir);
      if (ex) {
        SpawnObject(okExArrow, s.X + 11 * s.SpriteDir, s.Y - 77, 1, 1.0f);
      } else {
        SpawnObject(okArrow, s.X + 15 * s.SpriteDir, s.Y - 55, 1, 1.0f);
      }
      c.ActionRank = 15;
      if (s.HitStunFrames == 1) PlayVoice(40, 1.0f);
      break;
    case 60:
      c.ActionRank = 9;
      break;
    case 74:
      EndMove();
      return;
    default:
      break;
  }
  if (f >= 43 && f <= 46) {
    s.X -= 2 * s.SpriteDir;
    if (f == 43) BattleEffects->SpawnEffect(8, s.X, s.Y, -s.SpriteDir);
  }
}

// The summons (27 weak, 28 medium, 29 EX): the creature of kind Move + 3 appears above her; a new summon makes the
// earlier ones vanish (SummonReset from frame 1 to 5). Its frames are her style's.
void Tchako::MoveKamikazeSummon() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  const int32_t f = s.MoveFrame;
  const bool ex = s.Move == 29;
  // Cells and ranks come from the style's tables; only the fixed steps are written out below.
  KeyCells(f, Summon.Keys);
  RankKeys(f, Summon.Ranks);
  if (f == 1) {
    OpenMove({.Rank = 99, .Recovery = Summon.Startup, .Name = Summon.Name, .Charge = Summon.Charge, .CountUse = 1,
              .ExMove = 29});
    Own.SummonReset = 1;
  } else if (f == 2) {
    s.Invulnerable = 0;
    if (ex) ThawFlashObjects();
  } else if (f == 6) {
    // The reset has to be off before the call, or the new creature would vanish like the earlier
    // ones. A style's CallFrame must therefore be later than 6.
    Own.SummonReset = 0;
  } else if (f == Summon.CallFrame) {
    // The sum ties the numbering of moves and objects together: 27, 28 and 29 call kinds 30, 31
    // and 32. Renumbering either side breaks it.
    SpawnObject(s.Move + 3, s.X + 38 * s.SpriteDir, s.Y - 88);
    SystemSound("BoomB@11.wav", 3, 1.2f);
    if (s.Move == 27) {
      PlayRandomVoice({8, 10, 50, 54, -1});
    } else if (s.Move == 28) {
      PlayRandomVoice({8, 11, 50, 54, -1});
    } else {
      PlayRandomVoice({54, 55});
    }
  } else if (f == Summon.EndFrame) {
    EndMove();
    // Leaving here keeps the EX from dropping one more after-image once the move is over.
    return;
  }
  // One image on each sixth frame, at the middle of her body. Held frames return at the top, so a
  // pause doesn't pile up images on one spot.
  if (ex && s.MoveFrame % 6 == 0) SpawnObject(okAfterImage, s.X, s.Y - s.HalfHeight);
}

// The just-defence counter: an ice pillar bursts out in front of her.
void Tchako::MoveHardRime() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Sheet = 1, .Cell = ChakoCell("hard rime 1"), .Rank = 99,
                                             .Invulnerable = 1, .Name = ChakoNameHardRime};
      OpenMove(kOpening);
      break;
    }
    case 8:
      SetSpriteCell(ChakoCell("hard rime 2"));
      break;
    case 14:
      s.SheetIndex = 7;
      SetSpriteCellShifted(ChakoCell("hard rime 3"), 4);
      SpawnObject(okRimePillar, s.X + 8 * s.SpriteDir, 325, 1, 0);
      SystemSound("wbom09.wav", 3, 1.4f);
      Flash(20, 0x44000033);
      BattleEffects->SpawnEffect(52, 0, 0, Player);
      break;
    case 19:
      SetSpriteCell(ChakoCell("hard rime 4"));
      break;
    case 30:
      // The protection given by the opening lasts past the burst of frame 14, then ends halfway
      // through the move, so the recovery up to frame 71 is open.
      s.Invulnerable = 0;
      break;
    case 60:
      SetSpriteCell(ChakoCell("hard rime 2"));
      s.SheetIndex = 1;
      break;
    case 71:
      EndMove();
      break;
    default:
      break;
  }
}

// The stance of the motion command: a fresh D between its frames 36 and 100 turns it
// into a charge-up.
void Tchako::MoveChargeStance() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const int32_t f = s.MoveFrame;
  KeyCells(f, Stance.Keys);
  if (f == 1) {
    c.ActionRank = 25;
    if (Stance.SetsTimer) s.SpecialTimer = 199;
  }
  if (f >= 36 && f <= 100) {
    // Tested before the timeout, so a press on frame 61 still counts. Without one, frame 61 sends
    // the stance to 101 and it ends on 120, after 81 frames. A press on frame 40 goes on at 201
    // and ends on 275, after 115.
    if (c.ButtonHold[3] == 1) {
      s.MoveFrame = 200;
    } else if (f >= 61) {
      s.MoveFrame = 100;
    }
  }
  if (f == 101) c.ActionRank = 8;
  // The charge comes in one piece on this frame, so a charge-up broken off earlier gives none.
  if (f == 246) s.Charge += 50;
  // Frames 218 to 275 are 58, so a full charge-up brings 5800 meter; one broken off keeps what it
  // has gained. The last 100 is added before EndMove runs.
  if (Stance.MeterGain && f >= 218 && f <= 275) s.Meter += 100;
  if (f == 120 || f == 275) EndMove();
}
