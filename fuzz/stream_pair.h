// Two streams of the session over a wire that the input drives: which peer queues a
// message (and its bytes), which datagrams in flight arrive, in any order, which are
// lost or copied, and how far the clock jumps. What must hold whatever the wire does:
// every datagram one stream made is taken whole by the other (never dropped, never a
// fault), Flush sends exactly when Next says it is due, each message is handed out once
// and in order, and once the wire is clean everything queued arrives and is
// acknowledged.
//
// Shared by the fuzz harness (fuzz_net_stream_pair.cpp) and a test that runs it over
// seeded inputs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/reliable_stream.h"

namespace stream_pair {

// The most of an input that is read: a genuine peer never has kDatagramWindow datagrams
// lost in a row (the stream takes one numbered so far beyond its peer's last as a fault),
// and a script this long cannot lose that many (two bytes each).
constexpr size_t kMostInput = net::kDatagramWindow;

struct Side {
  net::ReliableStream Stream;
  std::vector<std::vector<uint8_t>> Queued, Delivered;
  explicit Side(uint32_t now) : Stream(now, 100) {}
};

// Runs the input; empty when everything held, else what did not.
inline std::string Run(const uint8_t* data, size_t size) {
  uint32_t now = 0xFFFFF000u;  // the clock wraps early on
  Side sides[2] = {Side(now), Side(now)};
  struct InFlight {
    int To;
    std::vector<uint8_t> Bytes;
  };
  std::vector<InFlight> wire;
  auto flush = [&](int from) {
    std::vector<std::vector<uint8_t>> out;
    const bool due = sides[from].Stream.DueInMs(now) == 0;
    sides[from].Stream.Flush(now, out);
    if (due != !out.empty()) return std::string("Flush did other than Next said");
    for (auto& d : out) {
      if (d.size() > net::kMaxDatagram) return std::string("a datagram longer than the bound");
      wire.push_back({1 - from, std::move(d)});
    }
    return std::string();
  };
  auto arrive = [&](size_t i) {
    InFlight f = std::move(wire[i]);
    wire.erase(wire.begin() + static_cast<ptrdiff_t>(i));
    Side& to = sides[f.To];
    const size_t before = to.Delivered.size();
    const auto intake = to.Stream.Receive(f.Bytes, now, to.Delivered);
    if (intake != net::ReliableStream::Intake::Taken)
      return std::string("a genuine datagram was not taken: ") + to.Stream.FaultText();
    const auto& sent = sides[1 - f.To].Queued;
    for (size_t k = before; k < to.Delivered.size(); ++k)
      if (k >= sent.size() || to.Delivered[k] != sent[k]) return std::string("a message out of order, twice or changed");
    return std::string();
  };
  ByteReader r(data, std::min(size, kMostInput));
  uint8_t counter = 0;
  while (r.remaining() > 0) {
    const uint8_t op = r.u8();
    std::string fault;
    switch (op % 8) {
      case 0:
      case 1: {  // a peer queues a message: a run of repeats, or bytes of the input
        Side& s = sides[op % 2];
        const size_t n = 1 + r.u8() % 40;
        std::vector<uint8_t> m(n, static_cast<uint8_t>(op >> 3));
        if ((op & 0x80) != 0) m[0] = ++counter;
        if (s.Stream.Queue(m)) s.Queued.push_back(std::move(m));
        break;
      }
      case 2:
      case 3:
        fault = flush(op % 2);
        break;
      case 4:  // a datagram in flight arrives (any of them)
        if (!wire.empty()) fault = arrive(r.u8() % wire.size());
        break;
      case 5:  // one is lost
        if (!wire.empty()) wire.erase(wire.begin() + static_cast<ptrdiff_t>(r.u8() % wire.size()));
        break;
      case 6:  // one is copied
        if (!wire.empty() && wire.size() < 4096) wire.push_back(wire[r.u8() % wire.size()]);
        break;
      case 7:  // time passes, now and then a long while
        now += (op & 0x80) != 0 ? 1000u * r.u8() : r.u8();
        break;
    }
    if (!fault.empty()) return fault;
  }
  // The wire turns clean: what is in flight arrives, both sides pass every 16 ms.
  for (int pass = 0; pass < 4000; ++pass) {
    while (!wire.empty())
      if (std::string fault = arrive(0); !fault.empty()) return fault;
    for (int from = 0; from < 2; ++from)
      if (std::string fault = flush(from); !fault.empty()) return fault;
    now += 16;
    bool done = true;
    for (int s = 0; s < 2; ++s)
      done = done && sides[s].Stream.Unacknowledged() == 0 && sides[1 - s].Delivered.size() == sides[s].Queued.size();
    if (done && wire.empty()) return {};
  }
  return "not everything arrived once the wire was clean";
}

}  // namespace stream_pair
