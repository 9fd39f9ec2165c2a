// A fighter's state table and move table: one row per basic state or move that the
// class runs with a routine of its own. The framework looks a state or a move up in
// the class's table before its common states and moves; the last row that names it
// wins, so a second version appends rows that replace its first's (JoinRows).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class TFighter;
struct TNormalMove;

using TRoutine = void (TFighter::*)();

// A derived class's member as a row entry: Routine<&Tchain::MoveStandA>().
template <auto M>
constexpr TRoutine Routine() {
  return static_cast<TRoutine>(M);
}

// One row of a state table. A row without a routine says the class has no routine
// for the state (the common one does not run either).
struct TStateRow {
  int32_t State = 0;
  TRoutine Run = nullptr;
};

// One row of a move table: the moves First..Last share the routine, or the normal
// run from its row. A row with neither ends its moves at once.
struct TMoveRow {
  int32_t First = 0;
  int32_t Last = 0;
  TRoutine Run = nullptr;
  const TNormalMove* Normal = nullptr;
};
constexpr TMoveRow MoveRow(int32_t move, TRoutine run) { return {move, move, run, nullptr}; }
constexpr TMoveRow MoveRows(int32_t first, int32_t last, TRoutine run) { return {first, last, run, nullptr}; }
constexpr TMoveRow NormalMoveRow(int32_t move, const TNormalMove& normal) { return {move, move, nullptr, &normal}; }
constexpr TMoveRow NoRoutine(int32_t first, int32_t last) { return {first, last, nullptr, nullptr}; }

// A first version's rows followed by a second version's own (which replace the first's
// where both name a state or a move).
template <class Row>
std::vector<Row> JoinRows(std::span<const Row> first, std::span<const Row> own) {
  std::vector<Row> rows(first.begin(), first.end());
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}
