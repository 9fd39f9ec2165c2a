// What ENet's own reliable channel does to a lockstep on a lossy link: the transport
// sessions used up to protocol version 2 (one reliable, ordered channel, the peer
// timed out after 10 s), measured with ENet's own counters of the peer, so that the
// cause of the stalls and drops it showed can be seen again (the session now carries
// its packets in a stream of its own, platform/reliable_stream.h).
//
// Two ENet hosts in this process, the opponent joined through the tests' lossy relay
// (fakes/lossy_relay.h), run the game's lockstep in real time at sixty frames a
// second: the host sends a 12-byte input every frame unless its opponent's last input
// is more than 20 frames old (it stalls); the opponent plays one frame for each of the
// host's inputs it has (up to 8 a frame while behind) and sends its own every fifth.
// Each case runs kRunSeconds (less when a side drops the other) once:
// - BM_EnetReliable/150ms_15pct: 150 ms each way, 15 % lost.
// - BM_EnetReliable/blackout_8s: 30 ms ± 10 ms, 1 % lost, the link dark for 8 s from 10 s on.
// - BM_EnetReliable/killed_at_5s: no delay; the link cut for good 5 s in.
// Figures:
//   dropped_at_s      when a side's ENet reported the other gone (0: neither did)
//   longest_stall_fr  the host's longest stall in frames; stalled_s, seconds with one
//   max_rto_ms        the largest retransmission time of an unacknowledged command seen
//   max_tries         the most sends of one command seen
//   max_oldest_ms     the largest age of the oldest unacknowledged command seen
//   min_throttle      the lowest packetThrottle seen (32 is full)
//   max_in_transit    the most reliable bytes in transit seen
// The peers' counters once a second go to net_enet_reliable/<case>.txt beside this program.
#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>

#include "fakes/lossy_relay.h"
#include "machine_header.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kRunSeconds = 60;
constexpr uint32_t kTimeoutMs = 10000;

struct Case {
  const char* name;
  lossy::LinkSettings link;
  uint32_t blackoutFromMs, blackoutMs;
  double cutAtS;  // < 0: never
};

const Case kCases[] = {
    {"150ms_15pct", {.DelayMs = 150, .Loss = 0.15}, 0, 0, -1},
    {"blackout_8s", {.DelayMs = 30, .JitterMs = 10, .Loss = 0.01}, 10000, 8000, -1},
    {"killed_at_5s", {}, 0, 0, 5},
};

struct Figures {
  double droppedAt = 0, stalledSeconds = 0;
  int64_t longestStall = 0;
  uint32_t maxRto = 0, maxTries = 0, maxOldest = 0, minThrottle = 32, maxInTransit = 0;
};

// Reads one peer's counters into the figures and a line of the table.
void Look(ENetPeer* p, const char* side, double t, int64_t hostFrames, int64_t oppFrames, Figures& f, FILE* out) {
  const uint32_t now = enet_time_get();
  uint32_t age = 0, rto = 0, tries = 0;
  size_t unacked = 0;
  for (ENetListIterator it = enet_list_begin(&p->sentReliableCommands); it != enet_list_end(&p->sentReliableCommands);
       it = enet_list_next(it)) {
    auto* c = reinterpret_cast<ENetOutgoingCommand*>(it);
    if (unacked++ == 0) {
      age = now - c->sentTime;
      rto = c->roundTripTimeout;
      tries = c->sendAttempts;
    }
  }
  f.maxRto = std::max(f.maxRto, rto);
  f.maxTries = std::max(f.maxTries, tries);
  f.maxOldest = std::max(f.maxOldest, age);
  f.minThrottle = std::min(f.minThrottle, p->packetThrottle);
  f.maxInTransit = std::max(f.maxInTransit, p->reliableDataInTransit);
  if (out != nullptr)
    std::fprintf(out, "%5.1f %-4s %5u %5u %3u %6u %5u %7u %6u %3u %4zu %7u %6lld %6lld\n", t, side, p->roundTripTime,
                 p->roundTripTimeVariance, p->packetThrottle, p->reliableDataInTransit, p->packetsLost, age, rto, tries,
                 unacked, now - p->lastReceiveTime, static_cast<long long>(hostFrames),
                 static_cast<long long>(oppFrames));
}

Figures RunCase(const Case& c, FILE* out) {
  Figures f;
  ENetAddress a{};
  enet_address_set_host_ip(&a, "127.0.0.1");
  ENetHost* host = enet_host_create(&a, 4, 1, 0, 0);
  ENetHost* opp = enet_host_create(nullptr, 1, 1, 0, 0);
  if (host == nullptr || opp == nullptr) return f;
  ENetAddress bound{};
  enet_socket_get_address(host->socket, &bound);
  lossy::LossyRelay relay(bound.port, c.link, 74);
  ENetAddress to{};
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = static_cast<enet_uint16>(relay.Port());
  ENetPeer* toHost = enet_host_connect(opp, &to, 1, 0);
  enet_peer_timeout(toHost, 0, kTimeoutMs, kTimeoutMs);
  ENetPeer* toOpp = nullptr;
  ENetEvent ev;
  const auto connectBy = Clock::now() + std::chrono::seconds(20);
  while ((toOpp == nullptr || toHost->state != ENET_PEER_STATE_CONNECTED) && Clock::now() < connectBy) {
    while (enet_host_service(host, &ev, 1) > 0)
      if (ev.type == ENET_EVENT_TYPE_CONNECT) {
        toOpp = ev.peer;
        enet_peer_timeout(toOpp, 0, kTimeoutMs, kTimeoutMs);
      }
    enet_host_service(opp, &ev, 1);
  }
  if (toOpp != nullptr) {
    if (c.blackoutMs > 0) {
      lossy::LinkSettings s = c.link;
      s.Blackouts.push_back({relay.ElapsedMs() + c.blackoutFromMs, c.blackoutMs});
      relay.SetBoth(s);
    }
    const uint8_t input[12] = {0, 0, 0, 0, 1, 0};
    auto send = [&](ENetHost* h, ENetPeer* p) {
      enet_peer_send(p, 0, enet_packet_create(input, sizeof input, ENET_PACKET_FLAG_RELIABLE));
      enet_host_flush(h);
    };
    int lag = 0, sinceSent = 0, lastSecond = -1;
    int64_t hostFrames = 0, oppFrames = 0, stall = 0, queued = 0;
    bool stalledThisSecond = false, gone = false, cut = false;
    const auto start = Clock::now();
    auto next = start;
    for (double t = 0; t < kRunSeconds && !gone;) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      t = std::chrono::duration<double>(Clock::now() - start).count();
      if (c.cutAtS >= 0 && t >= c.cutAtS && !cut) {
        cut = true;
        relay.BlackoutNow(lossy::LossyRelay::kForever);
      }
      for (ENetHost* h : {host, opp})
        while (enet_host_service(h, &ev, 0) > 0) {
          if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
            if (h == host) lag = 0;
            else ++queued;
            enet_packet_destroy(ev.packet);
          }
          if (ev.type == ENET_EVENT_TYPE_DISCONNECT) gone = true;
        }
      if (gone) {
        f.droppedAt = t;
        break;
      }
      if (++lag > 20) {
        f.longestStall = std::max(f.longestStall, ++stall);
        stalledThisSecond = true;
      } else {
        stall = 0;
        ++hostFrames;
        send(host, toOpp);
      }
      for (int pass = 0; pass < 8 && queued > 0; ++pass, --queued) {
        ++oppFrames;
        if (++sinceSent >= 5) {
          sinceSent = 0;
          send(opp, toHost);
        }
      }
      if (static_cast<int>(t) != lastSecond) {
        f.stalledSeconds += stalledThisSecond ? 1 : 0;
        stalledThisSecond = false;
        lastSecond = static_cast<int>(t);
        Look(toOpp, "host", t, hostFrames, oppFrames, f, out);
        Look(toHost, "opp", t, hostFrames, oppFrames, f, out);
      }
    }
  }
  enet_host_destroy(opp);
  enet_host_destroy(host);
  return f;
}

void BM_EnetReliable(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "net_enet_reliable";
  std::filesystem::create_directories(dir, error);
  FILE* out = std::fopen((dir / (std::string(c.name) + ".txt")).c_str(), "w");
  if (out != nullptr)
    std::fprintf(out, "    t side   rtt   var thr transit  lost  oldest    rto try unack  recv_ago  hostF   oppF\n");
  Figures f;
  for (auto _ : state) f = RunCase(c, out);
  if (out != nullptr) std::fclose(out);
  state.counters["dropped_at_s"] = f.droppedAt;
  state.counters["longest_stall_fr"] = static_cast<double>(f.longestStall);
  state.counters["stalled_s"] = f.stalledSeconds;
  state.counters["max_rto_ms"] = f.maxRto;
  state.counters["max_tries"] = f.maxTries;
  state.counters["max_oldest_ms"] = f.maxOldest;
  state.counters["min_throttle"] = f.minThrottle;
  state.counters["max_in_transit"] = f.maxInTransit;
}
BENCHMARK(BM_EnetReliable)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  PrintMachineHeader(argv[0]);
  if (enet_initialize() != 0) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  enet_deinitialize();
  return 0;
}
