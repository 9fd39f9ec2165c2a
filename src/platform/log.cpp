/*
 * Sends a line to the installed sink or else to stderr; one mutex guards the sink and the keys
 * already told.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace logging {
namespace {
std::mutex g_mutex;
std::function<void(const std::string&)> g_sink;
std::set<std::string, std::less<>> g_seen;
}  // namespace

void Line(std::string_view text) {
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    // The sink runs under the lock, so it must not call back into these functions.
    g_sink(std::string(text));
    return;
  }
  std::fprintf(stderr, "kirameth: %.*s\n", static_cast<int>(text.size()), text.data());
}

void Once(std::string_view key, std::string_view text) {
  {
    std::lock_guard lock(g_mutex);
    if (g_seen.find(key) != g_seen.end()) return;
    g_seen.emplace(key);
  }
  // Line takes the same non-recursive mutex, hence the inner scope.
  Line(text);
}

void SetSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

void ResetOnce() {
  std::lock_guard lock(g_mutex);
  g_seen.clear();
}

}  // namespace logging
