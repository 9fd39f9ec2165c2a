// The battle state hash reads every field of the records it covers, and nothing else
// of them: padding between fields never changes it, a change in any byte of a field
// always does.
#include "battle/state_hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/records.h"

namespace {

// Fills a record's memory with a pattern, padding included.
template <class T>
void Scribble(T& record, unsigned char pattern) {
  std::memset(static_cast<void*>(&record), pattern, sizeof record);
}

template <class T>
void ExpectEveryFieldByteAndNoPaddingByteCounts(T& record, const std::string& what) {
  SCOPED_TRACE(what);
  Scribble(record, 0xA5);
  const uint64_t scribbled = BattleStateHash();
  // The same fields with the padding cleared.
  __builtin_clear_padding(&record);
  EXPECT_EQ(BattleStateHash(), scribbled);
  auto* bytes = reinterpret_cast<unsigned char*>(&record);
  T cleared;
  std::memcpy(static_cast<void*>(&cleared), &record, sizeof record);
  int32_t fieldBytes = 0;
  for (size_t i = 0; i < sizeof record; ++i) {
    if (bytes[i] == 0) continue;  // padding (cleared above)
    ++fieldBytes;
    bytes[i] ^= 0x10;
    ASSERT_NE(BattleStateHash(), scribbled) << "byte " << i << " of " << sizeof record;
    bytes[i] ^= 0x10;
  }
  EXPECT_GT(fieldBytes, 0);
  EXPECT_EQ(BattleStateHash(), scribbled);
  ResetBattleRecords();
}

TEST(BattleStateHash, ReadsEveryFieldOfItsRecordsAndNoPadding) {
  ResetBattleRecords();
  for (int p = 1; p <= 2; ++p) {
    ExpectEveryFieldByteAndNoPaddingByteCounts(PlayerStatus[p], "status " + std::to_string(p));
    ExpectEveryFieldByteAndNoPaddingByteCounts(PlayerControl[p], "control " + std::to_string(p));
  }
  for (int row = 1; row <= 2; ++row)
    for (int slot : {0, ObjectSlots - 1})
      ExpectEveryFieldByteAndNoPaddingByteCounts(BattleObjects[row][slot],
                                                 "object " + std::to_string(row) + "/" + std::to_string(slot));
}

}  // namespace
