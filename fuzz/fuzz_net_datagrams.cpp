// Datagrams as another player's socket brings them: one after another (each led by
// its length, two bytes), taken in by a session's stream that has messages of its own
// waiting for acknowledgement, which answers each as it would on the network. Those
// that start with the stream's tag get a sound checksum, so that the input's own bytes
// reach the reading of a datagram, not only its checksum.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/bytes.h"
#include "platform/reliable_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::ReliableStream stream(1000, 100);
  for (uint8_t i = 1; i <= 3; ++i) stream.Queue(std::vector<uint8_t>(i, i));
  std::vector<std::vector<uint8_t>> sent, delivered;
  uint32_t now = 1000;
  stream.Flush(now, sent);
  ByteReader r(data, size);
  while (r.remaining() >= 2) {
    const size_t n = std::min<size_t>(r.u16(), r.remaining());
    const auto bytes = r.span(n);
    std::vector<uint8_t> d(bytes.begin(), bytes.end());
    if (!d.empty() && d[0] == net::kDatagramTag) net::SealDatagram(d);
    stream.Receive(d, now += 7, delivered);
    sent.clear();
    stream.Flush(now, sent);
  }
  return 0;
}
