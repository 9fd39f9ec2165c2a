// Bounded little-endian reading and writing of files and messages.
//
// A read past the end sets the reader's failed flag and yields zeros; it never reads
// outside the buffer. Callers check ok() once after a group of reads.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator whose containers leave new elements of plain types unset when they
// grow (resize), instead of filling them with zeros: for buffers that are written
// whole right after (file contents, decoded pixels). Explicit values (assign,
// resize with a value) are still stored.
template <typename T>
class DefaultInitAllocator : public std::allocator<T> {
 public:
  using std::allocator<T>::allocator;
  template <typename U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Bytes that are written whole after every resize (see DefaultInitAllocator).
using ByteBuffer = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

// Scratch buffers are kept from one use to the next so that loading pictures takes
// no fresh memory each time; one that grew past this size is given back at once.
inline constexpr size_t kKeptScratchBytes = size_t{16} << 20;
template <typename Buffer>
void ReleaseLargeScratch(Buffer& buffer) {
  if (buffer.capacity() * sizeof(typename Buffer::value_type) > kKeptScratchBytes) Buffer().swap(buffer);
}

class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const void* data, size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  explicit ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}

  bool ok() const { return !failed_; }
  size_t pos() const { return pos_; }
  size_t size() const { return size_; }
  size_t remaining() const { return failed_ ? 0 : size_ - pos_; }
  const uint8_t* data() const { return data_; }

  // Moves to an absolute position; a position past the end fails.
  void seek(size_t pos) {
    if (pos > size_) { failed_ = true; pos_ = size_; } else { pos_ = pos; }
  }
  void skip(size_t n) { if (take(n) == nullptr) return; }

  uint8_t u8() { auto p = take(1); return p ? p[0] : 0; }
  int8_t i8() { return static_cast<int8_t>(u8()); }
  uint16_t u16() {
    auto p = take(2);
    return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    auto p = take(4);
    return p ? static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                   (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24)
             : 0;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  uint64_t u64() { uint64_t lo = u32(); uint64_t hi = u32(); return lo | (hi << 32); }
  float f32() { uint32_t v = u32(); float f; std::memcpy(&f, &v, 4); return f; }
  double f64() { uint64_t v = u64(); double d; std::memcpy(&d, &v, 8); return d; }

  // Copies n bytes out; on failure the destination is zero-filled.
  void bytes(void* out, size_t n) {
    auto p = take(n);
    if (p) std::memcpy(out, p, n); else std::memset(out, 0, n);
  }
  // A view of the next n bytes (empty on failure).
  std::span<const uint8_t> span(size_t n) {
    auto p = take(n);
    return p ? std::span<const uint8_t>(p, n) : std::span<const uint8_t>();
  }

 private:
  const uint8_t* take(size_t n) {
    if (failed_ || n > size_ - pos_) { failed_ = true; return nullptr; }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool failed_ = false;
};

class ByteWriter {
 public:
  ByteWriter() = default;
  explicit ByteWriter(size_t reserve) { buf_.reserve(reserve); }

  void u8(uint8_t v) { buf_.push_back(v); }
  void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
  void u16(uint16_t v) { u8(static_cast<uint8_t>(v)); u8(static_cast<uint8_t>(v >> 8)); }
  void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
  void u32(uint32_t v) { u16(static_cast<uint16_t>(v)); u16(static_cast<uint16_t>(v >> 16)); }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void u64(uint64_t v) { u32(static_cast<uint32_t>(v)); u32(static_cast<uint32_t>(v >> 32)); }
  void f32(float f) { uint32_t v; std::memcpy(&v, &f, 4); u32(v); }
  void f64(double d) { uint64_t v; std::memcpy(&v, &d, 8); u64(v); }
  void bytes(const void* p, size_t n) {
    auto b = static_cast<const uint8_t*>(p);
    buf_.insert(buf_.end(), b, b + n);
  }
  void bytes(std::span<const uint8_t> s) { bytes(s.data(), s.size()); }
  void zeros(size_t n) { buf_.insert(buf_.end(), n, 0); }
  // Overwrites 4 bytes at an earlier position (for sizes known only at the end).
  void patch_u32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) buf_.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
  }

  size_t size() const { return buf_.size(); }
  const std::vector<uint8_t>& data() const { return buf_; }
  std::vector<uint8_t> take() { return std::move(buf_); }

 private:
  std::vector<uint8_t> buf_;
};
