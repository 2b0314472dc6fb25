#include "platform/gl/png_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Private copy of the writer so no other part of the program can clash with its symbols.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {
struct Sink {
  std::FILE* file;
  bool failed = false;
};
void ToFile(void* context, void* data, int size) {
  auto* s = static_cast<Sink*>(context);
  if (std::fwrite(data, 1, static_cast<size_t>(size), s->file) != static_cast<size_t>(size)) s->failed = true;
}
}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    if (error) *error = "wrong pixel data for a " + std::to_string(width) + "x" + std::to_string(height) + " image";
    return false;
  }
  // Written next to the target and renamed, so a failed write never leaves half a picture.
  std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  Sink sink{f};
  int ok = stbi_write_png_to_func(ToFile, &sink, width, height, 4, rgba.data(), width * 4);
  bool written = ok && !sink.failed;
  written = (std::fclose(f) == 0) && written;
  if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
