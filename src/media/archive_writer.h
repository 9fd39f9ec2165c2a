// Writes Quadruple D data archives: the fixture data builder and the tests make every
// archive they need with this, stored or byte-pair packed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string Id;  // UTF-8; stored as code page 932, at most 255 bytes
  std::vector<uint8_t> Data;
};

// An archive holding the entries in the given order. `packed`: every entry is
// byte-pair packed (PackFlag 1); otherwise stored as is (PackFlag 0).
// Throws std::length_error for an id that does not fit.
std::vector<uint8_t> WriteArchive(const std::vector<ArchiveEntry>& entries, bool packed);

// Byte-pair packs `data` in blocks of at most `blockSize` bytes (each block: pair
// table, 4-byte code count, codes). Empty data gives no block at all.
std::vector<uint8_t> BytePairEncode(std::span<const uint8_t> data, size_t blockSize = 8192);
