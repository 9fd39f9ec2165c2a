// Every cell a fighter's tables name lies on a drawn part of the sheet the fighter
// loads for its slot in the fixture data: inside the picture, and no pixel of it the
// key black that the sheets leave where nothing is drawn (every drawn cell is a
// figure filled to its edges).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fakes/laid_fixture.h"
#include "fakes/temp_dir.h"
#include "fighters/sheet_cells.h"
#include "fighters/tbcolne/tbcolne_data.h"
#include "fighters/tchain/tchain_data.h"
#include "fighters/tchain2/tchain2_data.h"
#include "fighters/tchako/tchako_data.h"
#include "fighters/tchako2/tchako2_data.h"
#include "fighters/tcolne/tcolne_data.h"
#include "fighters/teigen/teigen_data.h"
#include "fighters/tkanna/tkanna_data.h"
#include "fighters/tlucy/tlucy_data.h"
#include "fighters/tsarah/tsarah_data.h"
#include "fighters/tsarah2/tsarah2_data.h"
#include "fighters/tserto/tserto_data.h"
#include "fighters/tsoma/tsoma_data.h"
#include "fighters/ttakaya/ttakaya_data.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/files.h"

namespace {

std::vector<TCellRole> KannaTables() {
  std::vector<TCellRole> cells;
  for (const std::span<const TKannaCell> table : {std::span<const TKannaCell>(KannaCells), std::span<const TKannaCell>(KannaMoveCells)}) {
    for (const TKannaCell& c : table) cells.push_back({c.Role, c.Sheet, c.Rect, false});
  }
  return cells;
}

std::vector<TCellRole> Sarah2Tables() {
  std::vector<TCellRole> cells = Rows(Tsarah2CellTable);
  for (const TSarahCell cell : Tsarah2BorrowedCells) cells.push_back(TsarahCellTable[cell]);
  return cells;
}

const TFighterSheets kFighters[] = {
    {"Tchain", TchainArchive, TchainSheetEntries, [] { return Rows(TchainCellTable); }},
    {"Tchain2", TchainArchive, Tchain2SheetEntries, [] { return Rows(Tchain2CellTable); }},
    {"Tkanna", KannaArchive, KannaSheetEntries, KannaTables},
    {"Teigen", nullptr, TeigenSheetEntries, [] { return Rows(TeigenCellTable); }},
    {"Tchako", TchakoArchive, TchakoSheetEntries, [] { return Rows(TchakoCellTable); }},
    {"Tchako2", TchakoArchive, Tchako2SheetEntries, [] { return Rows(Tchako2CellTable); }},
    {"Tserto", TsertoArchive, TsertoSheetEntries, [] { return Rows(TsertoCellTable); }},
    {"Tsarah", TsarahArchive, TsarahSheetEntries, [] { return Rows(TsarahCellTable); }},
    {"Tsarah2", Tsarah2Archive, Tsarah2SheetEntries, Sarah2Tables},
    {"Ttakaya", TakayaArchive, TakayaSheetEntries, [] { return Rows(TakayaCellTable); }},
    {"Tcolne", TcolneArchive, TcolneSheetEntries, [] { return Rows(TcolneCellTable); }},
    {"TBcolne", TBcolneArchive, TBcolneSheetEntries, [] { return Rows(TBcolneCellTable); }},
    {"Tsoma", TsomaArchive, TsomaSheetEntries, [] { return Rows(TsomaCellTable); }},
    {"Tlucy", nullptr, TlucySheetEntries, [] { return Rows(TlucyCellTable); }, {5, 6, 7}},
    TchoinSheets(),
};

class SheetCells : public testing::TestWithParam<TFighterSheets> {
 protected:
  // One fixture data folder for every fighter.
  static void SetUpTestSuite() {
    dir_ = std::make_unique<TempDir>();
    std::string error;
    built_ = LayFixture(dir_->path(), &error);
    ASSERT_TRUE(built_) << error;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  // The picture the fighter loads for `e`, as it lies in the fixture.
  static std::optional<Bitmap> Sheet(const TFighterSheets& f, const TSheetEntry& e) {
    const std::string dat = *dir_ / "dat/";
    if (f.Archive != nullptr) {
      Bitmap b = LoadBitmapFromArchive(dat + f.Archive, e.Entry);
      if (b.Empty()) return std::nullopt;
      return b;
    }
    const auto bytes = files::ReadFile(dat + e.Entry, 64u << 20);
    if (!bytes) return std::nullopt;
    return DecodeBmp(*bytes);
  }

  static std::unique_ptr<TempDir> dir_;
  static bool built_;
};

std::unique_ptr<TempDir> SheetCells::dir_;
bool SheetCells::built_ = false;

TEST_P(SheetCells, EveryCellOfTheTablesLiesOnADrawnPartOfItsSheet) {
  ASSERT_TRUE(built_);
  const TFighterSheets& f = GetParam();
  std::map<int32_t, std::optional<Bitmap>> sheets;  // by slot, read once
  for (const TCellRole& c : f.Cells()) {
    // Negative slots are the battle driver's textures, not the fighter's sheets.
    if (c.Sheet < 0 || std::ranges::find(f.Unloaded, c.Sheet) != f.Unloaded.end()) continue;
    SCOPED_TRACE(testing::Message() << c.Role << " on sheet " << c.Sheet << " (" << c.Cell.Left << ", "
                                    << c.Cell.Top << ", " << c.Cell.Right << ", " << c.Cell.Bottom << ")");
    const TSheetEntry* entry = nullptr;
    for (const TSheetEntry& e : f.Sheets) {
      if (e.Slot == c.Sheet) entry = &e;
    }
    ASSERT_NE(entry, nullptr) << "the fighter loads no sheet for this slot";
    auto [at, first] = sheets.try_emplace(c.Sheet);
    if (first) at->second = Sheet(f, *entry);
    const std::optional<Bitmap>& sheet = at->second;
    ASSERT_TRUE(sheet.has_value() && !sheet->Empty()) << entry->Entry;
    // A rectangle the game's documents give may reach past the sheet's left or top
    // edge; its part on the sheet must be drawn. Every other cell lies wholly on it.
    const TRect r = c.Given ? TRect{std::max(c.Cell.Left, 0), std::max(c.Cell.Top, 0), c.Cell.Right, c.Cell.Bottom}
                            : c.Cell;
    const bool inside = r.Left >= 0 && r.Top >= 0 && r.Left < r.Right && r.Top < r.Bottom &&
                        r.Right <= sheet->Width && r.Bottom <= sheet->Height;
    EXPECT_TRUE(inside) << "outside " << entry->Entry << " of " << sheet->Width << " x " << sheet->Height;
    if (!inside) continue;
    int32_t empty = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y) {
      for (int32_t x = r.Left; x < r.Right; ++x) empty += (sheet->PixelARGB(x, y) & 0xFFFFFFu) == 0;
    }
    EXPECT_EQ(empty, 0) << "key-black pixels in the cell on " << entry->Entry;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, SheetCells, testing::ValuesIn(kFighters),
                         [](const testing::TestParamInfo<TFighterSheets>& info) { return info.param.Fighter; });

}  // namespace
