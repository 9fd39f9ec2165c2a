// Datagrams as another player's socket brings them (datagram_script.h), taken in by a
// session's stream that has messages of its own waiting for acknowledgement, which
// answers each as it would on the network. Those that start with the stream's tag get
// a sound checksum, so that the input's own bytes reach the reading of a datagram, not
// only its checksum.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "datagram_script.h"
#include "platform/reliable_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  datagram_script::Listener listener;
  datagram_script::ForEach(data, size, [&](std::span<const uint8_t> bytes) {
    std::vector<uint8_t> d(bytes.begin(), bytes.end());
    if (!d.empty() && d[0] == net::kDatagramTag) net::SealDatagram(d);
    listener.Take(d);
  });
  return 0;
}
