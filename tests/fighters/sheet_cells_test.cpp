// Every cell a fighter's tables name lies on a drawn part of the sheet the fighter
// loads for its slot in the fixture data: inside the picture, and no pixel of it the
// key black that the sheets leave where nothing is drawn (every drawn cell is a
// figure filled to its edges), and with no letters in it. The pieces its gauges show
// stand whole on its first sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/laid_fixture.h"
#include "fakes/temp_dir.h"
#include "fakes/written_text.h"
#include "fighters/common/frame_rows.h"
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
#include "fixture/cell_sheets.h"
#include "media/archive.h"
#include "platform/bitmap.h"
#include "platform/files.h"
#include "platform/text_render.h"
#include "state/game_state.h"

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

// `text` written in the sheets' small font, as a mask.
Bitmap SmallFontMask(std::string_view text) {
  const int32_t w = static_cast<int32_t>(text.size()) * 4 - 1, h = 5;
  Bitmap mask(w, h, 24);
  fixture::DrawLabel(text.data(), text.size(), 0, 0, TRect{0, 0, w, h},
                     [](Bitmap& m, int32_t x, int32_t y, uint32_t) { m.SetPixelRGB(x, y, 0xFFFFFF); }, mask, 0);
  return mask;
}

// True when `text`, written in the sheets' small font, stands whole somewhere inside
// the rectangle.
bool HoldsWhole(const Bitmap& b, const TRect& r, std::string_view text) { return HoldsMask(b, r, SmallFontMask(text)); }

// The parts of `r` above, below, left and right of `piece`.
std::vector<TRect> Round(const TRect& r, const TRect& piece) {
  return {{r.Left, r.Top, r.Right, std::min(r.Bottom, piece.Top)},
          {r.Left, std::max(r.Top, piece.Bottom), r.Right, r.Bottom},
          {r.Left, r.Top, std::min(r.Right, piece.Left), r.Bottom},
          {std::max(r.Left, piece.Right), r.Top, r.Right, r.Bottom}};
}

// The words of a cell's role that could stand written in it, and the fighter's name:
// words of three letters or more (a shorter one is as likely a piece of a frame).
std::vector<std::string_view> WordsOf(std::string_view role, std::string_view fighter) {
  std::vector<std::string_view> words = {fighter};
  for (size_t i = 0; i < role.size();) {
    size_t end = role.find(' ', i);
    if (end == std::string_view::npos) end = role.size();
    if (end - i >= 3) words.push_back(role.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

// Every cell lies on a drawn part of its sheet, and holds no letters: the game draws
// each cell mirrored when the fighter faces left (the intro, the continue screen, every
// other moment of player 2's side), where they would read backwards.
TEST_P(SheetCells, EveryCellOfTheTablesLiesOnADrawnPartOfItsSheetAndHoldsNoLetters) {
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
    // The strip beside the gauges, never mirrored, holds the fighter's name over
    // whatever cells reach into it: they are looked at round it.
    const TFrameRow* row = FrameRowOf(f.Fighter);
    const bool strip = c.Sheet == 0 && row != nullptr && row->Hud.StripShown;
    for (const TRect& part : strip ? Round(r, row->Hud.Strip) : std::vector<TRect>{r}) {
      for (std::string_view word : WordsOf(c.Role, f.Fighter)) {
        EXPECT_FALSE(HoldsWhole(*sheet, part, word)) << "\"" << word << "\" written in the cell on " << entry->Entry;
      }
    }
  }
}

// True when the rectangle's edge pixels are all one colour, not the key black: a piece
// framed on its own, with nothing of a neighbouring cell running across its edge.
bool FramedOnItsOwn(const Bitmap& b, const TRect& r) {
  const uint32_t edge = b.PixelARGB(r.Left, r.Top) & 0xFFFFFFu;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x) {
      const bool onEdge = x == r.Left || y == r.Top || x == r.Right - 1 || y == r.Bottom - 1;
      if (onEdge && (b.PixelARGB(x, y) & 0xFFFFFFu) != edge) return false;
    }
  return edge != 0;
}

// The host's stall notice, "2Pが遅延しているので一時停止します" written at (45, 24) in size
// 9 (black, then white a pixel right and two down): the screen rectangle it takes.
TRect StallNoticeBounds() {
  auto font = text::TextRenderer::Create();
  EXPECT_NE(font, nullptr);
  TRect bounds{320, 240, -1, -1};
  if (!font) return bounds;
  std::vector<uint32_t> notice(320 * 240, 0);
  font->Draw(notice.data(), 320, 240, 320, 45, 24, 9, true, 0x00000000, "2Pが遅延しているので一時停止します");
  font->Draw(notice.data(), 320, 240, 320, 46, 26, 9, true, 0x00FFFFFF, "2Pが遅延しているので一時停止します");
  for (int32_t y = 0; y < 240; ++y)
    for (int32_t x = 0; x < 320; ++x)
      if (notice[y * 320 + x] >> 24)
        bounds = {std::min(bounds.Left, x), std::min(bounds.Top, y), std::max(bounds.Right, x + 1),
                  std::max(bounds.Bottom, y + 1)};
  return bounds;
}

// The two pieces of the first sheet that the battle draws beside the fighter's gauges
// (its frame row's badge, mirrored for player 2, and strip): the badge framed on its
// own; the strip, never mirrored, the fighter's name whole on a plate in its top rows.
// The strip is drawn centred at x HudFaceX + StripBase + StripSide × HudSide, y 24, and
// the host's stall notice runs across both players' strips: within the notice's bounds
// they show nothing light (no letter of the name, no plate's edge), so the notice and
// the names are each read whole.
TEST_P(SheetCells, TheHudPiecesShowOnlyThemselvesAndTheStripsNameStandsClearOfTheStallNotice) {
  ASSERT_TRUE(built_);
  const TFighterSheets& f = GetParam();
  const TFrameRow* row = FrameRowOf(f.Fighter);
  ASSERT_NE(row, nullptr);
  const TSheetEntry* first = nullptr;
  for (const TSheetEntry& e : f.Sheets) {
    if (e.Slot == 0) first = &e;
  }
  ASSERT_NE(first, nullptr);
  const std::optional<Bitmap> sheet = Sheet(f, *first);
  ASSERT_TRUE(sheet.has_value() && !sheet->Empty()) << first->Entry;
  EXPECT_TRUE(FramedOnItsOwn(*sheet, row->Hud.Badge)) << "the badge on " << first->Entry;
  if (!row->Hud.StripShown) return;
  const TRect& s = row->Hud.Strip;
  EXPECT_TRUE(HoldsWhole(*sheet, s, f.Fighter)) << "the strip on " << first->Entry;
  static const TRect notice = StallNoticeBounds();
  ASSERT_LT(notice.Left, notice.Right);
  int32_t drawn = 0;
  for (int32_t p = 1; p <= 2; ++p) {
    const float cx = static_cast<float>(HudFaceX[p] + row->Hud.StripBase + row->Hud.StripSide * HudSide[p]);
    const float left = cx - (s.Right - s.Left) / 2.0f, top = 24 - (s.Bottom - s.Top) / 2.0f;
    for (int32_t y = s.Top; y < s.Bottom; ++y)
      for (int32_t x = s.Left; x < s.Right; ++x) {
        const uint32_t rgb = sheet->PixelARGB(x, y) & 0xFFFFFFu;
        if (rgb == 0) continue;
        ++drawn;
        const float sx = left + static_cast<float>(x - s.Left), sy = top + static_cast<float>(y - s.Top);
        const bool under = sx + 1 > notice.Left && sx < notice.Right && sy + 1 > notice.Top && sy < notice.Bottom;
        const uint32_t light = (299 * (rgb >> 16) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
        ASSERT_FALSE(under && light >= 0x80) << "player " << p << "'s strip, sheet " << x << "," << y << " ("
                                             << std::hex << rgb << std::dec << ") at screen " << sx << "," << sy;
      }
  }
  EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, SheetCells, testing::ValuesIn(kFighters),
                         [](const testing::TestParamInfo<TFighterSheets>& info) { return info.param.Fighter; });

}  // namespace
