// Tchain's motion moves (62 and the stock charge 63), the super 66 and the cells of the
// two release moves. All hold in hit pause and end back in bsStand.
#include "fighters/tchain/tchain.h"
#include "media/random.h"
#include "state/game_state.h"

namespace {


constexpr int32_t MaxStock = 3;
constexpr int32_t SuperFlashFrame = 131;  // the charge-up jumps to the frame before it
constexpr int32_t SuperStrikeFrame = 171;
constexpr int32_t SuperEndFrame = 297;

TKeyCell Key(int32_t frame, const TMoveCell& c, bool withSheet) {
  return TKeyCell{frame, c.Rect, withSheet ? c.Sheet : -1, std::nullopt};
}

}  // namespace

void Tchain::SetMoveData() {
  const TChainMoveCells& c = *MoveCells;
  ReleaseMoves.ToggleKeys = {Key(1, c.ReleaseStart, true), Key(4, c.ReleaseCell, true), Key(12, c.ReleaseEnd, false)};
  ReleaseMoves.SuperKeys = {Key(1, c.ReleaseStart, true), Key(5, c.PowerUp, true), Key(10, c.ReleaseCell, false),
                            Key(40, c.ReleaseEnd, false)};
}

// "こんなん出ました": the item it draws depends on the release mode on frame 12.
void Tchain::MoveKonnanDemashita() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 30, .Name = "こんなん出ました", .Charge = 4};
      SheetCell(cells.Standing);
      OpenMove(kOpening);
      break;
    }
    case 4:
      SheetCell(cells.Cast62[0]);
      s.DrawShiftX = 8 * s.Facing;
      break;
    case 12:
      Cell(cells.Cast62[1]);
      SystemSound("wpan.wav", 3, 1.0f);
      SpawnObject(s.ReleaseMode == 2 ? tkLongHeldItem : tkHeldItem, s.X + 65 * s.SpriteDir,
                  s.Y - 59);
      SpawnObject(tkMuzzleFlash, s.X + 35 * s.Facing, s.Y - 60, 0, 1.0f);
      ObjectShiftX = 0;
      break;
    case 17:
      SheetCell(cells.Holding62);
      SpawnObject(tkDroppedItem, s.X + 51 * s.SpriteDir, s.Y - 61);
      break;
    case 20:
      PlayVoice(58, 1.05f);
      break;
    case 29:
      SheetCell(cells.Reading62[0]);
      s.DrawShiftX = 11 * s.SpriteDir;
      ObjectShiftX = -1;
      break;
    case 35:
      Cell(cells.Reading62[1]);
      c.ActionRank = 9;
      s.DrawShiftX = 9 * s.SpriteDir;
      ObjectShiftX = -3;
      break;
    case 58:
      SheetCell(cells.Recovery62);
      s.DrawShiftX = 0;
      AddCharge(10);
      break;
    case 67:
      EndMove();
      break;
    default:
      break;
  }
}

// The stock charge: one stock more on frame 26, never more than three.
void Tchain::MoveStockCharge() {
  if (MoveHeld(12)) return;
  TPlayerStatus& s = Self();
  const TChainMoveCells& cells = *MoveCells;
  switch (s.MoveFrame) {
    case 1: {
      static constexpr TMoveOpening kOpening{.Rank = 15, .SpecialTimer = 90};
      SheetCell(cells.Gathering);
      OpenMove(kOpening);
      break;
    }
    case 5:
      SheetCell(cells.Standing);
      PlayVoice(55, 1.1f);
      break;
    case 9:
      SheetCell(cells.Focusing);
      SystemSound("wshuoo.wav", 3, 2.0f);
      SpawnObject(tkChargeGlow, -14, -72, 25);
      SpawnObject(tkChargeGlow, -14, -72, 14);
      break;
    case 26:
      BattleEffects->SpawnEffect(31, s.X, s.Y, Player);
      s.StockCount += 1;
      SpawnObject(tkBurstRing, s.X - 14 * s.Facing, s.Y - 72, 14, 1.2f);
      if (s.StockCount > MaxStock) s.StockCount = MaxStock;
      break;
    case 43:
      EndMove();
      break;
    default:
      break;
  }
}

// "KM開放:ｳｨﾙﾌﾞﾘﾝｸﾞ": a charge-up that stocks shorten (three: to frame 25; two, or
// super release: to frame 40; else to 70), the flash on the frame after, the blast 40
// frames later, and the recoil. HitStunFrames holds the voice set drawn on frame 1.
void Tchain::SuperWillBring() {
  if (MoveHeld()) return;
  TPlayerStatus& s = Self();
  TPlayerControl& c = Ctl();
  const TChainMoveCells& cells = *MoveCells;
  const int32_t f = s.MoveFrame;
  switch (f) {
    case 1:
      SheetCell(cells.ChargeUp[0]);
      SpawnObject(tkChargeGlow, 31, -61, 24);
      SpawnObject(tkChargeGlow, 31, -61, 12);
      s.HitStunFrames = Random(2);
      if (s.HitStunFrames == 0) {
        PlayVoice(46, 1.1f);
      } else {
        PlayVoice(55, 1.0f);
      }
      SystemSound("wshuoo.wav", 3, 2.0f);
      s.DrawShiftX = 2 * s.SpriteDir;
      if (s.StockCount > 1) SpawnObject(tkBurstRing, s.X + 31 * s.Facing, s.Y - 61, 21, 1.5f);
      c.ActionRank = 99;
      s.RecoveryTimer = 20;
      break;
    case 7:
      SpawnObject(tkChargeGlow, 45, s.Y - 64, 10);
      SheetCell(cells.ChargeUp[1]);
      s.DrawShiftX = 4 * s.SpriteDir;
      break;
    case 25:
      if (s.StockCount > 2) {
        s.MoveFrame = SuperFlashFrame - 1;
        s.StockCount = 0;
      } else {
        SpawnObject(tkChargeGlow, 31, -61, 14);
        s.RecoveryTimer = 20;
      }
      break;
    case 40:
      if (s.StockCount > 1 || s.ReleaseMode == 2) {
        s.MoveFrame = SuperFlashFrame - 1;
        s.StockCount = 0;
      } else {
        SpawnObject(tkChargeGlow, 31, -61, 19);
        s.RecoveryTimer = 30;
      }
      break;
    case 70:
      s.MoveFrame = SuperFlashFrame - 1;
      break;
    case SuperFlashFrame:
      SheetCell(cells.SuperCast);
      s.DrawShiftX = 0;
      // Eleven times the rate, as the game asks; the sound layer clamps it.
      if (s.HitStunFrames == 0) {
        PlayVoice(47, 11.0f);
      } else if (s.HitStunFrames == 1) {
        PlayVoice(44, 1.0f);
      }
      MoveName = "KM開放:ｳｨﾙﾌﾞﾘﾝｸﾞ";
      s.Charge = s.Charge / 2;
      StartSuperFlash();
      SpawnObject(okCutIn, 0, 0);
      s.VelocityX = 0;
      break;
    case 135:
      SheetCell(cells.StrikeReady[0]);
      break;
    case 140:
      Cell(cells.StrikeReady[1]);
      break;
    case SuperStrikeFrame:
      Cell(cells.Strike);
      SpawnObject(tkSuperBlast, s.X + 172 * s.Facing, s.Y - 60);
      EndFlash();
      BattleInfo.FlashTimer = 120;
      BattleInfo.FlashColor = 0x88000000u;
      break;
    case 188:
      if (s.HitStunFrames == 0) {
        PlayVoice(49, 1.0f);
      } else if (s.HitStunFrames == 1) {
        PlayVoice(45, 1.0f);
      }
      break;
    case 196:
      Cell(cells.Recoil[0]);
      break;
    case 236:
      Cell(cells.Recoil[1]);
      s.SpecialTimer = 80;
      break;
    case SuperEndFrame:
      EndMove();
      return;
    default:
      break;
  }
  // The recoil: one pixel back every second frame, dust every sixth.
  if (f >= SuperStrikeFrame && f <= SuperEndFrame - 1) {
    if (f % 2 != 0) s.X -= s.Facing;
    if (f % 6 == 0) BattleEffects->SpawnEffect(8, s.X, s.Y, s.Facing);
  }
}
