// Quadruple D data archives (QDArc): one file holding many named entries, stored
// as they are or byte-pair packed.
//
// Archives come from outside: every count, offset and size is checked against the
// file before use, and a damaged archive raises EQDAError. Nothing is cached: each
// call reads the archive file afresh.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/bytes.h"
#include "platform/files.h"

class EQDAError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace qda {

inline constexpr size_t kHeaderSize = 256;
inline constexpr size_t kDirEntrySize = 268;
inline constexpr size_t kIdSize = 256;
// The largest entry the reader reads or expands, packed or not (outside input must
// not ask for more).
inline constexpr uint32_t kMaxEntrySize = 64u << 20;
// The largest archive file the reader opens; the game's are a few megabytes. Only
// the directory and the entries asked for are ever read.
inline constexpr uint64_t kMaxArchiveSize = uint64_t{1} << 30;
// Pending codes the byte-pair expansion may hold before the data counts as damaged.
inline constexpr size_t kMaxExpandDepth = 256;

}  // namespace qda

// True when bytes 4 to 7 of the header are "QDA0" (false for a shorter header).
bool IsArchiveHeader(std::span<const uint8_t> header);

// The contents of the entry named `id` (letter case of ASCII letters ignored; the
// first match wins) of the archive held in `archive`. `id` is UTF-8; the archive's
// names are code page 932. Raises EQDAError for a wrong magic, a damaged archive or
// a missing id.
std::vector<uint8_t> OpenArchiveEntry(std::span<const uint8_t> archive, std::string_view id);
// As above, reading the archive file first; a file that cannot be read raises
// EQDAError naming the file.
std::vector<uint8_t> OpenArchiveEntryFromFile(std::string_view archiveFileName, std::string_view id);

// The number (from 0) of the first entry named `id`, or −1 when the archive is
// shorter than its header or no entry matches. The magic is not checked. A directory
// that runs past the end of the archive raises EQDAError.
int32_t FindArchiveEntry(std::span<const uint8_t> archive, std::string_view id);
// As above from a file; −1 also when the file does not exist or cannot be read.
int32_t FindArchiveEntry(std::string_view archiveFileName, std::string_view id);

// An archive file held open: every lookup walks the directory in the file and reads
// only the entry asked for.
class TArchiveFile {
 public:
  // Raises EQDAError naming the file when it cannot be opened, is not a regular file
  // or is larger than qda::kMaxArchiveSize.
  explicit TArchiveFile(std::string_view fileName);

  // As FindArchiveEntry.
  int32_t Find(std::string_view id) const;
  // As OpenArchiveEntry, into `out` (its memory reused; left unspecified when it
  // raises).
  void ReadEntry(std::string_view id, ByteBuffer& out) const;

 private:
  files::FileReader file_;
};

// A picture read from an entry (a Windows bitmap, or a JPEG picture, told apart by
// content). Raises EQDAError
// "ファイルの読み取りに失敗しました" whenever the entry cannot be read or decoded.
Bitmap LoadBitmapFromArchive(std::string_view archiveFileName, std::string_view id);

// Expands byte-pair packed data (blocks of pair table, 4-byte code count, codes) to
// exactly `unpackedSize` bytes. Damaged data raises EQDAError.
std::vector<uint8_t> BytePairDecode(std::span<const uint8_t> packed, uint32_t unpackedSize);
