// The fighter base's share of a battle frame for both players: the base step with
// gauges, the command interpreter and gravity, and one hit taken per frame.
#include <benchmark/benchmark.h>

#include "battle/fighter_base.h"
#include "battle/records.h"
#include "battle/services.h"
#include "state/game_state.h"
#include "machine_header.h"

namespace {

void BM_FighterBaseFrame(benchmark::State& state) {
  ResetGameState();
  ResetBattleRecords();
  ResetBattleServices();
  ResetPlayerRecord(1, true, 500, 90, 160);
  ResetPlayerRecord(2, true, 500, 90, 160);
  Tcch f1(1, 0), f2(2, 0);
  for (auto _ : state) {
    ++BattleFrame;
    for (Tcch* f : {&f1, &f2}) {
      f->Tick();
      f->CheckDashAndRecovery();
      f->UpdateMotions();
      f->InterpretCommand();
      f->ApplyGravity();
    }
    benchmark::DoNotOptimize(f2.TakeHit(2, bsHitStun, 100, 10, 4, 300, 2, 18, 0, 1));
    PlayerStatus[2].HP = 6000;
    PlayerStatus[2].StunGauge = 600;
  }
}
BENCHMARK(BM_FighterBaseFrame);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
