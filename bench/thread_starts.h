// What a waiting game does to the machine besides its processor time: how many threads
// its process starts and how often its main thread sleeps and is woken. For a
// benchmark program of one source file (the counting pthread_create below is defined
// in it; include this header once per program).
#pragma once

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace thread_starts {

inline std::atomic<int64_t>& Counter() {
  static std::atomic<int64_t> started{0};
  return started;
}

// Threads this process has started so far (the libraries' and the drivers' too).
inline int64_t Started() { return Counter().load(std::memory_order_relaxed); }

// The times a thread of this process (by its id) has slept and been woken so far,
// whatever woke it (its voluntary context switches); 0 for a thread that has ended.
inline int64_t ThreadWakeups(const std::string& tid) {
  std::ifstream in("/proc/self/task/" + tid + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::strtoll(line.c_str() + 24, nullptr, 10);
  return 0;
}

// The main thread's (its id is the process's).
inline int64_t MainThreadWakeups() { return ThreadWakeups(std::to_string(getpid())); }

// The name the network session's watch on its socket shows its thread under.
inline constexpr const char* kSessionWatch = "file watch";

// The same, summed over the threads that run now under `name` (as the system shows
// them).
inline int64_t NamedThreadWakeups(const std::string& name) {
  int64_t sum = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string shown;
    std::getline(comm, shown);
    if (shown == name) sum += ThreadWakeups(task.path().filename().string());
  }
  return sum;
}

}  // namespace thread_starts

// Every thread of the process is started through pthread_create: this one, in the
// program itself, is found before the C library's and counts them.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  thread_starts::Counter().fetch_add(1, std::memory_order_relaxed);
  return real(thread, attr, start, arg);
}
