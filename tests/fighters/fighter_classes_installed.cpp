// The fighters' tests make fighters as the program does: with the fighter classes
// installed as the battle's factory before the first test.
#include <gtest/gtest.h>

#include "fighters/fighter_factory.h"

namespace {

class FighterClasses : public ::testing::Environment {
 public:
  void SetUp() override { InstallFighterClasses(); }
};

const auto* const g_classes = ::testing::AddGlobalTestEnvironment(new FighterClasses);

}  // namespace
