// Waiting for anything at all (SDL's offscreen driver): an event of a window, a wake
// from another thread, or something to read on a watched socket ends the wait; nothing
// else does, and a wake is never anybody's event. The socket's watch is one thread for
// as long as the watch lives, not one for each wait.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <set>
#include <thread>

#include "fakes/driver_startup.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_router.h"
#include "platform/session.h"
#include "platform/window_events.h"

namespace {

constexpr uint32_t kLong = 10000;  // a wait that something is to end long before

// The entries of a folder of /proc/self (its threads' ids, its open files).
std::set<int> Entries(const char* folder) {
  std::set<int> out;
  if (DIR* d = opendir(folder)) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') out.insert(std::atoi(e->d_name));
    closedir(d);
  }
  return out;
}
std::set<int> Threads() { return Entries("/proc/self/task"); }
size_t OpenFiles() { return Entries("/proc/self/fd").size() - 1; }  // less the listing's own

class EventWait : public ::testing::Test {
 protected:
  void SetUp() override {
    DriverStartUp quiet;
    std::string error;
    display_ = CreateDisplay(DisplayOptions{}, &error);
    if (!display_) GTEST_SKIP() << "no display: " << error;
    winev::SetGameWindow(display_->NativeWindow());
    winev::Poll(0);  // whatever the window's opening left
    // A socket the way a session's is watched: datagrams come in on sock_[0].
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, sock_), 0);
  }
  void TearDown() override {
    if (sock_[0] >= 0) close(sock_[0]);
    if (sock_[1] >= 0) close(sock_[1]);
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
  void Send() { ASSERT_EQ(send(sock_[1], "x", 1, 0), 1); }
  bool Received() {
    char byte = 0;
    return recv(sock_[0], &byte, 1, MSG_DONTWAIT) == 1 && byte == 'x';
  }
  std::unique_ptr<TDDDD> display_;
  int sock_[2] = {-1, -1};
};

TEST_F(EventWait, AnythingThatComesEndsTheWait) {
  const uint32_t window = evroute::WindowIdOf(display_->NativeWindow());
  evroute::FileWatch watch(sock_[0]);
  struct Case {
    const char* what;
    std::function<void()> act;
    bool key;  // the game window gets a key
  };
  const Case cases[] = {
      {"a wake", [] { evroute::Wake(); }, false},
      {"a key of the game window", [window] { evroute::Post(evroute::Posted::KeyDown, window, 27); }, true},
      {"a datagram on the socket", [this] { Send(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::thread soon = Soon(c.act);
    EXPECT_TRUE(evroute::WaitAny(kLong, &watch));
    soon.join();
    const std::vector<winev::Event> events = winev::Poll(0);
    EXPECT_EQ(events.size(), c.key ? 1u : 0u);  // a wake is nobody's event
  }
  // The socket was watched, not read.
  EXPECT_TRUE(Received());
}

TEST_F(EventWait, NothingComingRunsTheTimeOut) {
  evroute::FileWatch watch(sock_[0]);
  EXPECT_FALSE(evroute::WaitAny(30, &watch));
  EXPECT_FALSE(evroute::WaitAny(30));
  EXPECT_FALSE(evroute::WaitAny(0));
}

TEST_F(EventWait, WhatCameBeforeTheWaitEndsItAtOnceAndOnlyOnce) {
  evroute::Wake();
  EXPECT_TRUE(evroute::WaitAny(kLong));
  EXPECT_FALSE(evroute::WaitAny(30));

  // A datagram that came while no wait was in progress (the watch saw it come) ends
  // every wait until it is read, and then none.
  evroute::FileWatch watch(sock_[0]);
  Send();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(evroute::WaitAny(kLong, &watch));
  EXPECT_TRUE(evroute::WaitAny(kLong, &watch));
  EXPECT_TRUE(Received());
  EXPECT_FALSE(evroute::WaitAny(30, &watch));

  // Datagrams that came and were read between two waits leave nothing behind to end
  // the next one.
  for (int i = 0; i < 5; ++i) Send();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Received());
  EXPECT_FALSE(evroute::WaitAny(30, &watch));
}

// Many waits on a watched socket, each ended by a datagram that comes while the wait is
// in progress, start no thread: the threads seen during the waits are those that were
// there before (the watch's own among them).
TEST_F(EventWait, WaitsOnAWatchedSocketStartNoThread) {
  constexpr int kWaits = 20;
  evroute::FileWatch watch(sock_[0]);
  std::counting_semaphore<kWaits> waiting(0);
  std::set<int> seen;
  std::thread sender([&] {
    for (int i = 0; i < kWaits; ++i) {
      waiting.acquire();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the wait has begun
      for (int t : Threads()) seen.insert(t);
      Send();
    }
  });
  const std::set<int> before = Threads();
  for (int i = 0; i < kWaits; ++i) {
    waiting.release();
    EXPECT_TRUE(evroute::WaitAny(kLong, &watch));
    // Read once the sender has sent (the wait may have ended otherwise).
    for (int tries = 0; tries < 1000 && !Received(); ++tries) clk::SleepMs(1);
  }
  sender.join();
  std::set<int> started;
  for (int t : seen)
    if (before.count(t) == 0) started.insert(t);
  EXPECT_TRUE(started.empty()) << started.size() << " threads started over " << kWaits << " waits";
}

// The watch is the one thread it starts, and its end leaves no thread and no open file
// behind; a session's watch lives as long as its socket, and the socket of a session
// opened again is watched anew.
TEST_F(EventWait, AWatchEndsCleanlyAndFollowsTheSessionsSocket) {
  const std::set<int> threads = Threads();
  const size_t files = OpenFiles();
  {
    evroute::FileWatch watch(sock_[0]);
    EXPECT_EQ(Threads().size(), threads.size() + 1);
  }
  EXPECT_EQ(Threads(), threads);
  EXPECT_EQ(OpenFiles(), files);

  net::TDXPlay host;
  EXPECT_EQ(host.TrafficWatch(), nullptr);  // no session, nothing to watch
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "opened" : "opened again");
    ASSERT_TRUE(host.Open("host", net::kAnyFreePort, "127.0.0.1"));
    evroute::FileWatch* watch = host.TrafficWatch();
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(host.TrafficWatch(), watch);  // one watch for the socket's life
    // A joiner on a thread of its own; what it sends wakes the host's waits, and the
    // host services its socket after each.
    std::atomic<bool> done{false};
    std::thread joining([port = host.BoundPort(), &done] {
      net::TDXPlay joiner;
      if (!joiner.Join("127.0.0.1", port, "joiner")) return;
      while (!done) joiner.Wait(5);
    });
    bool joined = false;
    for (int i = 0; i < 100 && !joined; ++i) {
      EXPECT_TRUE(evroute::WaitAny(kLong, watch));
      net::SessionEvent ev;
      while (host.Poll(ev)) joined = joined || ev.Kind == net::SessionEventKind::AddPlayer;
    }
    EXPECT_TRUE(joined);
    done = true;
    joining.join();
    host.Close();
    EXPECT_EQ(host.TrafficWatch(), nullptr);
  }
  EXPECT_EQ(Threads(), threads);
  EXPECT_EQ(OpenFiles(), files);
}

}  // namespace
