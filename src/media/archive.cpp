#include "media/archive.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "media/images.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'D', 'A', '0'};

struct DirEntry {
  uint32_t DataOffset = 0;
  uint32_t PackedSize = 0;
  uint32_t UnpackedSize = 0;
};

struct Lookup {
  int32_t Index = -1;
  DirEntry Entry;
};

[[noreturn]] void Damaged(std::string_view what) {
  throw EQDAError("アーカイブのデータが壊れています: " + std::string(what));
}

[[noreturn]] void NotFound(std::string_view id) {
  throw EQDAError("アーカイブ内には指定されたID '" + std::string(id) +
                  "' を持つデータが見つかりません");
}

// Ids inside the archives are code page 932; the program's texts are UTF-8.
std::string ArchiveId(std::string_view id) {
  bool ascii = std::all_of(id.begin(), id.end(), [](char c) { return (c & 0x80) == 0; });
  return ascii ? std::string(id) : text::Utf8ToCp932(id);
}

// Walks the directory for the first entry named `id`. The archive must hold at least
// the header. An id without its terminating zero within the 256 bytes never matches.
Lookup FindEntry(std::span<const uint8_t> archive, std::string_view id) {
  ByteReader header(archive);
  header.skip(8);
  int32_t count = header.i32();
  Lookup found;
  if (count <= 0) return found;
  uint64_t dirEnd = qda::kHeaderSize + uint64_t(uint32_t(count)) * qda::kDirEntrySize;
  if (dirEnd > archive.size()) Damaged("directory past the end of the file");

  std::string wanted = ArchiveId(id);
  if (wanted.size() >= qda::kIdSize) return found;  // cannot be stored
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* e = archive.data() + qda::kHeaderSize + size_t(i) * qda::kDirEntrySize;
    const uint8_t* name = e + 12;
    const void* zero = std::memchr(name, 0, qda::kIdSize);
    if (zero == nullptr) continue;
    std::string_view entryName(reinterpret_cast<const char*>(name),
                               static_cast<const uint8_t*>(zero) - name);
    if (!text::Cp932EqualNoCase(entryName, wanted)) continue;
    ByteReader r(e, 12);
    found.Index = i;
    found.Entry.DataOffset = r.u32();
    found.Entry.PackedSize = r.u32();
    found.Entry.UnpackedSize = r.u32();
    return found;
  }
  return found;
}

std::vector<uint8_t> ReadArchiveFile(std::string_view archiveFileName) {
  auto bytes = files::ReadFile(archiveFileName);
  if (!bytes) throw EQDAError("アーカイブファイルを開けません: " + std::string(archiveFileName));
  return std::move(*bytes);
}

// The pair table of one block: left[c] = c marks a literal.
struct PairTable {
  std::array<uint8_t, 256> Left;
  std::array<uint8_t, 256> Right;
};

void ReadPairTable(ByteReader& r, PairTable& t) {
  for (int c = 0; c < 256; ++c) {
    t.Left[c] = static_cast<uint8_t>(c);
    t.Right[c] = 0;
  }
  int code = 0;
  for (;;) {
    int count = r.u8();
    if (!r.ok()) Damaged("pair table ends early");
    if (count > 127) {
      code += count - 127;
      count = 0;
      if (code == 256) return;
      if (code > 256) Damaged("pair table passes code 255");
    }
    if (code + count > 255) Damaged("pair table passes code 255");
    for (int i = 0; i <= count; ++i, ++code) {
      t.Left[code] = r.u8();
      if (t.Left[code] != code) t.Right[code] = r.u8();
    }
    if (!r.ok()) Damaged("pair table ends early");
    if (code == 256) return;
  }
}

}  // namespace

bool IsArchiveHeader(std::span<const uint8_t> header) {
  return header.size() >= 8 && std::equal(kMagic, kMagic + 4, header.begin() + 4);
}

std::vector<uint8_t> BytePairDecode(std::span<const uint8_t> packed, uint32_t unpackedSize) {
  if (unpackedSize > qda::kMaxEntrySize) Damaged("entry too large");
  std::vector<uint8_t> out(unpackedSize);
  size_t written = 0;
  ByteReader r(packed);
  PairTable table;
  std::array<uint8_t, qda::kMaxExpandDepth> stack;
  while (r.remaining() > 0) {
    ReadPairTable(r, table);
    uint32_t n = r.u32();
    if (!r.ok() || n > r.remaining()) Damaged("block ends early");
    std::span<const uint8_t> codes = r.span(n);
    size_t depth = 0;
    size_t next = 0;
    for (;;) {
      uint8_t code;
      if (depth > 0) {
        code = stack[--depth];
      } else if (next < codes.size()) {
        code = codes[next++];
      } else {
        break;
      }
      if (table.Left[code] == code) {
        if (written == out.size()) Damaged("more data than the entry's size");
        out[written++] = code;
      } else {
        if (depth + 2 > stack.size()) Damaged("pairs nested too deep");
        stack[depth++] = table.Right[code];
        stack[depth++] = table.Left[code];
      }
    }
  }
  if (written != out.size()) Damaged("less data than the entry's size");
  return out;
}

std::vector<uint8_t> OpenArchiveEntry(std::span<const uint8_t> archive, std::string_view id) {
  if (archive.size() < qda::kHeaderSize || !IsArchiveHeader(archive))
    throw EQDAError("Quadruple D Archiveの扱えるデータではありません");
  Lookup found = FindEntry(archive, id);
  if (found.Index < 0 || found.Entry.DataOffset == 0) NotFound(id);

  const DirEntry& e = found.Entry;
  bool packed = ByteReader(archive).u32() == 1;
  uint32_t stored = packed ? e.PackedSize : e.UnpackedSize;
  if (uint64_t(e.DataOffset) + stored > archive.size()) Damaged("entry past the end of the file");
  if (e.UnpackedSize > qda::kMaxEntrySize) Damaged("entry too large");
  std::span<const uint8_t> data = archive.subspan(e.DataOffset, stored);
  if (packed) return BytePairDecode(data, e.UnpackedSize);
  return std::vector<uint8_t>(data.begin(), data.end());
}

std::vector<uint8_t> OpenArchiveEntryFromFile(std::string_view archiveFileName, std::string_view id) {
  return OpenArchiveEntry(ReadArchiveFile(archiveFileName), id);
}

int32_t FindArchiveEntry(std::span<const uint8_t> archive, std::string_view id) {
  if (archive.size() < qda::kHeaderSize) return -1;
  return FindEntry(archive, id).Index;
}

int32_t FindArchiveEntry(std::string_view archiveFileName, std::string_view id) {
  auto bytes = files::ReadFile(archiveFileName);
  if (!bytes) return -1;
  return FindArchiveEntry(*bytes, id);
}

Bitmap LoadBitmapFromArchive(std::string_view archiveFileName, std::string_view id) {
  std::optional<Bitmap> bmp;
  try {
    bmp = DecodePicture(OpenArchiveEntryFromFile(archiveFileName, id));
  } catch (const EQDAError&) {
  }
  if (!bmp) throw EQDAError("ファイルの読み取りに失敗しました");
  return std::move(*bmp);
}
