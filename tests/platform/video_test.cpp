#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fakes/scoped_env.h"

namespace {

TEST(VideoDriver, InvisibleDriversOnlyWhenNamed) {
  struct Case {
    const char* driver;
    const char* requested;
    bool allowed;
  };
  const Case cases[] = {
      {"x11", nullptr, true},           {"wayland", "x11", true},
      {"offscreen", nullptr, false},    {"offscreen", "", false},
      {"offscreen", "offscreen", true}, {"offscreen", "OffScreen", true},
      {"dummy", "x11, dummy", true},    {"dummy", "offscreen", false},
      {"offscreen", "offscreenx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(video::DriverAllowed(c.driver, c.requested), c.allowed)
        << c.driver << " under " << (c.requested ? c.requested : "(unset)");
}

TEST(VideoDriver, RasterThreadsAreChosenUnlessThePlayerSetThem) {
  for (const char* set : {static_cast<const char*>(nullptr), "3", ""}) {
    ScopedEnv env("LP_NUM_THREADS", set);
    video::ChooseRasterThreads();
    const char* now = std::getenv("LP_NUM_THREADS");
    ASSERT_TRUE(now);
    EXPECT_EQ(std::string(now), set ? set : "1");
  }
}

}  // namespace
