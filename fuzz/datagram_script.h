// The input of the datagram harness (fuzz_net_datagrams.cpp): datagrams one after
// another, each led by its length (two bytes), as another player's socket brings them
// to a stream that has messages of its own waiting for acknowledgement. Shared by the
// harness, its seeds (seeds.cpp) and their check (seeds_test.cpp).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/bytes.h"
#include "platform/reliable_stream.h"

namespace datagram_script {

// The stream the datagrams come to: it starts at 1000 ms and has sent three messages,
// and answers each datagram as it would on the network.
struct Listener {
  net::ReliableStream Stream{1000, 100};
  uint32_t Now = 1000;
  std::vector<std::vector<uint8_t>> Sent, Delivered;

  Listener() {
    for (uint8_t i = 1; i <= 3; ++i) Stream.Queue(std::vector<uint8_t>(i, i));
    Stream.Flush(Now, Sent);
  }
  net::ReliableStream::Intake Take(std::span<const uint8_t> datagram) {
    const auto intake = Stream.Receive(datagram, Now += 7, Delivered);
    Sent.clear();
    Stream.Flush(Now, Sent);
    return intake;
  }
};

// Calls `each` with every datagram of the input in turn (the last one cut short when
// the input ends first).
template <class Each>
void ForEach(const uint8_t* data, size_t size, Each each) {
  ByteReader r(data, size);
  while (r.remaining() >= 2) {
    const size_t n = std::min<size_t>(r.u16(), r.remaining());
    each(r.span(n));
  }
}

// Appends a datagram to an input.
inline void Append(ByteWriter& input, std::span<const uint8_t> datagram) {
  input.u16(static_cast<uint16_t>(datagram.size()));
  input.bytes(datagram);
}

}  // namespace datagram_script
