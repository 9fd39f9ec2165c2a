/*
 * Replaces the global operator new and delete so that the program's own blocks still alive can be
 * counted. Each new form passes its return address to CountedAlloc, which counts the block only if
 * that address lies in the executable's text and records the choice in a header before the block.
 * CountedFree reads that header back, so both sides of the count agree whoever releases the block.
 * ReportAtExit shows the remainder, provided EndedNormally was called first.
 */
#include "shell/memcheck.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/message_box.h"

// The program's own code is the executable's text; the system libraries it loads
// (the OpenGL driver, the sound library, the C++ runtime's own compiled parts) keep
// caches of their own until the process ends, and those are not the game's leaks.
extern "C" char __executable_start;
extern "C" char etext;

namespace {
// Constant-initialised, so allocations made by static constructors in other files are already
// counted. Relaxed order is enough because no other data is published through the count.
std::atomic<int32_t> g_live{0};
std::atomic<bool> g_endedNormally{false};

bool FromProgram(const void* caller) {
  auto p = reinterpret_cast<uintptr_t>(caller);
  return p >= reinterpret_cast<uintptr_t>(&__executable_start) && p < reinterpret_cast<uintptr_t>(&etext);
}

// Every block carries a header just before it: where the allocation really starts
// and whether it was counted, so that releasing it undoes exactly what allocating did.
struct Header {
  void* Raw;
  uint64_t Counted;
};

// The padding is at least a header long and keeps the alignment. With 16-byte maximum alignment
// and a 16-byte header, a request aligned to 64 gets 64 bytes of padding: the user pointer is raw
// + 64 and the header fills raw + 48 to raw + 63.
void* CountedAlloc(std::size_t size, std::size_t align, const void* caller) {
  std::size_t a = align < alignof(std::max_align_t) ? alignof(std::max_align_t) : align;
  std::size_t pad = a < sizeof(Header) ? sizeof(Header) : a;
  // Without this test a huge size would wrap round and yield a tiny block.
  if (size > SIZE_MAX - pad) return nullptr;
  for (;;) {
    void* raw = nullptr;
    if (a <= alignof(std::max_align_t)) raw = std::malloc(size + pad);
    else if (posix_memalign(&raw, a, size + pad) != 0) raw = nullptr;
    if (raw) {
      void* user = static_cast<char*>(raw) + pad;
      bool counted = FromProgram(caller);
      static_cast<Header*>(user)[-1] = Header{raw, counted ? 1u : 0u};
      if (counted) g_live.fetch_add(1, std::memory_order_relaxed);
      return user;
    }
    // As standard operator new does, a failed attempt calls the installed new handler and tries
    // again, until memory is found or no handler is left.
    std::new_handler h = std::get_new_handler();
    if (!h) return nullptr;
    h();
  }
}

void CountedFree(void* p) {
  if (!p) return;
  // Copied out first, since the header lies inside the memory about to be freed.
  Header h = static_cast<Header*>(p)[-1];
  if (h.Counted) g_live.fetch_sub(1, std::memory_order_relaxed);
  std::free(h.Raw);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);
}  // namespace

// Must be expanded in each operator itself: inside a shared helper it would name the operator as
// the caller, and library blocks would count as the program's.
#define KIRAMETH_CALLER __builtin_return_address(0)

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size, kPlain, KIRAMETH_CALLER)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = CountedAlloc(size, kPlain, KIRAMETH_CALLER)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, kPlain, KIRAMETH_CALLER);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, kPlain, KIRAMETH_CALLER);
}
void* operator new(std::size_t size, std::align_val_t al) {
  if (void* p = CountedAlloc(size, static_cast<std::size_t>(al), KIRAMETH_CALLER)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
  if (void* p = CountedAlloc(size, static_cast<std::size_t>(al), KIRAMETH_CALLER)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, static_cast<std::size_t>(al), KIRAMETH_CALLER);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return CountedAlloc(size, static_cast<std::size_t>(al), KIRAMETH_CALLER);
}

// Size and alignment can be ignored in every form, because the header holds the address to free.
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace memcheck {

int32_t LiveBlocks() { return g_live.load(std::memory_order_relaxed); }

void EndedNormally() { g_endedNormally = true; }

void ReportAtExit() {
  if (!g_endedNormally) return;
  int32_t n = LiveBlocks();
  if (n <= 0) return;
  // The text is built on the stack: nothing may allocate while counting leaks.
  char text[96];
  std::snprintf(text, sizeof text, "%d 回メモリーを解放し忘れています", n);
  ui::ShowMessageBoxAtExit(text, "メモリーリークエラー", ui::MessageIcon::Warning);
}

}  // namespace memcheck
