// Pictures of the on-screen controls, painted as RGBA textures from distance functions so
// every edge is smooth: rounded panels, rings, knobs, the reel handle, the tension gauge and a
// few icons. Pictures are painted at twice the size they are shown at on the reference canvas,
// so they stay sharp on dense phone screens.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/render.h"

namespace ControlArt {

// Sprite names the fishing controls use; RegisterControlSprites makes them all.
inline constexpr const char* kJoystickBase = "ui_joystick_base";
inline constexpr const char* kJoystickKnob = "ui_joystick_knob";
inline constexpr const char* kReelWheel = "ui_reel_wheel";
inline constexpr const char* kReelCrank = "ui_reel_crank";
inline constexpr const char* kSliderTrack = "ui_slider_track";
inline constexpr const char* kSliderFill = "ui_slider_fill";
inline constexpr const char* kSliderHandle = "ui_slider_handle";
inline constexpr const char* kCastButton = "ui_button_cast";
inline constexpr const char* kCutButton = "ui_button_cut";
inline constexpr const char* kInfoPanel = "ui_panel_dark";
inline constexpr const char* kPill = "ui_pill_dark";
inline constexpr const char* kInsetFrame = "inset_frame";
inline constexpr const char* kIconCut = "ui_icon_cut";
inline constexpr const char* kIconCast = "ui_icon_cast";
// Round tackle and keepnet buttons: a glass disc with a dim track where the stock gauge runs,
// and the gauge's ring itself (tinted, drawn as a filled arc over the track).
inline constexpr const char* kTackleButton = "ui_button_tackle";
inline constexpr const char* kGaugeRing = "ui_gauge_ring";
inline constexpr const char* kPauseButton = "ui_button_pause";
inline constexpr const char* kIconPause = "ui_icon_pause";
// The fish info panel over the fish in hand, and the pop-up bubble of a notice.
inline constexpr const char* kFishInfoPanel = "ui_panel_fish_info";
inline constexpr const char* kNoticeBubble = "ui_notice_bubble";
// The tension gauge: "tension_1" ... "tension_10", one lit segment more in each.
std::string TensionFrameName(int level);

// A rounded rectangle with a top-to-bottom gradient and a border (borderWidth 0: none).
TexturePtr RoundedPanel(int width, int height, float radius, Color top, Color bottom, Color border, float borderWidth);
// A disc of radius size/2 with an optional ring of thickness at its edge.
TexturePtr Disc(int size, Color inner, Color outer, Color ring, float ringWidth);
// A clear square with a rounded outline (tinted by the image colour).
TexturePtr Frame(int size, float radius, float width);
// The joystick's base: a dark glass disc with a bright rim and four direction marks.
TexturePtr JoystickBase(int size);
// A domed knob lit from above.
TexturePtr Knob(int size, Color color);
// The reel's round handle: a metal rim, spokes and a hub.
TexturePtr ReelWheel(int size);
// The tension gauge with level (0..10) of ten segments lit, green through yellow to red.
TexturePtr TensionGauge(int width, int height, int level);
// Icons drawn in colour on a clear square.
TexturePtr ScissorsIcon(int size, Color color);
TexturePtr CastIcon(int size, Color color);
TexturePtr PauseIcon(int size, Color color);
// A glass disc with a faint ring track inside its rim, where a gauge ring lies.
TexturePtr TackleButton(int size);
// A ring on the same radius as the disc's track, for a radial gauge.
TexturePtr GaugeRing(int size, Color color);

// Registers every control sprite above once (later calls do nothing).
void RegisterControlSprites();

}  // namespace ControlArt
