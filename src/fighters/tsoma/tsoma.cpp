/*
 * Builds the fighter and keeps the table through which his other objects find his knives. The
 * constructor passes the base class his frame data, files, constants, state cells and the tables
 * of kinds, states and moves. A knife is known by its registry entry, not by its object slot:
 * AllocKnifeSlot gives out the entry, RegisteredKnife turns it into an object and ReleaseKnifeSlot
 * frees it. The two hooks at the end set his damage flag and pick his voices.
 */
#include "fighters/tsoma/tsoma.h"

#include "fighters/common/own_fields.h"
#include "state/game_state.h"

using namespace soma;

namespace {

// The cells of the framework's states: crouch, guard, landing, recovery and damage.
TStateCells SomaStateCells() {
  // Some roles share a picture: Rise shows the landing cell, both standing and air guard use one
  // cell, and so do the two lying launches. Roles not assigned here keep what TStateCells starts
  // with.
  TStateCells c;
  c.Stand[0] = SomaCell("stand 1");
  c.Stand[1] = SomaCell("stand 2");
  c.Stand[2] = SomaCell("stand 3");
  c.Stand[3] = SomaCell("stand 4");
  c.CrouchDown[0] = SomaCell("crouch down 1");
  c.CrouchDown[1] = SomaCell("crouch down 2");
  c.PreJump = SomaCell("prejump");
  c.Rise = SomaCell("landing");
  c.HitSlide = SomaCell("slide");
  c.StandGuard = SomaCell("stand guard");
  c.AirGuard = SomaCell("stand guard");
  c.CrouchGuard = SomaCell("crouch guard");
  c.H1 = SomaCell("high hit 1");
  c.H2 = SomaCell("high hit 2");
  c.B1 = SomaCell("body hit 1");
  c.B2 = SomaCell("body hit 2");
  c.C1 = SomaCell("crouch hit 1");
  c.C2 = SomaCell("crouch hit 2");
  c.Flight = SomaCell("launched");
  c.Tumble = SomaCell("tumble");
  c.ShortBody = SomaCell("thrown short");
  c.ThrownLying = SomaCell("lying launch");
  c.LyingLaunch = SomaCell("lying launch");
  c.LyingDown = SomaCell("lying down");
  c.GetUp[0] = SomaCell("get up 1");
  c.GetUp[1] = SomaCell("get up 2");
  c.DownTumble[0] = SomaCell("down tumble 1");
  c.DownTumble[1] = SomaCell("down tumble 2");
  c.ThrownPose[0] = SomaCell("thrown tumble");
  return c;
}

}  // namespace

// The "Tsoma" row must exist, since the lookup's result is dereferenced here and again in the
// body.
Tsoma::Tsoma(uint8_t player, uint8_t altColour)
    : TFighter(player, altColour, FrameFromRow(*FrameRowOf("Tsoma"), TsomaCellTable)) {
  LoadFiles(TsomaFiles, altColour);
  ApplyConstants(TsomaConstants);
  ApplyRowSettings(*FrameRowOf("Tsoma"));
  StateCells = SomaStateCells();
  // KindTable is declared without a bound, so its length has to come from KindCount.
  SetKinds(std::span<const TKindRow>(KindTable, KindCount));
  SetStates(StateTable());
  SetMoves(MoveTable());
  ReleaseMoves.ToggleKeys = {{1, SomaCell("release toggle 1"), 2, 0},
                             {4, SomaCell("release toggle 2"), -1, 0},
                             {8, SomaCell("release toggle 3"), -1, 0}};
  ReleaseMoves.SuperKeys = {{1, SomaCell("super release 1"), 0, 0},
                            {5, SomaCell("super release 2"), 2, 0},
                            {10, SomaCell("super release pose"), -1, 0},
                            {40, SomaCell("super release 3"), -1, 0}};
  ReleaseMoves.SuperVoiceFrame = 5;
  ReleaseMoves.SuperVoice = 17;
  // Own is constructed after the TFighter base, so it can be handed over only in the body.
  OwnFields(Own);
}

int32_t Tsoma::AllocKnifeSlot(int32_t slot) {
  for (int32_t i = 0; i < KnifeEntries; ++i) {
    // The lowest free entry wins: with 0 and 2 taken the new knife gets 1, and an entry given back
    // is soon reused.
    if (Own.KnifeSlots[i] == NoEntry) {
      Own.KnifeSlots[i] = slot;
      return i;
    }
  }
  return NoEntry;
}

void Tsoma::ReleaseKnifeSlot(int32_t entry) {
  // The range test lets a knife that got NoEntry pass it back without a check of its own.
  if (entry >= 0 && entry < KnifeEntries) Own.KnifeSlots[entry] = NoEntry;
}

TBattleObject* Tsoma::RegisteredKnife(int32_t entry) {
  if (entry < 0 || entry >= KnifeEntries || Own.KnifeSlots[entry] < 0) return nullptr;
  TBattleObject& o = Object(Own.KnifeSlots[entry]);
  // The kind is tested, not the identity: another knife in the same slot would pass, so an entry
  // must be released when its knife ends.
  return o.Kind == okKnife || o.Kind == okSuperKnife ? &o : nullptr;
}

// Neither release mode lets his hits leave recoverable damage; the flag follows the
// mode on every frame he is not frozen, before the drain.
void Tsoma::ReleaseBefore() {
  TPlayerStatus& s = Self();
  // Writing 0 as well as 1 clears the flag once the mode ends.
  s.HitsNotRecoverable = s.ReleaseMode > 0 ? 1 : 0;
}

void Tsoma::StateVoice(TStateVoice list) {
  switch (list) {
    case TStateVoice::HitWhileBusy:
      PlayRandomVoice({8, 9, 11});
      break;
    case TStateVoice::Hit:
      PlayRandomVoice({8, 9, 11, -1, -1});
      break;
    case TStateVoice::LaunchKo:
      // The repeated 18 fills two of the three places, against one for -1.
      PlayRandomVoice({18, 18, -1});
      break;
    case TStateVoice::Launch:
      PlayRandomVoice({9, 10, 12, -1, -1, -1});
      break;
    case TStateVoice::AirRecovery:
      PlayRandomVoice({13, 14, 6, -1});
      break;
    case TStateVoice::JustDefence:  // he says nothing on a just defence
    case TStateVoice::Knockdown:
      break;
  }
}
