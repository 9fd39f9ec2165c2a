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

// Where an archive's bytes come from: memory, or a file read piece by piece.
struct Source {
  std::span<const uint8_t> Memory;
  const files::FileReader* File = nullptr;

  uint64_t Size() const { return File ? File->Size() : Memory.size(); }
  // `n` bytes at `at` (n at most the size of `scratch` unless the source is memory):
  // a view of memory, or the file's bytes read into `scratch`. Empty when they are
  // not all there.
  std::span<const uint8_t> View(uint64_t at, size_t n, uint8_t* scratch) const {
    if (at > Size() || n > Size() - at) return {};
    if (!File) return Memory.subspan(static_cast<size_t>(at), n);
    if (!File->ReadAt(at, scratch, n)) return {};
    return {scratch, n};
  }
};

// Walks the directory for the first entry named `id`, a slice of the directory at a
// time. The archive must hold at least the header. An id without its terminating zero
// within the 256 bytes never matches.
Lookup FindEntry(const Source& src, std::string_view id) {
  uint8_t head[12];
  std::span<const uint8_t> h = src.View(0, sizeof head, head);
  if (h.empty()) Damaged("header cut short");
  ByteReader hr(h);
  hr.skip(8);
  int32_t count = hr.i32();
  Lookup found;
  if (count <= 0) return found;
  uint64_t dirEnd = qda::kHeaderSize + uint64_t(uint32_t(count)) * qda::kDirEntrySize;
  if (dirEnd > src.Size()) Damaged("directory past the end of the file");

  std::string wanted = ArchiveId(id);
  if (wanted.size() >= qda::kIdSize) return found;  // cannot be stored
  constexpr int32_t kSlice = 32;
  uint8_t slice[kSlice * qda::kDirEntrySize];
  for (int32_t first = 0; first < count; first += kSlice) {
    int32_t n = std::min(kSlice, count - first);
    std::span<const uint8_t> entries =
        src.View(qda::kHeaderSize + uint64_t(first) * qda::kDirEntrySize, size_t(n) * qda::kDirEntrySize, slice);
    if (entries.empty()) Damaged("directory cannot be read");
    for (int32_t k = 0; k < n; ++k) {
      const uint8_t* e = entries.data() + size_t(k) * qda::kDirEntrySize;
      const uint8_t* name = e + 12;
      const void* zero = std::memchr(name, 0, qda::kIdSize);
      if (zero == nullptr) continue;
      std::string_view entryName(reinterpret_cast<const char*>(name), static_cast<const uint8_t*>(zero) - name);
      if (!text::Cp932EqualNoCase(entryName, wanted)) continue;
      ByteReader r(e, 12);
      found.Index = first + k;
      found.Entry.DataOffset = r.u32();
      found.Entry.PackedSize = r.u32();
      found.Entry.UnpackedSize = r.u32();
      return found;
    }
  }
  return found;
}

template <typename Buffer>
void BytePairDecodeInto(std::span<const uint8_t> packed, uint32_t unpackedSize, Buffer& out);

// The contents of the entry named `id` into `out`; `packedScratch` holds packed data
// read from a file.
template <typename Buffer>
void ReadEntryInto(const Source& src, std::string_view id, Buffer& out, ByteBuffer& packedScratch) {
  if (src.Size() < qda::kHeaderSize) throw EQDAError("Quadruple D Archiveの扱えるデータではありません");
  uint8_t head[8];
  std::span<const uint8_t> h = src.View(0, sizeof head, head);
  if (h.empty() || !IsArchiveHeader(h)) throw EQDAError("Quadruple D Archiveの扱えるデータではありません");
  Lookup found = FindEntry(src, id);
  if (found.Index < 0 || found.Entry.DataOffset == 0) NotFound(id);

  const DirEntry& e = found.Entry;
  bool packed = ByteReader(h).u32() == 1;
  uint32_t stored = packed ? e.PackedSize : e.UnpackedSize;
  if (uint64_t(e.DataOffset) + stored > src.Size()) Damaged("entry past the end of the file");
  if (e.UnpackedSize > qda::kMaxEntrySize || stored > qda::kMaxEntrySize) Damaged("entry too large");
  if (packed) {
    if (src.File) packedScratch.resize(stored);
    std::span<const uint8_t> data = src.View(e.DataOffset, stored, packedScratch.data());
    if (data.size() != stored) Damaged("entry cannot be read");
    BytePairDecodeInto(data, e.UnpackedSize, out);
    ReleaseLargeScratch(packedScratch);
    return;
  }
  out.resize(stored);
  if (src.File) {
    if (!src.File->ReadAt(e.DataOffset, out.data(), stored)) Damaged("entry cannot be read");
  } else {
    std::copy_n(src.Memory.data() + e.DataOffset, stored, out.data());
  }
}

files::FileReader OpenArchiveFile(std::string_view archiveFileName) {
  files::ReadFailure why = files::ReadFailure::None;
  std::optional<files::FileReader> file = files::FileReader::Open(archiveFileName, qda::kMaxArchiveSize, &why);
  if (!file) {
    throw EQDAError("アーカイブファイルを開けません: " + std::string(archiveFileName) + " (" +
                    files::Describe(why) + ")");
  }
  return std::move(*file);
}

// Scratch memory of this thread's archive reads, kept from one read to the next.
ByteBuffer& PackedScratch() {
  thread_local ByteBuffer scratch;
  return scratch;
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

namespace {

// What expanding each pair code of a block takes, learnt as codes come up, so that a
// code whose bytes are few is written whole (its bytes kept) in place of being taken
// apart step by step. A code is written whole only where taking it apart would raise
// nothing: it ends, it nests no deeper than the expansion allows from where it is,
// and its bytes fit.
class PairExpander {
 public:
  explicit PairExpander(const PairTable& t) : t_(t) { state_.fill(kUnknown); }

  // Writes the bytes of pair code `code`, taken from the stack at `depth`, at `dst`
  // where `room` bytes are left, and returns their number; 0 (nothing written) when
  // it must be taken apart step by step.
  size_t Whole(uint8_t code, size_t depth, size_t room, uint8_t* dst) {
    if (state_[code] == kUnknown) Measure(code);
    if (state_[code] < kMeasured || length_[code] > kShort || length_[code] > room ||
        depth + need_[code] > qda::kMaxExpandDepth)
      return 0;
    if (state_[code] == kMeasured) {
      Fill(code, bytes_[code].data());
      state_[code] = kKept;
    }
    std::memcpy(dst, bytes_[code].data(), length_[code]);
    return length_[code];
  }

 private:
  static constexpr uint32_t kShort = 32;  // the longest expansion kept
  static constexpr uint32_t kLong = 1u << 30;  // lengths are counted up to here
  enum : uint8_t { kUnknown, kMeasuring, kEndless, kMeasured, kKept };

  // The length of the code's expansion and the stack it needs: a pair pushes two
  // codes, then takes its left apart above its right, then its right.
  void Measure(uint8_t c) {
    if (t_.Left[c] == c) {
      length_[c] = 1;
      need_[c] = 0;
      state_[c] = kMeasured;
      return;
    }
    state_[c] = kMeasuring;
    const uint8_t l = t_.Left[c], r = t_.Right[c];
    if (state_[l] == kUnknown) Measure(l);
    if (state_[r] == kUnknown) Measure(r);
    // A code met again while it is measured expands without end.
    if (state_[l] < kMeasured || state_[r] < kMeasured) {
      state_[c] = kEndless;
      return;
    }
    length_[c] = std::min(kLong, length_[l] + length_[r]);
    need_[c] = std::max({size_t{2}, 1 + need_[l], need_[r]});
    state_[c] = kMeasured;
  }
  void Fill(uint8_t c, uint8_t* dst) const {
    if (t_.Left[c] == c) {
      *dst = c;
      return;
    }
    Fill(t_.Left[c], dst);
    Fill(t_.Right[c], dst + length_[t_.Left[c]]);
  }

  const PairTable& t_;
  std::array<uint8_t, 256> state_;
  std::array<uint32_t, 256> length_;
  std::array<size_t, 256> need_;
  std::array<std::array<uint8_t, kShort>, 256> bytes_;
};

template <typename Buffer>
void BytePairDecodeInto(std::span<const uint8_t> packed, uint32_t unpackedSize, Buffer& out) {
  if (unpackedSize > qda::kMaxEntrySize) Damaged("entry too large");
  out.resize(unpackedSize);
  uint8_t* dst = out.data();
  size_t written = 0;
  ByteReader r(packed);
  PairTable table;
  std::array<uint8_t, qda::kMaxExpandDepth> stack;
  while (r.remaining() > 0) {
    ReadPairTable(r, table);
    uint32_t n = r.u32();
    if (!r.ok() || n > r.remaining()) Damaged("block ends early");
    std::span<const uint8_t> codes = r.span(n);
    PairExpander expander(table);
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
        if (written == unpackedSize) Damaged("more data than the entry's size");
        dst[written++] = code;
      } else if (const size_t whole = expander.Whole(code, depth, unpackedSize - written, dst + written)) {
        written += whole;
      } else {
        if (depth + 2 > stack.size()) Damaged("pairs nested too deep");
        stack[depth++] = table.Right[code];
        stack[depth++] = table.Left[code];
      }
    }
  }
  if (written != unpackedSize) Damaged("less data than the entry's size");
}

}  // namespace

std::vector<uint8_t> BytePairDecode(std::span<const uint8_t> packed, uint32_t unpackedSize) {
  std::vector<uint8_t> out;
  BytePairDecodeInto(packed, unpackedSize, out);
  return out;
}

std::vector<uint8_t> OpenArchiveEntry(std::span<const uint8_t> archive, std::string_view id) {
  std::vector<uint8_t> out;
  ReadEntryInto(Source{archive, nullptr}, id, out, PackedScratch());
  return out;
}

std::vector<uint8_t> OpenArchiveEntryFromFile(std::string_view archiveFileName, std::string_view id) {
  files::FileReader file = OpenArchiveFile(archiveFileName);
  std::vector<uint8_t> out;
  ReadEntryInto(Source{{}, &file}, id, out, PackedScratch());
  return out;
}

int32_t FindArchiveEntry(std::span<const uint8_t> archive, std::string_view id) {
  if (archive.size() < qda::kHeaderSize) return -1;
  return FindEntry(Source{archive, nullptr}, id).Index;
}

int32_t FindArchiveEntry(std::string_view archiveFileName, std::string_view id) {
  std::optional<files::FileReader> file = files::FileReader::Open(archiveFileName, qda::kMaxArchiveSize);
  if (!file || file->Size() < qda::kHeaderSize) return -1;
  return FindEntry(Source{{}, &*file}, id).Index;
}

TArchiveFile::TArchiveFile(std::string_view fileName) : file_(OpenArchiveFile(fileName)) {}

int32_t TArchiveFile::Find(std::string_view id) const {
  if (file_.Size() < qda::kHeaderSize) return -1;
  return FindEntry(Source{{}, &file_}, id).Index;
}

void TArchiveFile::ReadEntry(std::string_view id, ByteBuffer& out) const {
  ReadEntryInto(Source{{}, &file_}, id, out, PackedScratch());
}

Bitmap LoadBitmapFromArchive(std::string_view archiveFileName, std::string_view id) {
  thread_local ByteBuffer entry;
  Bitmap bmp;
  bool ok = false;
  try {
    TArchiveFile(archiveFileName).ReadEntry(id, entry);
    ok = DecodePictureInto(entry, bmp);
  } catch (const EQDAError&) {
  }
  ReleaseLargeScratch(entry);
  if (!ok) throw EQDAError("ファイルの読み取りに失敗しました");
  return bmp;
}
