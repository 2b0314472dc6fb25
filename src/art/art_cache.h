// Painted pictures are made once per process and kept on disk in the data folder, so a
// second scene load and a second start of the game do not paint them again. A picture is
// found by its key (what it is and every parameter it is painted from) together with a hash
// of the art code, so a change to how art is made never shows an old picture.
#pragma once

#include <functional>
#include <string>

#include "platform/render.h"

namespace ArtCache {
// The picture under key: from memory, else from the cache folder, else made by make() and
// kept in both. The same key must always describe the same picture.
TexturePtr Texture(const std::string& key, const std::function<TexturePtr()>& make);

// The folder pictures are kept in: "ArtCache" in the current engine's data folder, or ""
// (memory only) when there is none. SetFolder overrides it (tests, tools); "" clears that.
std::string Folder();
void SetFolder(const std::string& folder);
// Forgets the pictures held in memory (tests; the disk copies stay).
void ForgetMemory();

// The file a picture is kept in, and its bytes: a texture read back from them is identical.
std::string FileName(const std::string& key);
std::string Encode(const std::string& key, const ::Texture& texture);
// False for bytes that are not a picture of this key (damaged, cut short, another key).
bool Decode(const std::string& bytes, const std::string& key, ::Texture& out);
}  // namespace ArtCache
