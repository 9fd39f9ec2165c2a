// A fighter's pictures as the fixture check of its cells walks them. The fighters'
// data headers do not all build in one file (their wave names clash), so a fighter
// whose header clashes gives its row from a file of its own.
#pragma once

#include <iterator>
#include <span>
#include <vector>

#include "fighters/common/cell_table.h"
#include "fighters/common/files.h"

// The archive its sheets are entries of (none: loose files of the data folder), the
// sheets it loads by slot, every cell its tables name, and the slots its tables name
// that it never loads (cells that show nothing, with any data).
struct TFighterSheets {
  const char* Fighter;
  const char* Archive;
  std::span<const TSheetEntry> Sheets;
  std::vector<TCellRole> (*Cells)();
  std::vector<int32_t> Unloaded = {};
};

template <size_t N>
std::vector<TCellRole> Rows(const TCellRole (&table)[N]) {
  return {std::begin(table), std::end(table)};
}

TFighterSheets TchoinSheets();
