/*
 * Checks archive lookup, opening and picture loading, and the byte-pair decoding of packed
 * entries, on archives that WriteArchive builds in memory. Valid archives are read from bytes or
 * from files in a temporary folder. Damaged ones are made by overwriting 32-bit fields through
 * PatchU32 and DirField, or by writing a packed block by hand with Block and wrapping it with
 * PackedArchive. ErrorText turns a raised EQDAError into its message, so that a case can tell one
 * fault from another.
 */
#include "media/archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fakes/temp_dir.h"
#include "media/archive_writer.h"
#include "platform/bytes.h"
#include "platform/jpeg_decode.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Data with repetition (packs well) and some variety.
std::vector<uint8_t> Sample(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) {
    // The seed advances for each byte, used or not, and wraps in 32 bits. Of every 21 bytes the
    // first 7 come from it and the next 14 from the letters.
    seed = seed * 1103515245u + 12345u;
    v[i] = (i / 7) % 3 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>("abcab"[i % 5]);
  }
  return v;
}

// Two ids differ only in case, so a lookup must settle on index 0 and not 2. The tests count on
// these positions: 3 is the empty entry and 4 the largest.
std::vector<ArchiveEntry> SampleEntries() {
  return {
      {"chain.bmp", Bytes("first chain")},
      {"voice01.wav", Sample(3000, 1)},
      {"CHAIN.BMP", Bytes("second chain")},
      {"empty.dat", {}},
      {"sheet.bmp", Sample(40000, 2)},
  };
}

// Writes v lowest byte first: 7 becomes 07 00 00 00. An offset past the end throws
// std::out_of_range instead of writing outside the archive.
void PatchU32(std::vector<uint8_t>& a, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) a.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}
// The tests use field 0 for the data offset, 4 for the packed size, 8 for the unpacked size and 12
// for the id.
size_t DirField(int entry, size_t field) { return qda::kHeaderSize + entry * qda::kDirEntrySize + field; }

// Catches EQDAError alone; any other exception type escapes and fails the test. The fixed text for
// no error makes a missing throw show up as a mismatch.
std::string ErrorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EQDAError& e) {
    return e.what();
  }
  return "(no error)";
}

class ArchiveLookup : public ::testing::TestWithParam<bool> {};

TEST_P(ArchiveLookup, FindsEntriesIgnoringCaseFirstMatchWins) {
  auto entries = SampleEntries();
  auto archive = WriteArchive(entries, GetParam());
  EXPECT_TRUE(IsArchiveHeader(archive));
  EXPECT_EQ(OpenArchiveEntry(archive, "Chain.Bmp"), Bytes("first chain"));
  EXPECT_EQ(OpenArchiveEntry(archive, "VOICE01.WAV"), entries[1].Data);
  EXPECT_EQ(OpenArchiveEntry(archive, "sheet.bmp"), entries[4].Data);
  EXPECT_TRUE(OpenArchiveEntry(archive, "empty.dat").empty());
  EXPECT_EQ(FindArchiveEntry(archive, "CHAIN.bmp"), 0);
  EXPECT_EQ(FindArchiveEntry(archive, "Sheet.BMP"), 4);
  EXPECT_EQ(FindArchiveEntry(archive, "sheet"), -1);
  EXPECT_EQ(ErrorText([&] { OpenArchiveEntry(archive, "none.bmp"); }),
            "アーカイブ内には指定されたID 'none.bmp' を持つデータが見つかりません");

  TempDir dir;
  dir.Write("Data/Test.rla", archive);
  EXPECT_EQ(OpenArchiveEntryFromFile(dir / "data/test.RLA", "voice01.wav"), entries[1].Data);
  EXPECT_EQ(FindArchiveEntry(dir / "data/test.rla", "empty.dat"), 3);
}

INSTANTIATE_TEST_SUITE_P(StoredAndPacked, ArchiveLookup, ::testing::Bool());

TEST(Archive, NonAsciiIdsMatchAsCp932) {
  auto archive = WriteArchive({{"タイトル.bmp", Bytes("t")}, {"Ａ.bmp", Bytes("a")}}, true);
  EXPECT_EQ(OpenArchiveEntry(archive, "タイトル.BMP"), Bytes("t"));
  // Only ASCII letters fold: a full-width letter matches only itself.
  EXPECT_EQ(FindArchiveEntry(archive, "ａ.bmp"), -1);
  EXPECT_EQ(FindArchiveEntry(archive, "Ａ.bmp"), 1);
}

TEST(Archive, StoredArchiveIgnoresPackedSize) {
  auto archive = WriteArchive({{"a", Bytes("hello")}}, false);
  PatchU32(archive, DirField(0, 4), 0xFFFFFFFF);
  EXPECT_EQ(OpenArchiveEntry(archive, "a"), Bytes("hello"));
  PatchU32(archive, 0, 7);  // any flag but 1 means stored
  EXPECT_EQ(OpenArchiveEntry(archive, "a"), Bytes("hello"));
}

TEST(Archive, FileErrors) {
  TempDir dir;
  // Looking up by path answers -1 for a missing or too short file, while opening an entry raises
  // an error that names the file.
  EXPECT_EQ(FindArchiveEntry(dir / "missing.rla", "a"), -1);
  EXPECT_NE(ErrorText([&] { OpenArchiveEntryFromFile(dir / "missing.rla", "a"); }).find("missing.rla"),
            std::string::npos);
  dir.Write("short.rla", std::vector<uint8_t>(255, 0));
  EXPECT_EQ(FindArchiveEntry(dir / "short.rla", "a"), -1);

  auto archive = WriteArchive({{"a", Bytes("x")}}, false);
  archive[4] = 'X';
  EXPECT_FALSE(IsArchiveHeader(archive));
  EXPECT_EQ(FindArchiveEntry(archive, "a"), 0);  // the lookup alone ignores the magic
  EXPECT_EQ(ErrorText([&] { OpenArchiveEntry(archive, "a"); }),
            "Quadruple D Archiveの扱えるデータではありません");
  EXPECT_EQ(ErrorText([&] { OpenArchiveEntry(std::vector<uint8_t>(100, 0), "a"); }),
            "Quadruple D Archiveの扱えるデータではありません");
}

TEST(Archive, LoadBitmapFromArchive) {
  Bitmap pic(3, 2, 24);
  pic.SetPixelRGB(2, 1, 0x123456);
  TempDir dir;
  Bitmap photo(8, 8, 24);
  dir.Write("p.rla", WriteArchive({{"pic.bmp", EncodeBmp(pic)},
                                   {"text.txt", Bytes("no picture")},
                                   {"photo.bmp", EncodeJpeg(photo)}},
                                  true));
  Bitmap got = LoadBitmapFromArchive(dir / "p.rla", "PIC.bmp");
  EXPECT_EQ(got.Width, 3);
  EXPECT_EQ(got.PixelARGB(2, 1), 0xFF123456u);
  EXPECT_EQ(LoadBitmapFromArchive(dir / "p.rla", "photo.bmp").Width, 8);  // told by content
  // An entry that is no picture, an absent id and an absent archive all end in this one message.
  const std::string failed = "ファイルの読み取りに失敗しました";
  EXPECT_EQ(ErrorText([&] { LoadBitmapFromArchive(dir / "p.rla", "text.txt"); }), failed);
  EXPECT_EQ(ErrorText([&] { LoadBitmapFromArchive(dir / "p.rla", "none.bmp"); }), failed);
  EXPECT_EQ(ErrorText([&] { LoadBitmapFromArchive(dir / "none.rla", "pic.bmp"); }), failed);
}

// A table that leaves codes 0 to 127 literal: the count byte 255, then code 128, then
// the count byte 126 and codes 129 to 255.
TEST(BytePair, PairTableOfSkipThenDefinitions) {
  ByteWriter w;
  w.u8(255);
  w.u8('A');
  w.u8('B');  // 128 = A B
  w.u8(126);
  // Count byte 126 announces 127 pairs. Code 129 becomes ABx and code 255 becomes AB with 127 x,
  // so the three codes below give 1 + 129 + 2 = 132 bytes.
  for (int c = 129; c < 256; ++c) {  // c = (c − 1) x: nested 127 deep
    w.u8(static_cast<uint8_t>(c - 1));
    w.u8('x');
  }
  w.u32(3);
  w.u8('A');
  w.u8(255);
  w.u8(128);
  std::string expect = "A" + std::string("AB") + std::string(127, 'x') + "AB";
  auto out = BytePairDecode(w.data(), static_cast<uint32_t>(expect.size()));
  EXPECT_EQ(std::string(out.begin(), out.end()), expect);
}

// Two blocks, each with a table of literals only (skip 128, literal 128, skip 127).
TEST(BytePair, BlocksJoinIntoOneResult) {
  ByteWriter w;
  for (std::string_view block : {"abc", "de"}) {
    w.u8(255);
    w.u8(128);
    w.u8(254);
    w.u32(static_cast<uint32_t>(block.size()));
    w.bytes(block.data(), block.size());
  }
  auto out = BytePairDecode(w.data(), 5);
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcde");
}

TEST(BytePair, PackerRoundTrips) {
  std::vector<uint8_t> all(512);
  // 7 is odd, so each of the 256 byte values occurs exactly twice: a block that holds them all has
  // no unused code to stand for a pair.
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> inputs[] = {
      {}, {42}, std::vector<uint8_t>(10000, 0), Sample(20000, 3), all,
  };
  for (const auto& in : inputs) {
    for (size_t blockSize : {size_t(1), size_t(100), size_t(8192)}) {
      auto packed = BytePairEncode(in, blockSize);
      EXPECT_EQ(BytePairDecode(packed, static_cast<uint32_t>(in.size())), in)
          << in.size() << " bytes, blocks of " << blockSize;
    }
  }
  EXPECT_LT(BytePairEncode(std::vector<uint8_t>(10000, 0)).size(), 2000u);
}

// An archive of one packed entry "a" whose data is `packed`.
std::vector<uint8_t> PackedArchive(const std::vector<uint8_t>& packed, uint32_t unpacked) {
  // The entry is written empty, then its sizes are patched and its data appended. This relies on
  // the data offset of the only entry being the end of the written archive.
  auto archive = WriteArchive({{"a", {}}}, true);
  PatchU32(archive, DirField(0, 4), static_cast<uint32_t>(packed.size()));
  PatchU32(archive, DirField(0, 8), unpacked);
  archive.insert(archive.end(), packed.begin(), packed.end());
  return archive;
}

// A block whose table defines the codes of `pairs` (code, left, right) and keeps the
// rest literal, followed by `codes`.
std::vector<uint8_t> Block(std::vector<std::array<uint8_t, 3>> pairs, std::vector<uint8_t> codes) {
  // Pairs must come in ascending code order, since next only moves forward, and a left byte equal
  // to its code would mean a literal. The pair {200, 'a', 'b'} gives the table 255, 128, 198, 'a',
  // 'b', 182: skip 128, literal 128, skip 71, the pair, skip 55.
  ByteWriter w;
  int next = 0;
  // Skips of more than 128 codes pass through a literal definition.
  // Returns false when no skip byte leads to `code` (a count byte must follow).
  auto skipTo = [&](int code) {
    while (code - next > 128) {
      w.u8(255);
      next += 128;
      w.u8(static_cast<uint8_t>(next++));
    }
    bool skipped = code > next;
    // A skip of n codes, 1 to 128, is written as 127 + n. One definition follows it without a
    // count byte; where no skip is written, the loop below puts count byte 0 instead.
    if (skipped) w.u8(static_cast<uint8_t>(127 + code - next));
    next = code;
    return skipped;
  };
  for (auto& p : pairs) {
    if (!skipTo(p[0])) w.u8(0);
    w.u8(p[1]);
    w.u8(p[2]);
    next = p[0] + 1;
  }
  skipTo(256);
  w.u32(static_cast<uint32_t>(codes.size()));
  w.bytes(codes);
  return w.take();
}

TEST(Archive, DamagedArchivesRaise) {
  auto good = WriteArchive({{"a", Sample(500, 4)}}, true);
  auto stored = WriteArchive({{"a", Sample(500, 4)}}, false);
  auto with = [](std::vector<uint8_t> a, size_t at, uint32_t v) { PatchU32(a, at, v); return a; };
  // Each round puts out an 'a' before it returns to 200, so the output size stops it. In the
  // cyclic table the left halves lead to each other and nothing comes out, so only the nesting
  // limit can.
  std::vector<uint8_t> endless = Block({{200, 'a', 200}}, {200});
  std::vector<uint8_t> cyclic = Block({{200, 201, 'a'}, {201, 200, 'b'}}, {200});
  std::vector<uint8_t> simple = Block({{200, 'a', 'b'}}, {200, 200, 'c'});  // "ababc"
  std::vector<uint8_t> longBlock = simple;
  // The last 7 bytes are the 4-byte code count and the 3 codes; the count now claims 4.
  PatchU32(longBlock, longBlock.size() - 7, 4);
  // Code 128 is defined, then count byte 127 asks for 128 more from 129 on, which would reach 256.
  std::vector<uint8_t> pastCode255 = {255, 'a', 'b', 127};
  // After code 128 a skip of 128 leads from 129 to 257, while a table ends at 256.
  std::vector<uint8_t> skipPast256 = {255, 'a', 'b', 255};
  std::vector<uint8_t> idNoZero = stored;
  std::fill_n(idNoZero.begin() + DirField(0, 12), qda::kIdSize, 'a');

  // Each case names the fault and a piece of the message it must raise.
  struct Case { const char* name; std::vector<uint8_t> archive; const char* why; };
  const Case cases[] = {
      {"entry count beyond the file", with(good, 8, 0x7FFFFFFF), "directory past"},
      {"directory one entry too long", with(good, 8, 2), "directory past"},
      {"offset past the end", with(good, DirField(0, 0), 0xFFFFFFF0), "entry past"},
      {"packed size past the end", with(good, DirField(0, 4), 100000), "entry past"},
      {"stored size past the end", with(stored, DirField(0, 8), 0xFFFFFFFF), "entry past"},
      {"unpacked size above 64 MiB", with(good, DirField(0, 8), (64u << 20) + 1), "too large"},
      {"zero data offset", with(good, DirField(0, 0), 0), "見つかりません"},
      {"negative entry count", with(good, 8, 0xFFFFFFFF), "見つかりません"},
      {"id without its zero", idNoZero, "見つかりません"},
      {"output longer than the size", PackedArchive(simple, 4), "more data"},
      {"output shorter than the size", PackedArchive(simple, 6), "less data"},
      {"self-referencing pair", PackedArchive(endless, 1000), "more data"},
      {"cyclic pairs", PackedArchive(cyclic, 1000), "nested too deep"},
      {"block longer than the data", PackedArchive(longBlock, 5), "block ends early"},
      {"table passes code 255", PackedArchive(pastCode255, 5), "passes code 255"},
      {"skip passes code 256", PackedArchive(skipPast256, 5), "passes code 255"},
      {"table ends early", PackedArchive({255, 'a'}, 5), "table ends early"},
      {"block size cut short", PackedArchive({255, 128, 254, 1, 0}, 1), "block ends early"},
  };
  // The same block with its true size decodes, so the cases with sizes 4 and 6 fail for the size
  // alone.
  EXPECT_EQ(OpenArchiveEntry(PackedArchive(simple, 5), "a"), Bytes("ababc"));
  for (const auto& c : cases) {
    EXPECT_NE(ErrorText([&] { OpenArchiveEntry(c.archive, "a"); }).find(c.why), std::string::npos)
        << c.name;
  }
  TempDir dir;
  dir.Write("bad.rla", PackedArchive(cyclic, 1000));
  EXPECT_THROW(LoadBitmapFromArchive(dir / "bad.rla", "a"), EQDAError);
  EXPECT_EQ(FindArchiveEntry(idNoZero, std::string(256, 'a')), -1);
  EXPECT_EQ(FindArchiveEntry(idNoZero, std::string(255, 'a')), -1);
  // A directory that runs past the end raises even from the bare lookup, which answers -1 for an
  // id it merely doesn't find.
  EXPECT_THROW(FindArchiveEntry(with(good, 8, 2), "a"), EQDAError);
}

}  // namespace
