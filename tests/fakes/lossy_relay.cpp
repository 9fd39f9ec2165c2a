#include "fakes/lossy_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

namespace lossy {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxHeld = size_t{1} << 16;  // packets in the link at once
constexpr size_t kMaxSenders = 64;
constexpr size_t kMaxDatagram = 65536;

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  return a;
}

// A non-blocking UDP socket bound to a free port of 127.0.0.1; -1 on failure.
int OpenSocket() {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int room = 4 << 20;  // bursts of a blackout's end (the system may give less)
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  sockaddr_in a = Loopback(0);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool Dark(const LinkSettings& s, uint64_t ms) {
  for (const Blackout& b : s.Blackouts)
    if (ms >= b.StartMs && ms < uint64_t{b.StartMs} + b.LengthMs) return true;
  return false;
}

}  // namespace

struct LossyRelay::Impl {
  struct Sender {
    sockaddr_in Address{};
    int Fd = -1;  // its own socket towards the target
  };
  struct Held {
    Clock::time_point Due;
    uint64_t Order = 0;  // packets due at once leave in the order they came
    Direction Dir = Direction::ToTarget;
    size_t SenderIndex = 0;
    std::vector<uint8_t> Bytes;
    bool operator>(const Held& o) const { return Due != o.Due ? Due > o.Due : Order > o.Order; }
  };
  struct Counters {
    std::atomic<uint64_t> In{0}, InBytes{0}, Passed{0}, PassedBytes{0}, Dropped{0}, QueueDropped{0},
        QueueDroppedBytes{0}, Lost{0}, Dark{0}, Hooked{0}, Failed{0}, Duplicated{0}, Reordered{0}, Forged{0},
        ForgedBytes{0}, QueuePeakBytes{0};
  };

  sockaddr_in Target{};
  int Listen = -1, Stop = -1, ListenPort = 0;
  Clock::time_point Start = Clock::now();
  mutable std::mutex SettingsLock;  // Links, Hooks and Taps
  std::array<LinkSettings, 2> Links;
  // Shared, so that the relay's thread calls the hook (or tap) that was set, with
  // whatever state it keeps, not a copy of it made for one packet.
  std::array<std::shared_ptr<Hook>, 2> Hooks;
  std::array<std::shared_ptr<Tap>, 2> Taps;
  std::array<std::mt19937_64, 2> Random;
  std::array<Counters, 2> Count;
  // When each direction's bottleneck has sent the bytes it took so far (the relay thread's).
  std::array<Clock::time_point, 2> NeckFreeAt{};
  mutable std::mutex LastLock;
  std::array<std::vector<uint8_t>, 2> Last;
  // Written by the relay thread alone, under SendersLock; read by it without.
  mutable std::mutex SendersLock;
  std::vector<Sender> Senders;
  std::priority_queue<Held, std::vector<Held>, std::greater<>> InLink;
  uint64_t NextOrder = 0;
  std::thread Thread;

  uint64_t Ms(Clock::time_point t) const {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t - Start).count());
  }

  // The index of the sender at `from`, given a socket on its first packet; false when
  // there is no room for another.
  bool SenderOf(const sockaddr_in& from, size_t& index) {
    for (size_t i = 0; i < Senders.size(); ++i)
      if (Senders[i].Address.sin_addr.s_addr == from.sin_addr.s_addr &&
          Senders[i].Address.sin_port == from.sin_port) {
        index = i;
        return true;
      }
    if (Senders.size() >= kMaxSenders) return false;
    int fd = OpenSocket();
    if (fd < 0) return false;
    std::lock_guard lock(SendersLock);
    Senders.push_back({from, fd});
    index = Senders.size() - 1;
    return true;
  }

  // Sends `bytes` as they would come out of the link in direction d: towards the target
  // from the sender's own socket, or towards the sender from the relay's port.
  bool SendAs(Direction d, const Sender& s, const std::vector<uint8_t>& bytes) const {
    const bool up = d == Direction::ToTarget;
    const sockaddr_in& to = up ? Target : s.Address;
    const ssize_t sent = sendto(up ? s.Fd : Listen, bytes.data(), bytes.size(), 0,
                                reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent == static_cast<ssize_t>(bytes.size());
  }

  static void Drop(std::atomic<uint64_t>& reason, Counters& c) {
    reason++;
    c.Dropped++;
  }

  // When a packet of `n` bytes that comes `now` leaves direction d's bottleneck; false
  // when its queue has no room for it.
  bool ThroughBottleneck(Direction d, const LinkSettings& s, size_t n, Clock::time_point now,
                         Clock::time_point& left) {
    left = now;
    if (s.RateBytesPerS == 0) return true;
    Clock::time_point& freeAt = NeckFreeAt[static_cast<size_t>(d)];
    const double rate = s.RateBytesPerS;
    const double waiting = freeAt > now ? std::chrono::duration<double>(freeAt - now).count() * rate : 0.0;
    const double wire = static_cast<double>(n + kHeaderBytes);
    if (waiting + wire > s.QueueBytes) return false;
    Counters& c = Count[static_cast<size_t>(d)];
    const auto peak = static_cast<uint64_t>(std::llround(waiting + wire));
    if (peak > c.QueuePeakBytes.load()) c.QueuePeakBytes = peak;
    freeAt = std::max(now, freeAt) + std::chrono::nanoseconds(std::llround(wire / rate * 1e9));
    left = freeAt;
    return true;
  }

  // A packet came into the link: its fate is drawn now.
  void Enter(Direction d, size_t sender, const uint8_t* data, size_t n) {
    const auto now = Clock::now();
    LinkSettings s;
    std::shared_ptr<Tap> tap;
    {
      std::lock_guard lock(SettingsLock);
      s = Links[static_cast<size_t>(d)];
      tap = Taps[static_cast<size_t>(d)];
    }
    Counters& c = Count[static_cast<size_t>(d)];
    c.In++;
    c.InBytes += n;
    if (tap && *tap) (*tap)(std::vector<uint8_t>(data, data + n));
    std::mt19937_64& rng = Random[static_cast<size_t>(d)];
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> jitter(-static_cast<double>(s.JitterMs),
                                                  static_cast<double>(s.JitterMs));
    // Every draw is made for every packet, in this order, whatever the settings say.
    const double lost = unit(rng);
    const double shift = jitter(rng);
    const double held = unit(rng);
    const double twice = unit(rng);
    const double copyShift = jitter(rng);
    if (Dark(s, Ms(now))) return Drop(c.Dark, c);
    Clock::time_point left;
    if (!ThroughBottleneck(d, s, n, now, left)) {
      c.QueueDroppedBytes += n;
      return Drop(c.QueueDropped, c);
    }
    if (lost < s.Loss) return Drop(c.Lost, c);
    auto hold = [&](double delayMs) {
      if (InLink.size() >= kMaxHeld) return Drop(c.Failed, c);
      const auto delay = std::chrono::microseconds(static_cast<int64_t>(std::max(0.0, delayMs) * 1000.0));
      InLink.push(Held{left + delay, NextOrder++, d, sender, std::vector<uint8_t>(data, data + n)});
    };
    const bool back = held < s.Reorder;
    if (back) c.Reordered++;
    hold(s.DelayMs + shift + (back ? s.ReorderMs : 0));
    if (twice < s.Duplicate) {
      c.Duplicated++;
      hold(s.DelayMs + copyShift);
    }
  }

  // Hands on every packet that is due.
  void Leave() {
    const auto now = Clock::now();
    while (!InLink.empty() && InLink.top().Due <= now) {
      Held h = InLink.top();
      InLink.pop();
      const size_t dir = static_cast<size_t>(h.Dir);
      bool dark;
      std::shared_ptr<Hook> hook;
      {
        std::lock_guard lock(SettingsLock);
        dark = Dark(Links[dir], Ms(now));
        hook = Hooks[dir];
      }
      Counters& c = Count[dir];
      if (dark) {
        Drop(c.Dark, c);
        continue;
      }
      if (hook && *hook && !(*hook)(h.Bytes)) {
        Drop(c.Hooked, c);
        continue;
      }
      // Counted before it goes, so that whoever has it finds it counted.
      c.Passed++;
      c.PassedBytes += h.Bytes.size();
      {
        std::lock_guard lock(LastLock);
        Last[dir] = h.Bytes;
      }
      if (!SendAs(h.Dir, Senders[h.SenderIndex], h.Bytes)) {
        c.Passed--;
        c.PassedBytes -= h.Bytes.size();
        Drop(c.Failed, c);
      }
    }
  }

  // Reads every packet waiting on a socket: the listening one (from senders) or a
  // sender's own (the target's answers).
  void Read(int fd, bool fromSenders, size_t sender, std::vector<uint8_t>& buf) {
    for (;;) {
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n = recvfrom(fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) return;  // nothing more (or an error the next look meets again)
      if (fromSenders) {
        size_t index = 0;
        if (SenderOf(from, index)) {
          Enter(Direction::ToTarget, index, buf.data(), static_cast<size_t>(n));
        } else {
          Count[0].In++;
          Count[0].InBytes += static_cast<size_t>(n);
          Drop(Count[0].Failed, Count[0]);
        }
      } else {
        Enter(Direction::FromTarget, sender, buf.data(), static_cast<size_t>(n));
      }
    }
  }

  void Run() {
    std::vector<uint8_t> buf(kMaxDatagram);
    std::vector<pollfd> fds;
    for (;;) {
      fds.assign({pollfd{Stop, POLLIN, 0}, pollfd{Listen, POLLIN, 0}});
      for (const Sender& s : Senders) fds.push_back(pollfd{s.Fd, POLLIN, 0});
      int timeout = -1;
      if (!InLink.empty()) {
        const auto wait = InLink.top().Due - Clock::now();
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(wait).count();
        timeout = us <= 0 ? 0 : static_cast<int>((us + 999) / 1000);
      }
      const int r = poll(fds.data(), fds.size(), timeout);
      if (r < 0 && errno != EINTR) {
        std::fprintf(stderr, "lossy relay: poll failed, the relay stops\n");
        return;
      }
      if (r > 0) {
        if (fds[0].revents != 0) return;
        if (fds[1].revents != 0) Read(Listen, true, 0, buf);
        for (size_t i = 2; i < fds.size(); ++i)
          if (fds[i].revents != 0) Read(fds[i].fd, false, i - 2, buf);
      }
      Leave();
    }
  }
};

LossyRelay::LossyRelay(int targetPort, const LinkSettings& both, uint64_t seed)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.Target = Loopback(targetPort);
  m.Links = {both, both};
  std::seed_seq toTarget{seed, uint64_t{0}}, fromTarget{seed, uint64_t{1}};
  m.Random[0].seed(toTarget);
  m.Random[1].seed(fromTarget);
  m.Listen = OpenSocket();
  m.Stop = eventfd(0, EFD_CLOEXEC);
  if (m.Listen < 0 || m.Stop < 0) {
    std::fprintf(stderr, "lossy relay: no socket to listen on\n");
    return;
  }
  sockaddr_in bound{};
  socklen_t len = sizeof bound;
  getsockname(m.Listen, reinterpret_cast<sockaddr*>(&bound), &len);
  m.ListenPort = ntohs(bound.sin_port);
  m.Start = Clock::now();
  m.Thread = std::thread([&m] { m.Run(); });
}

LossyRelay::~LossyRelay() {
  Impl& m = *impl_;
  if (m.Thread.joinable()) {
    const uint64_t one = 1;
    if (write(m.Stop, &one, sizeof one) == static_cast<ssize_t>(sizeof one)) m.Thread.join();
    else m.Thread.detach();
  }
  for (const Impl::Sender& s : m.Senders) close(s.Fd);
  if (m.Listen >= 0) close(m.Listen);
  if (m.Stop >= 0) close(m.Stop);
}

int LossyRelay::Port() const { return impl_->ListenPort; }

uint32_t LossyRelay::ElapsedMs() const {
  return static_cast<uint32_t>(impl_->Ms(Clock::now()));
}

void LossyRelay::SetLink(Direction d, const LinkSettings& s) {
  std::lock_guard lock(impl_->SettingsLock);
  impl_->Links[static_cast<size_t>(d)] = s;
}

void LossyRelay::SetBoth(const LinkSettings& s) {
  std::lock_guard lock(impl_->SettingsLock);
  impl_->Links = {s, s};
}

LinkSettings LossyRelay::Link(Direction d) const {
  std::lock_guard lock(impl_->SettingsLock);
  return impl_->Links[static_cast<size_t>(d)];
}

void LossyRelay::BlackoutNow(uint32_t lengthMs) {
  const uint32_t now = ElapsedMs();
  std::lock_guard lock(impl_->SettingsLock);
  for (LinkSettings& s : impl_->Links) s.Blackouts.push_back({now, lengthMs});
}

RelayCounts LossyRelay::Counts(Direction d) const {
  const Impl::Counters& c = impl_->Count[static_cast<size_t>(d)];
  RelayCounts r;
  r.In = c.In;
  r.InBytes = c.InBytes;
  r.Passed = c.Passed;
  r.PassedBytes = c.PassedBytes;
  r.Dropped = c.Dropped;
  r.QueueDropped = c.QueueDropped;
  r.QueueDroppedBytes = c.QueueDroppedBytes;
  r.Lost = c.Lost;
  r.Dark = c.Dark;
  r.Hooked = c.Hooked;
  r.Failed = c.Failed;
  r.Duplicated = c.Duplicated;
  r.Reordered = c.Reordered;
  r.Forged = c.Forged;
  r.ForgedBytes = c.ForgedBytes;
  r.QueuePeakBytes = c.QueuePeakBytes;
  return r;
}

bool LossyRelay::Forge(Direction d, const std::vector<uint8_t>& bytes, size_t sender) {
  Impl& m = *impl_;
  Impl::Sender s;
  {
    std::lock_guard lock(m.SendersLock);
    if (sender >= m.Senders.size()) return false;
    s = m.Senders[sender];
  }
  if (!m.SendAs(d, s, bytes)) return false;
  Impl::Counters& c = m.Count[static_cast<size_t>(d)];
  c.Forged++;
  c.ForgedBytes += bytes.size();
  return true;
}

std::vector<uint8_t> LossyRelay::LastDatagram(Direction d) const {
  std::lock_guard lock(impl_->LastLock);
  return impl_->Last[static_cast<size_t>(d)];
}

void LossyRelay::SetHook(Direction d, Hook hook) {
  std::lock_guard lock(impl_->SettingsLock);
  impl_->Hooks[static_cast<size_t>(d)] = std::make_shared<Hook>(std::move(hook));
}

void LossyRelay::SetTap(Direction d, Tap tap) {
  std::lock_guard lock(impl_->SettingsLock);
  impl_->Taps[static_cast<size_t>(d)] = std::make_shared<Tap>(std::move(tap));
}

}  // namespace lossy
