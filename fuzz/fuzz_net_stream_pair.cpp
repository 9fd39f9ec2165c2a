// Two of the session's streams over a wire the input drives (stream_pair.h): whatever
// the wire does, every genuine datagram is taken, each message is handed out once and in
// order, and everything arrives once the wire is clean.
#include <cstdio>
#include <cstdlib>

#include "stream_pair.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fault = stream_pair::Run(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "stream pair: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
