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
#include <fstream>
#include <string>

namespace thread_starts {

inline std::atomic<int64_t>& Counter() {
  static std::atomic<int64_t> started{0};
  return started;
}

// Threads this process has started so far (the libraries' and the drivers' too).
inline int64_t Started() { return Counter().load(std::memory_order_relaxed); }

// The times the process's main thread has slept and been woken so far, whatever woke
// it (its voluntary context switches; the main thread's id is the process's).
inline int64_t MainThreadWakeups() {
  std::ifstream in("/proc/self/task/" + std::to_string(getpid()) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::strtoll(line.c_str() + 24, nullptr, 10);
  return 0;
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
