// The endings' pictures and rolls, copied from the fixture data folder into the
// test's data folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"

namespace endings {

inline void CopyEndingFiles() {
  for (const char* name : {"gmend.rla", "stroll1.umd", "stroll2a.umd", "stroll2b.umd"}) {
    const std::string from = std::string(KIRAMETH_BUILD_DIR) + "/dat/" + name;
    EXPECT_TRUE(files::Copy(from, DataDir + name)) << from;
  }
}

}  // namespace endings
