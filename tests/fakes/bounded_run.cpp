/*
 * Forks a child that runs the work under an address-space limit, and turns how it ended into a
 * gtest result. The child sends its heap peak through a pipe and its success as the exit status;
 * the parent polls for its end, kills it at the deadline, and only then reads the pipe. The peak
 * is measured in AddressSanitizer builds and is zero in others, where the address-space limit
 * alone bounds memory.
 */
#include "fakes/bounded_run.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define KIRAMETH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIRAMETH_ASAN 1
#endif
#endif

#ifdef KIRAMETH_ASAN
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace {

#ifdef KIRAMETH_ASAN
// The heap the child holds beyond what it held when the work began, and its peak.
std::atomic<int64_t> g_live{0};
std::atomic<int64_t> g_peak{0};

void OnMalloc(const volatile void*, size_t size) {
  int64_t now = g_live += static_cast<int64_t>(size);
  int64_t peak = g_peak.load();
  // A failed exchange reloads peak, so the loop ends when this value is stored or another thread
  // has stored one at least as high.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}
void OnFree(const volatile void* p) { g_live -= static_cast<int64_t>(__sanitizer_get_allocated_size(p)); }

// Freed blocks wait in the sanitizer's quarantine (256 MiB) before their address space
// is used again: the address-space limit leaves room for it and only stops runaways.
constexpr size_t kAddressSlack = size_t{768} << 20;
#else
// No peak is measured here, so the work can pass memoryLimit by up to about this much before an
// allocation fails.
constexpr size_t kAddressSlack = size_t{64} << 20;
#endif

size_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // The line gives kilobytes: "VmSize: 2048 kB" yields 2097152. stoull skips the blanks and stops
  // at the unit.
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

[[noreturn]] void RunChild(const std::function<bool()>& work, size_t memoryLimit, int reportFd) {
  // The limit counts all address space, including what the child inherited at the fork, so that is
  // added to the allowance.
  const rlim_t limit = AddressSpaceInUse() + memoryLimit + kAddressSlack;
  rlimit r{limit, limit};
  setrlimit(RLIMIT_AS, &r);
#ifdef KIRAMETH_ASAN
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#endif
  bool ok = false;
  try {
    // A std::bad_alloc from hitting the limit is caught below and becomes exit status 1.
    ok = work();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the work raised: %s\n", e.what());
  }
  int64_t peak = 0;
#ifdef KIRAMETH_ASAN
  peak = g_peak.load();
#endif
  if (write(reportFd, &peak, sizeof peak) != static_cast<ssize_t>(sizeof peak)) ok = false;
  std::fflush(stderr);
  // _exit skips the exit handlers and static destructors inherited from the test program; it
  // flushes no streams either, hence the fflush before it.
  _exit(ok ? 0 : 1);
}

}  // namespace

testing::AssertionResult RunBounded(const std::function<bool()>& work, size_t memoryLimit,
                                    std::chrono::seconds timeLimit) {
  int report[2];
  if (pipe(report) != 0) return testing::AssertionFailure() << "no pipe";
  // Unwritten output would otherwise be copied into the child and could appear twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return testing::AssertionFailure() << "fork failed";
  }
  if (pid == 0) {
    close(report[0]);
    RunChild(work, memoryLimit, report[1]);
  }
  // With the parent's write end closed, read returns 0 if the child died without reporting,
  // instead of waiting for ever.
  close(report[1]);

  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  int status = 0;
  bool finished = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      finished = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!finished) {
    kill(pid, SIGKILL);
    // The killed child is still waited for, so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    close(report[0]);
    return testing::AssertionFailure() << "the work did not finish within " << timeLimit.count() << " s (hung)";
  }
  int64_t peak = -1;
  // Reading after the child's end works because eight bytes fit in the pipe's buffer, so its write
  // does not wait for a reader.
  bool reported = read(report[0], &peak, sizeof peak) == static_cast<ssize_t>(sizeof peak);
  close(report[0]);
  // The signal is checked first because a killed child usually has no report either, and the
  // signal number says more.
  if (WIFSIGNALED(status))
    return testing::AssertionFailure() << "the work was ended by signal " << WTERMSIG(status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reported)
    return testing::AssertionFailure() << "the work failed or ran out of memory (exit status "
                                       << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";
  if (peak > static_cast<int64_t>(memoryLimit))
    return testing::AssertionFailure() << "the work held " << peak << " bytes at once, more than " << memoryLimit;
  return testing::AssertionSuccess();
}
