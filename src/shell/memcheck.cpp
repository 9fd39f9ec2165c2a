#include "shell/memcheck.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/message_box.h"

namespace {
std::atomic<int32_t> g_live{0};

void* CountedAlloc(std::size_t size) {
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) {
      g_live.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    std::new_handler h = std::get_new_handler();
    if (!h) return nullptr;
    h();
  }
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t al) {
  std::size_t a = static_cast<std::size_t>(al);
  if (a < sizeof(void*)) a = sizeof(void*);
  if (size == 0) size = 1;
  for (;;) {
    void* p = nullptr;
    if (posix_memalign(&p, a, size) == 0) {
      g_live.fetch_add(1, std::memory_order_relaxed);
      return p;
    }
    std::new_handler h = std::get_new_handler();
    if (!h) return nullptr;
    h();
  }
}

void CountedFree(void* p) {
  if (!p) return;
  g_live.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t al) {
  if (void* p = CountedAlignedAlloc(size, al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) { return operator new(size, al); }
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return CountedAlignedAlloc(size, al);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return CountedAlignedAlloc(size, al);
}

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

void ReportAtExit() {
  int32_t n = LiveBlocks();
  if (n <= 0) return;
  // The text is built on the stack: nothing may allocate while counting leaks.
  char text[96];
  std::snprintf(text, sizeof text, "%d 回メモリーを解放し忘れています", n);
  ui::ShowMessageBox(text, "メモリーリークエラー", ui::MessageIcon::Warning);
}

}  // namespace memcheck
