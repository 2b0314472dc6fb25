// How the browser's preference store writes a typed value as text: "i:42", "f:0.1",
// "s:text". Bytes below 0x20, '%' and bytes from 0x7f are written %XX, so any string (also
// one that is not UTF-8) reads back byte for byte. Floats use the C locale and nine
// significant digits, which read back exactly. Header-only so desktop tests can check it.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

namespace WebPrefCodec {

using Value = std::variant<int32_t, float, std::string>;

inline std::string Encode(const Value& v) {
  if (const int32_t* i = std::get_if<int32_t>(&v)) return "i:" + std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
    return std::string("f:") + buf;
  }
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "s:";
  for (unsigned char c : std::get<std::string>(v)) {
    if (c < 0x20 || c == '%' || c >= 0x7f) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// False (out untouched) for text this store did not write: the entry is then ignored.
inline bool Decode(const std::string& text, Value& out) {
  if (text.size() < 2 || text[1] != ':') return false;
  const std::string body = text.substr(2);
  switch (text[0]) {
    case 'i': {
      if (body.empty() || body.size() > 11) return false;
      char* end = nullptr;
      errno = 0;
      long long n = std::strtoll(body.c_str(), &end, 10);
      if (errno != 0 || *end != '\0' || n < INT32_MIN || n > INT32_MAX) return false;
      out = static_cast<int32_t>(n);
      return true;
    }
    case 'f': {
      if (body.empty() || body.size() > 31) return false;
      char* end = nullptr;
      float f = std::strtof(body.c_str(), &end);
      if (*end != '\0') return false;
      out = f;
      return true;
    }
    case 's': {
      std::string s;
      s.reserve(body.size());
      for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '%') {
          s += body[i];
          continue;
        }
        int hi = i + 1 < body.size() ? HexDigit(body[i + 1]) : -1;
        int lo = i + 2 < body.size() ? HexDigit(body[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        s += static_cast<char>(hi * 16 + lo);
        i += 2;
      }
      out = std::move(s);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace WebPrefCodec
