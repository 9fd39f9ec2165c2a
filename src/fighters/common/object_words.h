// Names of the work words of a fighter's object slot.
//
// Apart from the common fields of TBattleObject, every word of a slot belongs to the
// object's kind. These are the names the fighter code uses for them, one name per
// word, whatever the kind keeps there:
//   Param1..Param4  Work3..Work6   a cell (left, top, right, bottom) copied from the
//                                  body, or four integer parameters; Param1 is also
//                                  the emitter's duration
//   ImageSheet      Work7          the sheet slot an after-image draws from
//   BaseColor       Work8          colour at full strength (also called Tint)
//   Scale           Work9          drawing scale (float; also called ScaleX)
//   Timer           Work10         a kind's own frame counter
//   Speed           Work11         a kind's own speed (integer or float)
//   Fade            Color          amount subtracted from BaseColor when drawing
// The words not named here (Work1, Work2, Work12, Work13, Work14, FxParam1, FxParam2
// and the Fx floats) keep the record's own names.
#pragma once

#include "battle/records.h"

inline TWorkWord& Param1(TBattleObject& o) { return o.Work3; }
inline TWorkWord& Param2(TBattleObject& o) { return o.Work4; }
inline TWorkWord& Param3(TBattleObject& o) { return o.Work5; }
inline TWorkWord& Param4(TBattleObject& o) { return o.Work6; }
inline TWorkWord& ImageSheet(TBattleObject& o) { return o.Work7; }
inline TWorkWord& BaseColor(TBattleObject& o) { return o.Work8; }
inline TWorkWord& Scale(TBattleObject& o) { return o.Work9; }
inline TWorkWord& Timer(TBattleObject& o) { return o.Work10; }
inline TWorkWord& Speed(TBattleObject& o) { return o.Work11; }
inline uint32_t& Fade(TBattleObject& o) { return o.Color; }

// The hit box: size and anchor.
inline void SetHitBox(TBattleObject& o, int32_t w, int32_t h, int32_t ax, int32_t ay) {
  o.Width = w;
  o.Height = h;
  o.AnchorX = ax;
  o.AnchorY = ay;
}

// The cell kept in Param1..Param4.
inline TRect StoredCell(TBattleObject& o) {
  return TRect{Param1(o).AsInt(), Param2(o).AsInt(), Param3(o).AsInt(), Param4(o).AsInt()};
}
inline void StoreCell(TBattleObject& o, const TRect& r) {
  Param1(o).SetInt(r.Left);
  Param2(o).SetInt(r.Top);
  Param3(o).SetInt(r.Right);
  Param4(o).SetInt(r.Bottom);
}

// A spawn argument that is an integer for some kinds and a float for others.
struct TSpawnWord : TWorkWord {
  TSpawnWord(int32_t v) { SetInt(v); }  // NOLINT(google-explicit-constructor)
  TSpawnWord(float v) { SetFloat(v); }  // NOLINT(google-explicit-constructor)
};

// --- the speed words and the other scratch names every class may use --------------
//   VX, VY          Work1, Work2    a kind's speed in x (times Direction, as a rule) and y
//   ScaleY          Work12          a second drawing scale (float), beside Scale
//   OffsetX/Y       Work13, Work14  an offset from the owner kept by a follower
inline TWorkWord& VX(TBattleObject& o) { return o.Work1; }
inline TWorkWord& VY(TBattleObject& o) { return o.Work2; }
inline TWorkWord& ScaleY(TBattleObject& o) { return o.Work12; }
inline TWorkWord& OffsetX(TBattleObject& o) { return o.Work13; }
inline TWorkWord& OffsetY(TBattleObject& o) { return o.Work14; }
