// Screenshots: offscreen at the screen size, alpha kept at 1, written as a PNG; the game's
// --screenshot flag end to end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "gl_fixture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

// Checks saved screenshots by reading the PNG back from disk, once for the renderer called
// directly and once for the game run as a separate process. LoadPng decodes a file into this
// struct as four bytes a pixel, top row first, and TempDir gives the folder that the tests write
// to and remove at their end. RunGame returns the program's exit code and collects what it
// printed, so that a failed run can be explained.
struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

bool LoadPng(const std::string& path, Png& out) {
  int n = 0;
  // The last argument asks for four channels whatever the file holds, so byte 3 of a pixel is its
  // alpha. The pixels are copied out because the decoder's buffer must be released with
  // stbi_image_free.
  unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &n, 4);
  if (!data) return false;
  out.rgba.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  stbi_image_free(data);
  return true;
}

// The process id keeps test processes running at the same time apart. Repeated calls in one
// process give the same folder, created again if it was removed.
std::filesystem::path TempDir() {
  auto p = std::filesystem::temp_directory_path() / ("fishing-gl-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(p);
  return p;
}

TEST_F(GlTest, ScreenshotIsAScreenSizedPngWithAlphaOneEverywhere) {
  Camera* cam = AddCamera("Cam", {0, 2, -6}, Quat::Euler(10, 0, 0));
  cam->clearFlags = CameraClear::Skybox;
  AddSun({40, 30, 0});
  // Half-transparent surfaces would leave alpha below 1 in the framebuffer.
  AddMesh("Water", MakeGround(30), MakeMaterial(ShaderKind::Water, {0.1f, 0.3f, 0.4f, 0.3f}), {0, 0, 0});
  AddMesh("Glass", MakeQuad(2), MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 0.2f}, true), {0, 1, 0});
  Camera::SetScreenSize(1280, 720);
  std::string path = (TempDir() / "shot.png").string();
  ASSERT_TRUE(renderer_->SaveScreenshot(*engine_, path)) << renderer_->lastError();
  Png png;
  ASSERT_TRUE(LoadPng(path, png));
  EXPECT_EQ(png.width, 1280);
  EXPECT_EQ(png.height, 720);
  size_t notOpaque = 0;
  // Starts at byte 3 and steps by 4, so only alpha values are counted.
  for (size_t i = 3; i < png.rgba.size(); i += 4) notOpaque += png.rgba[i] != 255;
  EXPECT_EQ(notOpaque, 0u);
  // Top row first: the sky is above the water.
  auto at = [&](int x, int y) { return png.rgba[(static_cast<size_t>(y) * 1280 + x) * 4 + 2]; };
  EXPECT_NE(at(640, 5), at(640, 715));
  std::filesystem::remove_all(TempDir());
}

TEST_F(GlTest, ScreenshotToAnUnwritablePlaceFailsAndLeavesNothing) {
  AddCamera("Cam", {0, 0, 0});
  // The subfolder is not created, so the file cannot be opened for writing.
  std::string path = (TempDir() / "missing-folder" / "shot.png").string();
  EXPECT_FALSE(renderer_->SaveScreenshot(*engine_, path));
  EXPECT_NE(renderer_->lastError().find(path), std::string::npos) << renderer_->lastError();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::filesystem::remove_all(TempDir());
}

// Error output is merged into the same pipe and appended to what the string already holds, so
// callers clear it between runs. Returns -1 if the program could not be started or did not exit
// normally, for example when killed by a signal.
int RunGame(const std::string& args, std::string* output) {
  std::string cmd = std::string(FISHING_BINARY_DIR) + "/fishing " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) output->append(buf.data(), n);
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GlTest, GameWritesAHeadlessScreenshot) {
  auto dir = TempDir();
  std::string out;
  std::string png = (dir / "out.png").string();
  int rc = RunGame("--headless --frames 3 --seed 1 --data-dir " + (dir / "data").string() + " --screenshot " + png, &out);
  ASSERT_EQ(rc, 0) << out;
  Png img;
  ASSERT_TRUE(LoadPng(png, img)) << out;
  EXPECT_EQ(img.width, 1280);
  EXPECT_EQ(img.height, 720);

  out.clear();
  rc = RunGame("--headless --data-dir " + (dir / "data").string() + " --screenshot " + (dir / "no" / "x.png").string(), &out);
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("fishing: cannot write the screenshot"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
