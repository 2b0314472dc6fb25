// The browser build's pure parts, checked on the desktop: how stored values are written as
// text, how browser touches become pointer ids, and how the drawing resolution follows the frame rate.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/web/web_pref_codec.h"
#include "platform/web/web_render_ratio.h"
#include "platform/web/web_touch_map.h"

TEST(WebPrefCodecTest, EveryValueReadsBackExactly) {
  using V = WebPrefCodec::Value;
  const V values[] = {
      V(int32_t{0}),       V(int32_t{INT32_MIN}), V(int32_t{INT32_MAX}), V(0.1f),
      V(12.345678f),       V(FLT_MIN),            V(-FLT_MAX),           V(1e-30f),
      V(std::string("")),  V(std::string("Zażółć gęślą jaźń")),        V(std::string("100% 50%25")),
      V(std::string("a\nb\rc\td")), V(std::string("\xff\xfe not utf-8")), V(std::string("i:5")),
      V(std::string("nul\0inside", 10)),
  };
  for (const V& v : values) {
    std::string text = WebPrefCodec::Encode(v);
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    V back;
    ASSERT_TRUE(WebPrefCodec::Decode(text, back)) << text;
    EXPECT_EQ(back.index(), v.index()) << text;
    EXPECT_TRUE(back == v) << text;
  }
  EXPECT_EQ(WebPrefCodec::Encode(V(int32_t{-42})), "i:-42");
  EXPECT_EQ(WebPrefCodec::Encode(V(std::string("a%b"))), "s:a%25b");
}

TEST(WebPrefCodecTest, TextItDidNotWriteIsRefused) {
  const char* bad[] = {"", "i", "x:1", "i:", "i:12a", "i:99999999999", "i:2147483648", "f:", "f:1.5x",
                       "s:%", "s:%4", "s:%G0", "plain text"};
  for (const char* b : bad) {
    WebPrefCodec::Value v = int32_t{7};
    EXPECT_FALSE(WebPrefCodec::Decode(b, v)) << b;
    EXPECT_EQ(std::get<int32_t>(v), 7) << "untouched after " << b;
  }
  WebPrefCodec::Value v;
  ASSERT_TRUE(WebPrefCodec::Decode("f:nan", v));
  EXPECT_TRUE(std::isnan(std::get<float>(v)));
}

TEST(WebTouchMapTest, FingersTakeTheSmallestFreeIds) {
  WebTouchMap m;
  // Browsers number touches as they like: large, and reused after release.
  EXPECT_EQ(m.Press(1007), 0);  // the first finger acts like the mouse
  EXPECT_EQ(m.Press(53), 1);    // a second finger held beside it
  EXPECT_EQ(m.Press(53), 1);    // a repeated start keeps its id
  EXPECT_EQ(m.Find(1007), 0);
  EXPECT_EQ(m.Release(1007), 0);
  EXPECT_EQ(m.Find(1007), -1);
  EXPECT_EQ(m.Find(53), 1) << "the other finger keeps its pointer";
  EXPECT_EQ(m.Press(1007), 0) << "a new finger takes the freed id";
  EXPECT_EQ(m.Press(9), 2);
  EXPECT_EQ(m.heldCount(), 3);
  EXPECT_EQ(m.Release(4242), -1);
  EXPECT_EQ(m.Release(53), 1);
  EXPECT_EQ(m.Press(77), 1);
}

// The world's drawing resolution follows the frame rate: down in steps while frames are slow,
// never below one pixel per CSS pixel, and back up to the device's ratio once they are fast.
TEST(WebRenderRatioTest, FollowsTheFrameRateBetweenOneAndTheDeviceRatio) {
  auto run = [](WebRenderRatio& r, double seconds, int windows) {
    for (int i = 0; i < windows * WebRenderRatio::kWindowFrames; ++i) r.Frame(seconds);
  };
  WebRenderRatio r(3.0);
  EXPECT_DOUBLE_EQ(r.ratio(), 3.0);
  EXPECT_DOUBLE_EQ(r.sceneScale(), 1.0);
  run(r, 0.05, 1);  // 20 frames a second
  EXPECT_DOUBLE_EQ(r.ratio(), 3.0 - WebRenderRatio::kStep);
  run(r, 0.05, 40);
  EXPECT_DOUBLE_EQ(r.ratio(), 1.0) << "never below one pixel per CSS pixel";
  EXPECT_NEAR(r.sceneScale(), 1.0 / 3.0, 1e-9);
  // Fast again: it waits a few windows, then climbs back, but not past the device's ratio.
  run(r, 1.0 / 60, WebRenderRatio::kFastWindowsToRise - 1);
  EXPECT_DOUBLE_EQ(r.ratio(), 1.0);
  run(r, 1.0 / 60, 200);
  EXPECT_DOUBLE_EQ(r.ratio(), 3.0);
  // Frames on target change nothing; long pauses (a hidden tab) are not counted at all.
  run(r, 1.0 / 30, 10);
  run(r, 2.0, 10);  // a hidden tab's pauses
  EXPECT_DOUBLE_EQ(r.ratio(), 3.0);
}

TEST(WebRenderRatioTest, ADeviceOfRatioOneStaysThereAndOneSlowFrameIsNoReason) {
  WebRenderRatio one(1.0);
  for (int i = 0; i < 300; ++i) one.Frame(0.1);
  EXPECT_DOUBLE_EQ(one.ratio(), 1.0);
  WebRenderRatio r(2.0);
  for (int i = 0; i < 3; ++i) r.Frame(0.6);  // a scene load
  for (int i = 3; i < WebRenderRatio::kWindowFrames; ++i) r.Frame(1.0 / 30);
  EXPECT_DOUBLE_EQ(r.ratio(), 2.0);
  // A phone drawing 3 frames a second is slow, not paused.
  for (int i = 0; i < WebRenderRatio::kWindowFrames; ++i) r.Frame(0.33);
  EXPECT_DOUBLE_EQ(r.ratio(), 2.0 - WebRenderRatio::kStep);
  WebRenderRatio odd(0.5);  // a browser zoomed out reports less than one
  EXPECT_DOUBLE_EQ(odd.ratio(), 1.0);
}
