// The test fighter: a minimal fighter on the fighter base with which the engine's own
// tests fight, apart from the fighter classes: stand, walk, jump, crouch, dashes,
// guard, just defence, hit stun, launch, a down state that settles a knock-out, one
// normal with a hit box (move 1), one projectile special in slot 1 (down, down +
// button: moves 21 to 23) and one super. Its voices 0 and 1 come from "testv.nrla" in
// the data folder when that exists. Also one battle frame of two of them without a
// battle manager.
#pragma once

#include <utility>
#include <vector>

#include "battle/fighter_base.h"

// Object kinds of the test fighter.
constexpr int32_t tkNormalBox = 1;
constexpr int32_t tkProjectile = 2;

class TTestFighter : public Tcch {
 public:
  TTestFighter(uint8_t player, uint8_t altColour);

  void Tick() override;
  void OnClash(int32_t ownSlot, int32_t otherSlot) override;

  // Spawns an object of a kind at (x, y); returns its slot or −1 when the row is full.
  int32_t SpawnObject(int32_t kind, int32_t x, int32_t y);

  std::vector<std::pair<int32_t, int32_t>> Clashes;  // (own slot, other slot)
  std::vector<uint8_t> HitResults;                     // results of this fighter's hits

 private:
  void ProcessInput();
  void UpdateState();
  void UpdateMove();
  void UpdateObjects();
  void UpdateNormalBox(int32_t slot);
  void UpdateProjectile(int32_t slot);
  void Hit(TBattleObject& o);
  void Draw();
};

// One battle frame of two fighters, as the battle manager runs it: counts the frame,
// ticks fighter 1 then 2, counts down hit stop, and advances the fight clock while it
// runs.
void StepTestBattle(Tcch& f1, Tcch& f2);
