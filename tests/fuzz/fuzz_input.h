// A fuzz input read as a few choices and texts: bytes for choices, then lines or the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(reinterpret_cast<const char*>(data)), size_(size) {}

  bool empty() const { return pos_ >= size_; }
  // The next byte; 0 once the input is used up.
  uint8_t Byte() { return empty() ? 0 : static_cast<uint8_t>(data_[pos_++]); }
  // One of n choices.
  size_t Choice(size_t n) { return n == 0 ? 0 : Byte() % n; }
  // Four bytes as a float, any bit pattern (infinities and NaN included).
  float RawFloat() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // The text up to the next newline (which is consumed) or the end.
  std::string Line() {
    size_t end = pos_;
    while (end < size_ && data_[end] != '\n') ++end;
    std::string out(data_ + pos_, end - pos_);
    pos_ = end < size_ ? end + 1 : end;
    return out;
  }
  std::string Rest() {
    std::string out(data_ + pos_, size_ - pos_);
    pos_ = size_;
    return out;
  }

 private:
  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A property of the code under test that does not hold: a finding, like a crash.
#define FUZZ_CHECK(cond)                                                          \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                               \
    }                                                                             \
  } while (0)
