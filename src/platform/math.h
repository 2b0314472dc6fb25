// Small vector, quaternion and matrix types with the helpers game code uses.
// Angles are in degrees at the interface, radians inside.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Mathf {
constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between 1 and the next float. Approximately uses it as a
// floor near zero.
constexpr float Epsilon = 1.17549435e-38f;

// The lower bound is tested first, and a NaN fails both tests and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a is above b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. Equal ends give 0
// instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Moves current toward target by at most maxDelta and stops exactly on it.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// floor rounds down, so negative input wraps upward: Repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches rounding just outside the range. length must not be 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// The shortest signed turn, above -180 and up to 180. From 350 to 10, Repeat(-340) gives 20; from
// 10 to 350 it gives 340, which becomes -20.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  // Within reach the caller's own target is returned, not current + d, which could differ from it
  // by whole turns.
  if (-maxDelta < d && d < maxDelta) return target;
  // The result isn't wrapped: from 358 toward 10 by 5, d is 12 and the answer is 363.
  return MoveTowards(current, current + d, maxDelta);
}
// Goes the short way round and may leave 0..360: halfway from 350 to 10 is 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently. t = 0.25
  // becomes 0.1875 - 0.03125 = 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value: near 1000 it is about 0.001. The Epsilon floor is
  // needed because the test is strict, and two zeros would otherwise compare as different.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For
// all three conversions the value must fit in an int.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Classic gradient noise in [0, 1] over the plane (implemented in random.cpp).
float PerlinNoise(float x, float y);
}  // namespace Mathf

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Equal means closer than 0.00001, so equality isn't transitive: a can match b and b match c
  // while a and c differ.
  bool operator==(Vec2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(Vec2 o) const { return !(*this == o); }
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors no longer than 0.00001 give zero rather than a direction made of rounding noise, so
  // callers must allow for a result that isn't unit length.
  Vec2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
    Vec2 d = target - cur; float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
  }
  static Vec2 ClampMagnitude(Vec2 v, float maxLen) {
    float m = v.magnitude();
    // With maxLen of 0 or more, the division is reached only when m is positive, so a zero vector
    // is returned as it is.
    return m > maxLen ? v / m * maxLen : v;
  }
  static float Angle(Vec2 from, Vec2 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN; the clamp prevents
    // that. The result is unsigned, 0 to 180.
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands on the z = 0
  // plane.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Two points closer than 0.00001 count as equal.
  bool operator==(const Vec3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vec3& o) const { return !(*this == o); }
  // There is no range check: any index other than 0 or 1 reads z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vec3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }
  Vec2 xy() const { return {x, y}; }
  // The ground plane in this Y-up world: z ends up in the Vec2's y.
  Vec2 xz() const { return {x, z}; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }

  static float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // With these axes right x up = forward and up x forward = right. LookRotation and SignedAngle
  // depend on this order; swapping the arguments flips the sign.
  static Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }
  static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
    Vec3 d = target - cur; float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return cur + d / m * maxDelta;
  }
  static Vec3 ClampMagnitude(const Vec3& v, float maxLen) {
    float m = v.magnitude();
    return m > maxLen ? v / m * maxLen : v;
  }
  static Vec3 Project(const Vec3& v, const Vec3& n) {
    float d = Dot(n, n);
    // Dividing by n's squared length means n needn't be a unit vector: (3, 4, 0) on (2, 0, 0)
    // gives a factor of 6 / 4 = 1.5 and so (3, 0, 0). A near-zero n gives zero, which makes
    // ProjectOnPlane return v unchanged.
    return d < 1e-15f ? Vec3{} : n * (Dot(v, n) / d);
  }
  static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) { return v - Project(v, n); }
  static Vec3 Min(const Vec3& a, const Vec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vec3 Max(const Vec3& a, const Vec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  static float Angle(const Vec3& from, const Vec3& to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    // The axis only decides the sign: right to up about forward is +90, about back -90. Opposite
    // vectors have a zero cross product and give +180.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
  }
};
inline Vec3 operator*(float s, const Vec3& v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// Colour with float channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // Exact comparison, unlike the vectors' tolerance.
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled along with the colour, and nothing here is clamped, so results can leave [0,
  // 1]. WithAlpha puts a chosen alpha back.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Color Lerp(const Color& x, const Color& y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// A rotation stored as axis * sin(half angle) and cos(half angle). Rotating, inverting and
// comparing assume unit length.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat identity() { return {0, 0, 0, 1}; }

  // In a product the right-hand rotation acts first: (a * b) * v equals a * (b * v).
  Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x,
            w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(const Vec3& v) const {
    // v' = v + 2w(u x v) + 2u x (u x v)
    Vec3 u{x, y, z};
    // t already holds the factor 2, so both terms of the formula reuse it and one cross product is
    // saved.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // q and -q are the same rotation, hence the absolute value. The limit treats unit quaternions
  // less than about 0.16 degrees apart as equal.
  bool operator==(const Quat& q) const { return std::fabs(Dot(*this, q)) > 1.0f - 1e-6f; }
  bool operator!=(const Quat& q) const { return !(*this == q); }

  static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  Quat normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 1e-12f ? Quat{x / m, y / m, z / m, w / m} : identity();
  }
  // Only the conjugate, which is the inverse of a unit quaternion; normalize anything else first.
  Quat inverse() const { return {-x, -y, -z, w}; }

  static Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.normalized();
    // The product q * v * q^-1 turns by twice the stored angle, so half goes in: 90 degrees about
    // up gives (0, 0.707, 0, 0.707).
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation by z, then x, then y (degrees), the usual yaw-pitch-roll order for a Y-up world.
  static Quat Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vec3::up()) * AngleAxis(ex, Vec3::right()) * AngleAxis(ez, Vec3::forward());
  }
  static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
  Vec3 eulerAngles() const {
    // Inverse of Euler(): matrix elements of the rotation.
    float m00 = 1 - 2 * (y * y + z * z);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float m20 = 2 * (x * z - w * y), m22 = 1 - 2 * (x * x + y * y);
    float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x);
    // In the y * x * z order, element m12 is -sin(pitch). Rounding can carry it just past 1, which
    // asin would turn into NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Both atan2 calls rely on elements scaled by cos(pitch), which vanish near 90 degrees. From
    // about 89.7 degrees on, yaw and roll turn about the same axis and can't be told apart.
    if (std::fabs(sx) < 0.99999f) {
      ey = std::atan2(m02, m22);
      ez = std::atan2(m10, m11);
    } else {  // looking straight up or down: fold roll into yaw
      ey = std::atan2(-m20, m00);
      ez = 0;
    }
    // fmod keeps the sign, so negative angles get a full turn added: a pitch of -10 reads back as
    // 350. Compare such angles with DeltaAngle, not by subtraction.
    auto wrap = [](float deg) { deg = std::fmod(deg, 360.0f); return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
  }
  // Turns +Z onto forward, with +Y as near to upHint as that allows. A near-zero forward has no
  // direction and gives identity.
  static Quat LookRotation(const Vec3& forward, const Vec3& upHint = Vec3::up()) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vec3 r = Vec3::Cross(upHint, f);
    // An upHint parallel to f leaves no sideways axis. World up takes its place, or world forward
    // when f itself is nearly vertical.
    if (r.sqrMagnitude() < 1e-12f) r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::up() : Vec3::forward(), f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u needs no normalizing.
    Vec3 u = Vec3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // The trace is 4w^2 - 1, so here s is 4w. When w may be small, the branches below start from
    // the largest diagonal element instead, so s never gets close to 0. Looking back (0, 0, -1)
    // gives the diagonal -1, 1, -1 and trace -1; the m11 branch then has s = 4 and yields (0, 1,
    // 0, 0), a half turn about Y.
    if (tr > 0) {
      float s = std::sqrt(tr + 1.0f) * 2;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
  }
  static Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::Dot(a, b);
    // Opposite vectors have no cross product to turn about, and the general formula would
    // normalize almost nothing. Any perpendicular axis will do: right x a, or up x a when a lies
    // along X.
    if (d < -0.999999f) {
      Vec3 axis = Vec3::Cross(Vec3::right(), a);
      if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up(), a);
      return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Cross is sin(angle) along the axis and 1 + d is 1 + cos(angle); their ratio is tan(half
    // angle), so normalizing gives the half-angle quaternion without trigonometry. Right to up:
    // (0, 0, 1, 1) becomes (0, 0, 0.707, 0.707), 90 degrees about Z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
  }
  static Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quat b = bIn;
    float d = Dot(a, b);
    // Negating b keeps its rotation but puts it on a's side, so the blend takes the shorter way
    // round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Below about 3.6 degrees of rotation sin(th) is too small to divide by. A straight blend,
    // normalized, is practically the same there.
    if (d > 0.9995f) {
      return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }
  // The same as Slerp, so it costs the same and also clamps t.
  static Quat Lerp(const Quat& a, const Quat& b, float t) { return Slerp(a, b, t); }
  static float Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(Dot(a, b));
    // Angles too small for acos to resolve snap to exactly 0, at the same limit as operator==.
    // RotateTowards tests for that 0 before dividing. The result is 0 to 180, since the dot
    // product is half the angle's cosine.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
  }
  static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float a = Angle(from, to);
    if (a == 0.0f) return to;
    // The step becomes a share of the whole turn: 30 of 90 degrees is t = 1/3. The cap stops it
    // from overshooting, and Slerp's clamp makes a negative step stay at from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / a));
  }
};

// Column-major 4x4 matrix (m[col*4 + row]), as GL expects.
struct Mat4 {
  // Starts as identity; the translation sits in m[12] to m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  static Mat4 Identity() { return {}; }
  // As with quaternions, the right-hand matrix applies first.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  Vec3 MultiplyPoint(const Vec3& p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Affine matrices leave w at 1 and skip the divide. A w of 0 has no finite point, so the
    // undivided coordinates are returned.
    return w != 0.0f && w != 1.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
  }
  // Keeps w and doesn't divide, so callers can test clip space or divide themselves.
  Vec4 Multiply(const Vec4& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3) * p.w,
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3) * p.w,
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3) * p.w,
            at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3) * p.w};
  }
  // For directions: translation and the bottom row are ignored, while scale still applies, so a
  // unit vector may not stay unit length.
  Vec3 MultiplyVector(const Vec3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  // Scales first, then rotates, then translates: each rotation column is multiplied by its axis's
  // scale. q must be unit length, because the matrix terms assume it.
  static Mat4 TRS(const Vec3& t, const Quat& q, const Vec3& s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y;       r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 0) = 2 * (xy + wz) * s.x;       r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 0) = 2 * (xz - wy) * s.x;       r.at(2, 1) = 2 * (yz + wx) * s.y;       r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // Mat4 starts as identity, and the 1 left at (3, 3) would spoil w, which must be exactly -z
    // for the perspective divide.
    for (float& v : r.m) v = 0;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth maps to GL's -1..1: at z = -nearZ these two terms give -nearZ, and dividing by w =
    // nearZ gives -1; the far plane gives +1. nearZ must be positive and differ from farZ.
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    return r;
  }
  static Mat4 Ortho(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    // The remaining elements come from the identity start, including the 1 that keeps w at 1. With
    // l = 0 and r_ = 800, x = 400 gives 1 - 1 = 0, the centre. Opposite edges must differ.
    r.at(0, 0) = 2 / (r_ - l); r.at(1, 1) = 2 / (t - b); r.at(2, 2) = -2 / (f - n);
    r.at(0, 3) = -(r_ + l) / (r_ - l); r.at(1, 3) = -(t + b) / (t - b); r.at(2, 3) = -(f + n) / (f - n);
    return r;
  }
  // View matrix of a camera at eye with rotation q, looking down its +Z (forward).
  static Mat4 View(const Vec3& eye, const Quat& q) {
    // GL cameras look down -Z: flip Z so the camera's forward is +Z in world.
    Mat4 flip;
    flip.at(2, 2) = -1;
    // The inverse of the camera's placement: p becomes q^-1 * (p - eye), then Z is flipped. With
    // eye (0, 0, -10) and no rotation, the origin goes to z = 10 and then -10, in front of a GL
    // camera.
    return flip * TRS(q.inverse() * -eye, q.inverse(), Vec3::one());
  }
  Mat4 Inverse() const;
};
