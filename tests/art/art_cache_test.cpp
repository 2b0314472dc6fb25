// The cache of painted pictures: painted once, read back from the data folder bit for bit on
// a later start, and painted again (never shown wrong) when its file is damaged or belongs
// to another picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "art/art_cache.h"
#include "art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"

namespace {

// Runs ArtCache against a folder of its own under the system's temporary directory, named with the
// process id. The cache's folder and its pictures in memory are static state, so SetUp and
// TearDown both reset them and delete the folder, or one test would see the pictures of another.
// Painter hands out a paint callback that counts its calls in painted, which is how a test tells a
// fresh painting from a picture taken from memory or disk. ForgetMemory stands in for a restart,
// and PathOf lets a test damage the file behind a key.
struct CacheFolder : ::testing::Test {
  std::string folder;
  int painted = 0;
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / ("art-cache-test-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    ArtCache::SetFolder(folder);
    ArtCache::ForgetMemory();
  }
  void TearDown() override {
    ArtCache::SetFolder("");
    ArtCache::ForgetMemory();
    std::filesystem::remove_all(folder);
  }
  // A small picture whose pixels depend on a seed value.
  std::function<TexturePtr()> Painter(int seed) {
    // The callback counts through this, so it must not be called after the fixture is gone.
    return [this, seed] {
      ++painted;
      auto t = std::make_shared<Texture>();
      t->width = 3;
      t->height = 2;
      t->repeat = true;
      // 3 x 2 pixels of 4 bytes make 24 values: seed 1 gives 31 to 54 and seed 2 gives 62 to 85.
      // Larger seeds wrap at 256 through the cast.
      for (int i = 0; i < 24; ++i) t->rgba.push_back(static_cast<uint8_t>(seed * 31 + i));
      return t;
    };
  }
  std::string PathOf(const std::string& key) const { return folder + "/" + ArtCache::FileName(key); }
};

}  // namespace

TEST_F(CacheFolder, PaintedOnceThenReadBackOnTheNextStart) {
  TexturePtr first = ArtCache::Texture("test:a", Painter(1));
  EXPECT_EQ(painted, 1);
  // Compares the pointers, so an equal copy of the picture would not pass.
  EXPECT_EQ(ArtCache::Texture("test:a", Painter(1)), first) << "the same picture from memory";
  EXPECT_TRUE(std::filesystem::exists(PathOf("test:a")));
  ArtCache::ForgetMemory();  // as a new process would start
  TexturePtr again = ArtCache::Texture("test:a", Painter(1));
  EXPECT_EQ(painted, 1) << "read from the folder, not painted";
  EXPECT_EQ(again->rgba, first->rgba);
  EXPECT_EQ(again->width, 3);
  EXPECT_EQ(again->height, 2);
  EXPECT_TRUE(again->repeat);
  EXPECT_EQ(again->mipmaps, first->mipmaps);
}

TEST_F(CacheFolder, DamagedOrForeignFilesArePaintedAgain) {
  TexturePtr good = ArtCache::Texture("test:b", Painter(2));
  // The encoding carries the key, so the same pixels encoded as test:c below make a file that is
  // well formed but belongs elsewhere.
  const std::string bytes = ArtCache::Encode("test:b", *good);
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"empty", ""},
      {"cut short", bytes.substr(0, bytes.size() - 5)},
      {"one byte more", bytes + "x"},
      {"another picture's file", ArtCache::Encode("test:c", *good)},
      {"not a picture", std::string(200, 'z')},
  };
  for (const auto& c : cases) {
    // Without this the picture would come from memory and the file written next would not be read.
    ArtCache::ForgetMemory();
    { std::ofstream(PathOf("test:b"), std::ios::binary | std::ios::trunc) << c.content; }
    painted = 0;
    TexturePtr t = ArtCache::Texture("test:b", Painter(2));
    EXPECT_EQ(painted, 1) << c.what;
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(t->rgba, good->rgba) << c.what;
    // The repainted picture was written back whole.
    Texture read;
    std::string now;
    ASSERT_TRUE(Files("").ReadAllText(PathOf("test:b"), now));
    EXPECT_TRUE(ArtCache::Decode(now, "test:b", read)) << c.what;
  }
}

TEST_F(CacheFolder, IconsComeBackTheSameFromTheFolder) {
  // Kept in hand so that its pixels can be compared after the cache has dropped its memory.
  TexturePtr painted1 = ArtLibrary::FishIcon(2);
  TexturePtr item = ArtLibrary::ItemIcon("Reel", 1);
  ArtCache::ForgetMemory();
  EXPECT_EQ(ArtLibrary::FishIcon(2)->rgba, painted1->rgba);
  EXPECT_EQ(ArtLibrary::ItemIcon("Reel", 1)->rgba, item->rgba);
  // Keys that differ in one digit need separate files, or two icons would keep overwriting each
  // other.
  EXPECT_NE(ArtCache::FileName("fish_icon:2"), ArtCache::FileName("fish_icon:3"));
}
