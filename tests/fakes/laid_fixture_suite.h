// A test suite whose tests read one fixture data folder, laid once for the suite.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fakes/laid_fixture.h"
#include "fakes/temp_dir.h"

namespace fakes {

class LaidFixtureSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    std::string error;
    ASSERT_TRUE(LayFixture(dir->path(), &error)) << error;
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  inline static TempDir* dir = nullptr;
};

}  // namespace fakes
