// Waiting for anything at all (SDL's offscreen driver): an event of a window, a wake
// from another thread, or something to read on a watched file ends the wait; nothing
// else does, and a wake is never anybody's event.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "fakes/driver_startup.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/window_events.h"

namespace {

constexpr uint32_t kLong = 10000;  // a wait that something is to end long before

class EventWait : public ::testing::Test {
 protected:
  void SetUp() override {
    DriverStartUp quiet;
    std::string error;
    display_ = CreateDisplay(DisplayOptions{}, &error);
    if (!display_) GTEST_SKIP() << "no display: " << error;
    winev::SetGameWindow(display_->NativeWindow());
    winev::Poll(0);  // whatever the window's opening left
    ASSERT_EQ(pipe(pipe_), 0);
  }
  void TearDown() override {
    if (pipe_[0] >= 0) close(pipe_[0]);
    if (pipe_[1] >= 0) close(pipe_[1]);
    winev::SetGameWindow(nullptr);
    display_.reset();
  }
  // Runs `act` on another thread a moment after the wait has begun.
  static std::thread Soon(std::function<void()> act) {
    return std::thread([act] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      act();
    });
  }
  std::unique_ptr<TDDDD> display_;
  int pipe_[2] = {-1, -1};
};

TEST_F(EventWait, AnythingThatComesEndsTheWait) {
  const uint32_t window = evroute::WindowIdOf(display_->NativeWindow());
  const int in = pipe_[0], out = pipe_[1];
  struct Case {
    const char* what;
    std::function<void()> act;
    bool key;  // the game window gets a key
  };
  const Case cases[] = {
      {"a wake", [] { evroute::Wake(); }, false},
      {"a key of the game window", [window] { evroute::Post(evroute::Posted::KeyDown, window, 27); }, true},
      {"something to read on the file", [out] { ASSERT_EQ(write(out, "x", 1), 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::thread soon = Soon(c.act);
    EXPECT_TRUE(evroute::WaitAny(kLong, in));
    soon.join();
    const std::vector<winev::Event> events = winev::Poll(0);
    EXPECT_EQ(events.size(), c.key ? 1u : 0u);  // a wake is nobody's event
  }
  // The file was watched, not read.
  char byte = 0;
  EXPECT_EQ(read(in, &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
}

TEST_F(EventWait, NothingComingRunsTheTimeOut) {
  EXPECT_FALSE(evroute::WaitAny(30, pipe_[0]));
  EXPECT_FALSE(evroute::WaitAny(30));
  EXPECT_FALSE(evroute::WaitAny(0));
}

TEST_F(EventWait, WhatCameBeforeTheWaitEndsItAtOnceAndOnlyOnce) {
  evroute::Wake();
  EXPECT_TRUE(evroute::WaitAny(kLong));
  EXPECT_FALSE(evroute::WaitAny(30));
  ASSERT_EQ(write(pipe_[1], "x", 1), 1);
  EXPECT_TRUE(evroute::WaitAny(kLong, pipe_[0]));
  EXPECT_TRUE(evroute::WaitAny(kLong, pipe_[0]));  // until it is read
}

}  // namespace
