// The battle's tests run without the fighter classes: every character fights as the
// stand-in fighter, made by a factory installed before the first test.
#include <gtest/gtest.h>

#include "battle/fighter_factory.h"
#include "fakes/test_fighter.h"

namespace {

class StandInFactory : public ::testing::Environment {
 public:
  void SetUp() override {
    SetFighterFactory([](std::string_view, uint8_t player, uint8_t altColour) -> std::unique_ptr<Tcch> {
      return std::make_unique<TTestFighter>(player, altColour);
    });
  }
};

const auto* const g_standIn = ::testing::AddGlobalTestEnvironment(new StandInFactory);

}  // namespace
