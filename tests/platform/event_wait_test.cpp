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
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "fakes/driver_startup.h"
#include "fakes/lossy_relay.h"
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

// A wait with a look hands what is on the socket to the look: what lay there before
// the wait to a look on the waiting thread, what comes during it to looks on the
// watch's thread, each after the one before has taken what it found; the wait goes on
// until a look answers that what it took ends it. After the wait nothing is looked at.
TEST_F(EventWait, ALookTakesWhatComesAndSaysWhetherItEndsTheWait) {
  evroute::FileWatch watch(sock_[0]);
  struct Look {
    std::thread::id on;
    std::string took;
  };
  std::vector<Look> looks;
  const std::function<bool()> look = [&] {
    Look l{std::this_thread::get_id(), {}};
    char byte = 0;
    while (recv(sock_[0], &byte, 1, MSG_DONTWAIT) == 1) l.took += byte;
    looks.push_back(l);
    return l.took.find('e') != std::string::npos;
  };
  const std::thread::id self = std::this_thread::get_id();

  Send();  // there before the wait: taken by this thread, and it does not end the wait
  EXPECT_FALSE(evroute::WaitAny(30, &watch, look));
  ASSERT_EQ(looks.size(), 1u);
  EXPECT_EQ(looks[0].on, self);
  EXPECT_EQ(looks[0].took, "x");

  looks.clear();
  std::thread sender = Soon([this] {
    for (const char* d : {"x", "x", "e"}) {
      ASSERT_EQ(send(sock_[1], d, 1, 0), 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  EXPECT_TRUE(evroute::WaitAny(kLong, &watch, look));
  sender.join();
  ASSERT_GE(looks.size(), 2u);
  EXPECT_EQ(looks[0].on, self);  // at the start, with nothing there yet
  EXPECT_EQ(looks[0].took, "");
  std::string took;
  for (size_t i = 1; i < looks.size(); ++i) {
    EXPECT_NE(looks[i].on, self);
    took += looks[i].took;
  }
  EXPECT_EQ(took, "xxe");  // one look may take two
  EXPECT_FALSE(Received());

  // A wait that something else ended leaves what comes after it unlooked at.
  looks.clear();
  std::thread waking = Soon([] { evroute::Wake(); });
  EXPECT_TRUE(evroute::WaitAny(kLong, &watch, look));
  waking.join();
  Send();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(looks.size(), 1u);  // the one at the start
  EXPECT_TRUE(Received());
}

// A joiner waiting on its session sleeps through the messages it says it has no use for
// yet (kept, in their order, with the one that ends the wait), while its network is
// answered: the host's messages keep coming. An event queued already ends the wait at
// once.
TEST_F(EventWait, AJoinersWaitSleepsThroughTheMessagesItHasNoUseFor) {
  net::TDXPlay host, joiner;
  ASSERT_TRUE(host.Open("host", net::kAnyFreePort, "127.0.0.1"));
  ASSERT_TRUE(joiner.Join("127.0.0.1", host.BoundPort(), "joiner"));
  // The host on a thread of its own, servicing its network; told to, it sends eight
  // quiet messages, one every 5 ms, waits until the joiner has acknowledged them all
  // (it answers while it sleeps), then sends one the joiner wants.
  std::atomic<bool> send{false}, done{false};
  std::atomic<size_t> unacknowledged{99};
  constexpr uint8_t kQuiet = 1, kWanted = 2, kQuietCount = 8;
  std::thread hosting([&] {
    while (!done) {
      host.Wait(2);
      for (net::SessionEvent ev; host.Poll(ev);) {
      }
      if (!send.exchange(false)) continue;
      for (uint8_t i = 0; i < kQuietCount; ++i) {
        const uint8_t quiet[] = {kQuiet, i};
        host.SendMessage(net::kAllPlayers, quiet);
        clk::SleepMs(5);
      }
      const net::PlayerId joinerId = host.Players().back().Id;
      for (int i = 0; i < 1000 && host.Link(joinerId)->Unacknowledged > 0; ++i) host.Wait(2);
      unacknowledged = host.Link(joinerId)->Unacknowledged;
      const uint8_t wanted[] = {kWanted, kQuietCount};
      host.SendMessage(net::kAllPlayers, wanted);
    }
  });
  bool opened = false;
  for (int i = 0; i < 1000 && !opened; ++i) {
    joiner.Wait(5);
    for (net::SessionEvent ev; joiner.Poll(ev);) opened = opened || ev.Kind == net::SessionEventKind::Open;
  }
  ASSERT_TRUE(opened);
  for (net::SessionEvent ev; joiner.Poll(ev);) {
  }
  const net::PlayerId hostId = joiner.HostPlayerId();
  int asked = 0;
  const net::TDXPlay::QuietMessage quiet = [&](net::PlayerId from, std::span<const uint8_t> data) {
    ++asked;
    return from == hostId && data.size() == 2 && data[0] == kQuiet;
  };

  send = true;
  EXPECT_TRUE(joiner.WaitWithWindows(kLong, quiet));
  std::vector<uint8_t> got;  // the second byte of each message, in order
  for (net::SessionEvent ev; joiner.Poll(ev);)
    if (ev.Kind == net::SessionEventKind::Message && ev.Data.size() == 2) got.push_back(ev.Data[1]);
  EXPECT_EQ(got, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(asked, kQuietCount + 1);
  EXPECT_EQ(unacknowledged, 0u);

  // Something queued (here the close of the session) ends the next wait at once.
  joiner.Close();
  EXPECT_TRUE(joiner.WaitWithWindows(kLong, quiet));
  done = true;
  hosting.join();
}

// A joiner waits (for 1.5 s) with nothing to do, as a waiting watcher does, 20 ms each
// way from its host. A message comes that it has no use for yet: its acknowledgement is
// owed a moment later, and goes while the wait goes on (the watch's thread sends it), so
// the host has the message acknowledged without sending it again: one datagram from the
// host carries it in the 800 ms after it went.
TEST_F(EventWait, AnAcknowledgementOwedDuringAWaitGoesWithoutAResend) {
  net::TDXPlay host, joiner;
  ASSERT_TRUE(host.Open("host", net::kAnyFreePort, "127.0.0.1"));
  lossy::LinkSettings link;
  link.DelayMs = 20;
  lossy::LossyRelay relay(host.BoundPort(), link, 3);
  // The host's datagrams from the message's on that carry it: as long as the first at
  // the least (ENet's own and the stream's keep-alives are shorter).
  std::atomic<bool> counting{false};
  std::atomic<size_t> messageBytes{0};
  std::atomic<uint64_t> datagrams{0};
  relay.SetHook(lossy::Direction::FromTarget, [&](std::vector<uint8_t>& bytes) {
    if (!counting) return true;
    if (messageBytes == 0) messageBytes = bytes.size();
    if (bytes.size() >= messageBytes) ++datagrams;
    return true;
  });
  ASSERT_TRUE(joiner.Join("127.0.0.1", relay.Port(), "joiner"));
  std::atomic<bool> send{false}, done{false};
  std::atomic<size_t> unacknowledged{99};
  std::thread hosting([&] {
    while (!done) {
      host.Wait(2);
      for (net::SessionEvent ev; host.Poll(ev);) {
      }
      if (!send.exchange(false)) continue;
      const net::PlayerId joinerId = host.Players().back().Id;
      const uint8_t quiet[] = {1, 2, 3};
      counting = true;
      host.SendMessage(net::kAllPlayers, quiet);
      for (const uint32_t sent = clk::NowMs(); clk::NowMs() - sent < 800;) host.Wait(2);
      counting = false;
      unacknowledged = host.Link(joinerId)->Unacknowledged;
    }
  });
  bool opened = false;
  for (int i = 0; i < 1000 && !opened; ++i) {
    joiner.Wait(5);
    for (net::SessionEvent ev; joiner.Poll(ev);) opened = opened || ev.Kind == net::SessionEventKind::Open;
  }
  ASSERT_TRUE(opened);
  // Settled: the joiner's round trip measured, nothing owed either way.
  for (const uint32_t start = clk::NowMs(); clk::NowMs() - start < 500;) joiner.Wait(5);
  const net::TDXPlay::QuietMessage quiet = [](net::PlayerId, std::span<const uint8_t>) { return true; };
  send = true;
  joiner.WaitWithWindows(1500, quiet);  // ends with the time, the held message then handled
  done = true;
  hosting.join();
  EXPECT_EQ(unacknowledged, 0u);
  EXPECT_EQ(datagrams, 1u) << "the host sent the message again";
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
