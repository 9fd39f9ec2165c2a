/*
 * Builds a data archive in memory and packs its entries by replacing frequent byte pairs with byte
 * values the block does not use. WriteArchive converts every id and prepares every entry's stored
 * bytes first, because the directory goes out ahead of the data and needs their sizes. Packing
 * cuts an entry into independent blocks; each is substituted round by round, then written with its
 * own pair table.
 */
#include "media/archive_writer.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "media/archive.h"
#include "platform/bytes.h"
#include "platform/text_encoding.h"

namespace {

// Distinct byte values a block may hold, so that codes remain free for pairs.
constexpr int kMaxBlockChars = 200;
// A pair must occur this often to be worth a table entry.
constexpr uint32_t kMinPairCount = 3;

// A count byte of 128 or more skips count − 127 literal codes; a lower one announces count + 1
// codes. A table without pairs comes out as 255, 128, 254: skip 128 codes, code 128 as itself,
// skip the last 127.
void WritePairTable(ByteWriter& w, const std::array<uint8_t, 256>& left,
                    const std::array<uint8_t, 256>& right) {
  auto isLiteral = [&](int c) { return left[c] == c; };
  auto writeCode = [&](int c) {
    w.u8(left[c]);
    if (!isLiteral(c)) w.u8(right[c]);
  };
  int c = 0;
  while (c < 256) {
    int run = 0;
    while (c + run < 256 && run < 128 && isLiteral(c + run)) ++run;
    if (run > 0) {
      // A skip is followed by exactly one defined code.
      w.u8(static_cast<uint8_t>(127 + run));
      c += run;
      if (c == 256) break;
      writeCode(c++);
      continue;
    }
    int len = 1;
    while (c + len < 256 && len < 128 && !isLiteral(c + len)) ++len;
    w.u8(static_cast<uint8_t>(len - 1));
    for (int i = 0; i < len; ++i) writeCode(c++);
  }
}

// `counts` holds 65536 zeros on entry and on return.
void PackBlock(ByteWriter& w, std::vector<uint8_t> buf, std::vector<uint32_t>& counts) {
  std::array<uint8_t, 256> left, right{};
  std::array<bool, 256> used{};
  for (int c = 0; c < 256; ++c) left[c] = static_cast<uint8_t>(c);
  for (uint8_t b : buf) used[b] = true;

  // Only the pairs of the buffer are counted and cleared, so each round costs the
  // buffer's length.
  auto pairAt = [&](size_t i) { return (buf[i] << 8) | buf[i + 1]; };
  // Each round gives one unused value to the commonest pair. Values stay marked as used even when
  // they vanish from the buffer, since earlier table entries may still refer to them.
  for (;;) {
    auto freeCode = std::find(used.begin(), used.end(), false);
    if (freeCode == used.end() || buf.size() < 2) break;
    uint32_t bestCount = 0;
    int best = 0;
    for (size_t i = 0; i + 1 < buf.size(); ++i) {
      int pair = pairAt(i);
      if (++counts[pair] > bestCount) {
        bestCount = counts[pair];
        best = pair;
      }
    }
    // Must run before the buffer is rewritten and before the break below, or stale counts would
    // reach the next round or block.
    for (size_t i = 0; i + 1 < buf.size(); ++i) counts[pairAt(i)] = 0;
    if (bestCount < kMinPairCount) break;
    uint8_t a = static_cast<uint8_t>(best >> 8);
    uint8_t b = static_cast<uint8_t>(best);
    uint8_t code = static_cast<uint8_t>(freeCode - used.begin());

    size_t out = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
      // Matches are taken left to right without overlap, so 7 7 7 becomes the code followed by 7.
      if (i + 1 < buf.size() && buf[i] == a && buf[i + 1] == b) {
        buf[out++] = code;
        ++i;
      } else {
        buf[out++] = buf[i];
      }
    }
    buf.resize(out);
    left[code] = a;
    right[code] = b;
    used[code] = true;
  }
  WritePairTable(w, left, right);
  w.u32(static_cast<uint32_t>(buf.size()));
  w.bytes(buf);
}

}  // namespace

std::vector<uint8_t> BytePairEncode(std::span<const uint8_t> data, size_t blockSize) {
  // With a block size of 0 the loop below would never advance.
  blockSize = std::max<size_t>(blockSize, 1);
  ByteWriter w;
  std::vector<uint32_t> counts(65536);
  size_t pos = 0;
  while (pos < data.size()) {
    std::array<bool, 256> seen{};
    int distinct = 0;
    size_t end = pos;
    while (end < data.size() && end - pos < blockSize) {
      if (!seen[data[end]]) {
        // The block ends before its 201st distinct value, which leaves at least 56 codes for
        // pairs.
        if (distinct == kMaxBlockChars) break;
        seen[data[end]] = true;
        ++distinct;
      }
      ++end;
    }
    PackBlock(w, std::vector<uint8_t>(data.begin() + pos, data.begin() + end), counts);
    pos = end;
  }
  return w.take();
}

std::vector<uint8_t> WriteArchive(const std::vector<ArchiveEntry>& entries, bool packed) {
  std::vector<std::string> ids;
  std::vector<std::vector<uint8_t>> stored;
  for (const auto& e : entries) {
    std::string id = text::Utf8ToCp932(e.Id);
    // Measured after conversion; the limit keeps at least one zero byte behind the name.
    if (id.size() >= qda::kIdSize) throw std::length_error("archive id too long: " + e.Id);
    ids.push_back(std::move(id));
    stored.push_back(packed ? BytePairEncode(e.Data) : e.Data);
  }

  ByteWriter w;
  w.u32(packed ? 1 : 0);
  w.bytes("QDA0", 4);
  w.i32(static_cast<int32_t>(entries.size()));
  w.zeros(qda::kHeaderSize - 12);
  // Offsets count from the start of the archive: with two entries the data begins at 256 + 2 × 268
  // = 792.
  size_t offset = qda::kHeaderSize + entries.size() * qda::kDirEntrySize;
  for (size_t i = 0; i < entries.size(); ++i) {
    w.u32(static_cast<uint32_t>(offset));
    w.u32(static_cast<uint32_t>(stored[i].size()));
    w.u32(static_cast<uint32_t>(entries[i].Data.size()));
    w.bytes(ids[i].data(), ids[i].size());
    w.zeros(qda::kIdSize - ids[i].size());
    offset += stored[i].size();
  }
  for (const auto& s : stored) w.bytes(s);
  return w.take();
}
