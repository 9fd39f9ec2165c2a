/*
 * Builds Tchoin's row apart from the clashing data headers.
 */
#include "fighters/sheet_cells.h"
#include "fighters/tchoin/tchoin_data.h"

TFighterSheets TchoinSheets() {
  return {"Tchoin", TchoinArchive, TchoinSheetEntries, [] { return Rows(TchoinCellTable); }};
}
