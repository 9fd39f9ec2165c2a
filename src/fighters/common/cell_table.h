// A fighter's cell table: every sprite cell it draws, by role, with its sheet slot and
// rectangle. Each fighter keeps one table in its folder; its code takes its cells
// from there and the fixture data builder draws its sheets from the same table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "media/utils.h"

struct TCellRole {
  std::string_view Role;
  int32_t Sheet;
  TRect Cell;
  bool Given;  // a rectangle the game's documents give: kept exactly
};

// The size of one sheet the table lays its cells on.
struct TSheetSize {
  int32_t Sheet, Width, Height;
};

// The cell of `role` in `table`, in constant expressions (a missing role does not compile).
consteval TRect CellOf(std::span<const TCellRole> table, std::string_view role) {
  for (const TCellRole& c : table) {
    if (c.Role == role) return c.Cell;
  }
  throw "no such cell role";
}
