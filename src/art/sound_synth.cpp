/*
 * Synthesizes the game's sound effects and ambient loops as sample buffers, without any recorded
 * audio. Make looks a name up and runs its generator, which takes a silent buffer from Blank and
 * fills it sample by sample with filtered noise, tones, pings or chirps under decaying envelopes.
 * Normalize then sets the peak. One-shots end with Edges, while loops are cut to whole periods or
 * cross-faded by MakeLoop. Filters carry state from sample to sample, so each generator makes its
 * own and runs them in time order.
 */
#include "art/sound_synth.h"

#include <cmath>
#include <functional>

#include "art/art_rng.h"
#include "platform/math.h"

namespace SoundSynth {
namespace {

constexpr float kTau = 6.28318530718f;

// Low moves y a fraction a of the way to the input, and High returns what Low leaves over. Both
// advance the same y, so one object serves as either a low-pass or a high-pass, called once per
// sample.
struct OnePole {
  float a, y = 0;
  OnePole(float cutoffHz) : a(1.0f - std::exp(-kTau * cutoffHz / kRate)) {}
  float Low(float x) { return y += a * (x - y); }
  float High(float x) { return x - Low(x); }
};

// Band-pass biquad (constant peak gain).
struct BandPass {
  float b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  BandPass(float hz, float q) { Set(hz, q); }
  // Replaces the coefficients but keeps the past samples, so the centre can be swept during a
  // sound without a jump from cleared history. q must not be zero. This filter's b1 is zero, which
  // is why Run has no x1 term.
  void Set(float hz, float q) {
    float w = kTau * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  float Run(float x) {
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

SynthSound Blank(const char* name, float seconds, bool loop = false) {
  SynthSound s;
  s.name = name;
  s.sampleRate = kRate;
  s.samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
  s.loop = loop;
  return s;
}

// Scales to a peak of `peak` so nothing clips.
void Normalize(SynthSound& s, float peak) {
  float m = 0;
  for (float v : s.samples) m = std::max(m, std::fabs(v));
  // A silent buffer stays as it is instead of being divided by almost zero. Quiet sounds are
  // raised as well: a peak of 0.2 with a target of 0.8 gives a factor of 4.
  if (m > 1e-9f)
    for (float& v : s.samples) v *= peak / m;
}

// Fades in and out over a few milliseconds so one-shots never start or end with a click.
void Edges(SynthSound& s, float fadeSeconds = 0.004f) {
  // At most half the samples, so the two fades never overlap. An empty buffer gives n = 0 and
  // skips the loop with its division.
  size_t n = std::min(s.samples.size() / 2, static_cast<size_t>(fadeSeconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    s.samples[i] *= g;
    s.samples[s.samples.size() - 1 - i] *= g;
  }
}

// Makes a loop seamless: the last `overlap` seconds are cross-faded into the start and cut off.
void MakeLoop(SynthSound& s, float overlap) {
  size_t n = static_cast<size_t>(overlap * kRate);
  // A sound too short for the overlap is left unchanged, and its loop flag is not set here.
  if (n * 2 >= s.samples.size()) return;
  size_t keep = s.samples.size() - n;
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    // At i = 0 the result is samples[keep], the natural successor of the last sample kept, so the
    // wrap has no jump. The weights add up to 1, so a peak set earlier cannot grow. With an
    // overlap of 0.5 s, 8.5 s become 8 s.
    s.samples[i] = s.samples[i] * g + s.samples[keep + i] * (1.0f - g);
  }
  s.samples.resize(keep);
  s.loop = true;
}

// Rises in a straight line to 1 over attack, then falls to about 37% for each further decay
// seconds. t must not be negative: callers with delayed hits test the start time first.
float Env(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// Mixes a ping into what out already holds and stops at the buffer's end. It lasts six decays, by
// which time the fundamental is down to about 0.25%. In Bite the second ping would run to 0.09 +
// 0.18 = 0.27 s and is cut at 0.25 s.
void AddPing(std::vector<float>& out, float start, float freq, float decay, float gain) {
  // Metallic: inharmonic partials.
  const float partials[] = {1.0f, 2.76f, 5.4f, 8.93f};
  const float weights[] = {1.0f, 0.5f, 0.25f, 0.12f};
  size_t s0 = static_cast<size_t>(start * kRate);
  size_t len = static_cast<size_t>(decay * 6 * kRate);
  for (size_t i = 0; i < len && s0 + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float v = 0;
    // Higher partials die sooner: the fourth has its decay divided by 3.1, so the ping starts
    // bright and ends nearly pure.
    for (int k = 0; k < 4; ++k) v += weights[k] * std::sin(kTau * freq * partials[k] * t) * std::exp(-t / (decay / (1 + k * 0.7f)));
    // The last factor is a 0.5 ms ramp that softens the attack.
    out[s0 + i] += v * gain * std::min(1.0f, t * 2000.0f);
  }
}

void AddChirp(std::vector<float>& out, float start, float f0, float f1, float len, float gain) {
  size_t s0 = static_cast<size_t>(start * kRate);
  size_t n = static_cast<size_t>(len * kRate);
  float phase = 0;
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    float u = static_cast<float>(i) / n;
    float f = f0 + (f1 - f0) * u + 180.0f * std::sin(u * kTau * 3);
    // The phase is summed step by step because the pitch changes all the time; computing it as f *
    // t would bend the pitch further. The squared sine envelope starts and ends at zero, so chirps
    // need no fade of their own.
    phase += kTau * f / kRate;
    float env = std::sin(u * Mathf::PI);
    out[s0 + i] += std::sin(phase) * env * env * gain;
  }
}

}  // namespace

SynthSound FloatSplash() {
  SynthSound s = Blank("splash_float", 0.45f);
  ArtRng rng(11);
  OnePole lp(2500), hp(300);
  float phase = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float noise = hp.High(lp.Low(rng.Signed())) * Env(t, 0.003f, 0.06f);
    // Starts at 1120 Hz and settles toward 220 Hz; after 0.05 s it is at about 667 Hz.
    float f = 900.0f * std::exp(-t * 14.0f) + 220.0f;  // the "plop" falls in pitch
    phase += kTau * f / kRate;
    float bloop = std::sin(phase) * Env(t, 0.005f, 0.05f) * 0.6f;
    s.samples[i] = noise + bloop;
  }
  Normalize(s, 0.8f);
  Edges(s);
  return s;
}

SynthSound FishSplash() {
  SynthSound s = Blank("splash_fish", 1.0f);
  ArtRng rng(12);
  OnePole lp(3200), hp(180);
  const float bursts[] = {0.0f, 0.12f, 0.3f, 0.45f};
  const float gains[] = {1.0f, 0.7f, 0.45f, 0.3f};
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = 0;
    for (int k = 0; k < 4; ++k)
      if (t >= bursts[k]) env += gains[k] * Env(t - bursts[k], 0.008f, 0.09f);
    // Drips grow rarer until the clip ends at 1 s. They are added after the filters and outside
    // the burst envelope, so they stay sharp and can be heard between bursts.
    float drip = rng.Value() < 0.002f * (1 - t) ? rng.Signed() * 3.0f : 0.0f;
    s.samples[i] = hp.High(lp.Low(rng.Signed())) * env + drip * 0.2f;
  }
  Normalize(s, 0.85f);
  Edges(s);
  return s;
}

namespace {
// Each period starts a short click that excites a band-pass, which rings at the ping frequency.
// noiseMix sets how much of the click is noise and how much a steady pulse. ReelClick's 25 Hz
// gives one click every 0.04 s. There is no Edges call, as a fade would be heard as a dip at each
// repeat.
SynthSound Ratchet(const char* name, float rateHz, float ping, float noiseMix, uint64_t seed) {
  SynthSound s = Blank(name, 0.6f);
  ArtRng rng(seed);
  BandPass bp(ping, 6.0f);
  float period = 1.0f / rateHz;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float local = std::fmod(t, period);
    float click = std::exp(-local / 0.0025f) * (local < 0.0004f ? 1.0f : 0.6f);
    float x = click * (rng.Signed() * noiseMix + (1 - noiseMix));
    s.samples[i] = bp.Run(x) * 4.0f + x * 0.15f;
  }
  // Whole clicks fit the length exactly, so the loop is seamless by construction.
  s.samples.resize(static_cast<size_t>(std::floor(0.6f / period) * period * kRate));
  Normalize(s, 0.7f);
  s.loop = true;
  return s;
}
}  // namespace

SynthSound ReelClick() { return Ratchet("reel_click", 25.0f, 3200.0f, 0.35f, 13); }
SynthSound ReelDrag() { return Ratchet("reel_drag", 70.0f, 2400.0f, 0.7f, 14); }

SynthSound Footsteps() {
  SynthSound s = Blank("footsteps", 1.1f);
  ArtRng rng(15);
  OnePole lp(1800), hp(150);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float local = std::fmod(t, 0.5f);
    // Heel then toe, crunchy grass and gravel.
    float env = Env(local, 0.006f, 0.035f) + 0.6f * (local > 0.07f ? Env(local - 0.07f, 0.006f, 0.05f) : 0.0f);
    float grit = rng.Value() < 0.08f ? rng.Signed() : 0.0f;
    s.samples[i] = (hp.High(lp.Low(rng.Signed())) + grit * 0.6f) * env;
  }
  // Steps come every 0.5 s, so cutting the 1.1 s buffer to 1 s keeps exactly two and ends on a
  // step boundary.
  s.samples.resize(static_cast<size_t>(1.0f * kRate));
  Normalize(s, 0.6f);
  s.loop = true;
  return s;
}

SynthSound RodSwish() {
  SynthSound s = Blank("rod_swish", 0.5f);
  ArtRng rng(16);
  BandPass bp(600, 2.5f);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float u = t / 0.5f;
    bp.Set(500.0f + 2600.0f * std::sin(u * Mathf::PI), 2.5f);
    // The cap at 1 brings the envelope down to zero at u = 0.87, about 0.43 s in. Loudness peaks
    // slightly before the pitch sweep reaches its top of 3100 Hz.
    float env = std::pow(std::sin(std::min(1.0f, u * 1.15f) * Mathf::PI), 2.0f);
    s.samples[i] = bp.Run(rng.Signed()) * env;
  }
  Normalize(s, 0.7f);
  Edges(s);
  return s;
}

SynthSound Bite() {
  SynthSound s = Blank("bite", 0.25f);
  AddPing(s.samples, 0.0f, 1400.0f, 0.03f, 1.0f);
  AddPing(s.samples, 0.09f, 1700.0f, 0.03f, 0.8f);
  Normalize(s, 0.6f);
  Edges(s);
  return s;
}

SynthSound AmbientWind() {
  SynthSound s = Blank("ambient_wind", 8.5f);
  ArtRng rng(17);
  OnePole lp(400), lp2(700);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float gust = 0.55f + 0.3f * std::sin(t * 0.7f) + 0.15f * std::sin(t * 1.9f + 1.0f);
    // Gusts also open the filter: gust stays between 0.1 and 1, so the cutoff moves between 285
    // and 600 Hz. Only the coefficient changes; the filter's state runs on. The 400 Hz given at
    // construction is replaced before the first sample.
    lp.a = 1.0f - std::exp(-kTau * (250.0f + 350.0f * gust) / kRate);
    s.samples[i] = lp2.Low(lp.Low(rng.Signed())) * gust;
  }
  Normalize(s, 0.6f);
  MakeLoop(s, 0.5f);
  return s;
}

SynthSound AmbientBirds() {
  // The wind arrives already looped, so its flag and its length of 8 s carry over.
  SynthSound s = AmbientWind();
  s.name = "ambient_birds";
  for (float& v : s.samples) v *= 0.35f;  // a calm breeze under the birds
  ArtRng rng(18);
  float t = 0.3f;
  // The 0.6 s margin keeps phrases off the loop's seam. With Value() below 1 there are at most 5
  // notes, the last ending 0.44 + 0.08 = 0.52 s after the phrase begins.
  while (t < s.seconds() - 0.6f) {
    float f = rng.Range(2600.0f, 4200.0f);
    int notes = 2 + static_cast<int>(rng.Value() * 4);
    for (int k = 0; k < notes; ++k) AddChirp(s.samples, t + k * 0.11f, f, f * rng.Range(0.8f, 1.3f), 0.08f, 0.25f);
    t += rng.Range(0.6f, 1.8f);
  }
  Normalize(s, 0.6f);
  return s;
}

SynthSound AmbientRain() {
  SynthSound s = Blank("ambient_rain", 8.5f);
  ArtRng rng(19);
  OnePole hp(900), lp(6000);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float hiss = lp.Low(hp.High(rng.Signed())) * (0.8f + 0.2f * std::sin(t * 0.9f));
    // Single loud samples, added past the filters, stand out from the hiss as separate drops.
    float drop = rng.Value() < 0.0015f ? rng.Signed() * 2.5f : 0.0f;
    s.samples[i] = hiss * 0.6f + drop;
  }
  Normalize(s, 0.6f);
  MakeLoop(s, 0.5f);
  return s;
}

SynthSound Thunder() {
  SynthSound s = Blank("thunder", 4.5f);
  ArtRng rng(20);
  OnePole lp(120), lp2(300), crackLp(5000);
  float brown = 0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // A running sum of noise gives the deep rumble; the factor 0.995 lets old values leak away so
    // that the sum cannot drift off.
    brown = brown * 0.995f + rng.Signed() * 0.1f;
    float rumbleEnv = Env(t, 0.15f, 1.2f) * (0.7f + 0.3f * std::sin(t * 9.0f + std::sin(t * 3.0f) * 2.0f));
    float rumble = lp2.Low(lp.Low(brown)) * rumbleEnv * 6.0f;
    float crack = crackLp.Low(rng.Signed()) * Env(t, 0.002f, 0.12f) * 0.6f;
    s.samples[i] = rumble + crack;
  }
  Normalize(s, 0.9f);
  Edges(s, 0.01f);
  return s;
}

SynthSound CoinsAdd() {
  SynthSound s = Blank("coins_add", 0.7f);
  // Rising pitches mark coins gained; CoinsTake uses falling ones.
  AddPing(s.samples, 0.0f, 2100.0f, 0.08f, 1.0f);
  AddPing(s.samples, 0.08f, 2650.0f, 0.08f, 0.9f);
  AddPing(s.samples, 0.17f, 3150.0f, 0.1f, 0.8f);
  Normalize(s, 0.7f);
  Edges(s);
  return s;
}

SynthSound CoinsTake() {
  SynthSound s = Blank("coins_take", 0.6f);
  AddPing(s.samples, 0.0f, 2600.0f, 0.06f, 1.0f);
  AddPing(s.samples, 0.1f, 1900.0f, 0.07f, 0.8f);
  Normalize(s, 0.65f);
  Edges(s);
  return s;
}

SynthSound BoatBump() {
  SynthSound s = Blank("boat_bump", 0.5f);
  ArtRng rng(21);
  OnePole lp(300);
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The pitch heard is the rate of change of the whole phase, 90 - 80 t, so it drops from 90 Hz
    // to 50 Hz at 0.5 s, twice as fast as the formula suggests.
    s.samples[i] = (std::sin(kTau * (90.0f - 40.0f * t) * t) * 0.8f + lp.Low(rng.Signed()) * 0.8f) * Env(t, 0.004f, 0.09f);
  }
  Normalize(s, 0.8f);
  Edges(s);
  return s;
}

SynthSound Motor() {
  SynthSound s = Blank("motor", 1.0f);
  ArtRng rng(22);
  OnePole lp(900);
  const float f = 48.0f;  // whole cycles in the clip keep the loop seamless
  for (size_t i = 0; i < s.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // fmod gives a ramp from 0 to 1, stretched here to -1..1. The low-pass dulls its sharp edge,
    // and the slow sine below makes the engine throb four times a second.
    float saw = std::fmod(t * f, 1.0f) * 2.0f - 1.0f;
    s.samples[i] = lp.Low(saw * 0.8f + rng.Signed() * 0.2f) * (0.8f + 0.2f * std::sin(kTau * 4.0f * t));
  }
  Normalize(s, 0.6f);
  MakeLoop(s, 0.1f);
  return s;
}

// This list and the table in Make must hold the same names; a new sound needs an entry in both.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {
      "splash_float", "splash_fish",  "reel_click", "reel_drag", "footsteps",  "rod_swish", "bite", "ambient_birds",
      "ambient_wind", "ambient_rain", "thunder",    "coins_add", "coins_take", "boat_bump", "motor"};
  return names;
}

// Synthesizes afresh on each call, so callers that play a sound often should keep the result. An
// unknown name gives a sound with only its name set.
SynthSound Make(const std::string& name) {
  static const std::vector<std::pair<std::string, std::function<SynthSound()>>> makers = {
      {"splash_float", FloatSplash}, {"splash_fish", FishSplash},   {"reel_click", ReelClick},
      {"reel_drag", ReelDrag},       {"footsteps", Footsteps},      {"rod_swish", RodSwish},
      {"bite", Bite},                {"ambient_birds", AmbientBirds}, {"ambient_wind", AmbientWind},
      {"ambient_rain", AmbientRain}, {"thunder", Thunder},          {"coins_add", CoinsAdd},
      {"coins_take", CoinsTake},     {"boat_bump", BoatBump},       {"motor", Motor}};
  for (const auto& [n, fn] : makers)
    if (n == name) return fn();
  SynthSound none;
  none.name = name;
  return none;
}

std::string AmbientFor(int weatherType) {
  // Fair weather has birds, overcast a wind, rain and storm the rain.
  if (weatherType <= 1) return "ambient_birds";
  // Values below 0 have already counted as fair weather, and those above 2 fall through to rain.
  // The strings must be names that Make knows.
  if (weatherType == 2) return "ambient_wind";
  return "ambient_rain";
}

}  // namespace SoundSynth
