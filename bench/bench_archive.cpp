// Loading a 512×512 sprite sheet from a byte-pair packed archive: the entry alone,
// the expansion alone, and the whole picture with its key alpha.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "media/archive.h"
#include "media/archive_writer.h"
#include "media/images.h"
#include "media/texture_list.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "machine_header.h"

namespace {

// A sheet of sprite-like cells: figures with gradients on the key black.
Bitmap Sheet() {
  Bitmap b(512, 512, 24);
  for (int32_t y = 0; y < 512; ++y)
    for (int32_t x = 0; x < 512; ++x) {
      // The sheet is an 8 by 8 grid of 64-pixel cells. The strict test against 26 squared keeps
      // offsets up to 25 from the centre at 32, so a figure spans 7 to 57 in its cell and key
      // black surrounds it on every side.
      int32_t cx = x % 64, cy = y % 64;
      bool figure = (cx - 32) * (cx - 32) + (cy - 32) * (cy - 32) < 26 * 26;
      // Red and green follow the position in the whole sheet, 0 to 255, so cells differ from one
      // another; blue follows the column within the cell and repeats.
      uint32_t c = figure ? (uint32_t(x / 2) << 16) | (uint32_t(y / 2) << 8) | uint32_t((cx * 4) & 0xFF) : 0;
      b.SetPixelRGB(x, y, c);
    }
  return b;
}

struct SheetArchive {
  std::string Folder;
  std::string Path;
  std::vector<uint8_t> Bmp;
  std::vector<uint8_t> Packed;

  SheetArchive() {
    // mkdtemp writes the unique name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kirameth-bench-XXXXXX";
    Folder = mkdtemp(tmpl);
    Path = Folder + "/sheet.nrla";
    Bmp = EncodeBmp(Sheet());
    Packed = BytePairEncode(Bmp);
    files::WriteFileAtomic(Path, WriteArchive({{"sheet.bmp", Bmp}}, true));
  }
  ~SheetArchive() {
    // The file goes first, since rmdir removes only an empty folder.
    files::Delete(Path);
    rmdir(Folder.c_str());
  }
};

SheetArchive& Data() {
  // Built on the first call, which each benchmark makes before its timed loop, then shared by all
  // of them until exit.
  static SheetArchive data;
  return data;
}

void BM_OpenPackedEntry(benchmark::State& state) {
  auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(OpenArchiveEntryFromFile(d.Path, "sheet.bmp"));
  // Counts unpacked bytes, not the archive's size, so the rates of the three single-sheet
  // benchmarks compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.Bmp.size()));
}
BENCHMARK(BM_OpenPackedEntry)->Unit(benchmark::kMillisecond);

void BM_BytePairDecode(benchmark::State& state) {
  auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(BytePairDecode(d.Packed, uint32_t(d.Bmp.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.Bmp.size()));
  state.counters["packed_bytes"] = double(d.Packed.size());
}
BENCHMARK(BM_BytePairDecode)->Unit(benchmark::kMillisecond);

void BM_LoadSheetWithKeyAlpha(benchmark::State& state) {
  auto& d = Data();
  for (auto _ : state) benchmark::DoNotOptimize(LoadArchiveImageWithAlpha(d.Path, "sheet.bmp"));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.Bmp.size()));
}
BENCHMARK(BM_LoadSheetWithKeyAlpha)->Unit(benchmark::kMillisecond);

// A fighter's sheet archive: twelve different sheets, packed, as a battle's start
// loads them one texture after another.
struct FighterArchive {
  std::string Folder;
  std::string Path;
  std::vector<std::string> Names;

  FighterArchive() {
    char tmpl[] = "/tmp/kirameth-bench-XXXXXX";
    Folder = mkdtemp(tmpl);
    Path = Folder + "/01.nrla";
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < 12; ++i) {
      Bitmap b = Sheet();
      // Sheet 0 gets white dots in column 0 at rows 0, 64, up to 448; sheet 11 gets them in column
      // 77 at rows 0, 75, up to 450.
      for (int32_t y = 0; y < 512; y += 64 + i) b.SetPixelRGB(i * 7, y, 0xFFFFFF);  // each sheet its own
      Names.push_back("sheet" + std::to_string(i) + ".bmp");
      entries.push_back({Names.back(), EncodeBmp(b)});
    }
    files::WriteFileAtomic(Path, WriteArchive(entries, true));
  }
  ~FighterArchive() {
    files::Delete(Path);
    rmdir(Folder.c_str());
  }
};

class NullDevice final : public ITextureDevice {
 public:
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) override {
    // Reads the last pixel, so the picture must hold at least one; widening w first makes the
    // product a size_t.
    benchmark::DoNotOptimize(argb[static_cast<size_t>(w) * h - 1]);
    return new TTexture{w, h, premultiplied, 1};
  }
  void DestroyTexture(TTexture* tex) override { delete tex; }
};

void BM_LoadFighterSheetsAsTextures(benchmark::State& state) {
  // Static, so repeated calls by the library reuse one archive. The device is declared before the
  // list that uses it and so outlives it.
  static FighterArchive fighter;
  NullDevice device;
  TTextureList list(device);
  for (auto _ : state) {
    for (const std::string& name : fighter.Names) {
      TTexture* tex = list.LoadTextureFromArchive(fighter.Path, name);
      list.FreeTexture(tex);
    }
  }
  // An item is one sheet, twelve per iteration, freeing included.
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fighter.Names.size()));
}
BENCHMARK(BM_LoadFighterSheetsAsTextures)->Unit(benchmark::kMillisecond);

}  // namespace

KIRAMETH_BENCHMARK_MAIN();
