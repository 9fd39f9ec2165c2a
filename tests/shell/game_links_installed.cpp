// The shell's tests run the program's parts as the program does: with the links it
// installs at start-up in place before the first test.
#include <gtest/gtest.h>

#include "shell/game_links.h"

namespace {

class GameLinks : public ::testing::Environment {
 public:
  void SetUp() override { InstallGameLinks(); }
};

const auto* const g_links = ::testing::AddGlobalTestEnvironment(new GameLinks);

}  // namespace
