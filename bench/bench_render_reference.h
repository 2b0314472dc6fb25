// The yardstick the location frames are measured against: a bare GLES3 program drawing a
// perspective height-field grid of 83,028 triangles in 222 draws (one row of 187 quads each)
// into a 1280x720 offscreen buffer, lit per pixel (Lambert) with per-pixel exponential fog.
// Nothing else: no sorting, culling, state changes or materials beyond one uniform per draw.
#pragma once

#include <GLES3/gl3.h>

#include <cmath>
#include <string>
#include <vector>

namespace RenderReference {

// Create builds the offscreen buffers, the program and one static vertex and index buffer; Draw
// sets camera and light and issues one call per grid row; Read copies the pixels back. Create must
// return true before Draw or Read is used, and a GLES3 context must be current for all three and
// for the destructor. The row and column counts shape both the index buffer and the draw offsets,
// so those two must change together.
constexpr int kRows = 222;     // draws
constexpr int kColumns = 187;  // quads per row
constexpr int kTriangles = kRows * kColumns * 2;

// GLSL ES wants #version on the very first line, so the raw string opens directly on it.
const char* const kVertex = R"GLSL(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform float uRowTint;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
  vWorld = aPosition;
  vNormal = aNormal;
  vColor = aColor * uRowTint;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)GLSL";

// fog is the share of surface colour kept: at 300 m exp(-1.8) is about 0.17, so distant ground is
// mostly uFogColor. uSun must arrive with unit length.
const char* const kFragment = R"GLSL(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 col = vColor * (vec3(0.45, 0.48, 0.55) + vec3(1.0, 0.95, 0.85) * max(dot(n, uSun), 0.0));
  float fog = exp(-0.006 * length(uEye - vWorld));
  oColor = vec4(mix(uFogColor, col, fog), 1.0);
}
)GLSL";

inline float Height(float x, float z) {
  return std::sin(x * 0.07f) * std::cos(z * 0.05f) * 6.0f + std::sin(x * 0.31f + z * 0.17f) * 0.8f + z * 0.08f;
}

// Column-major 4x4 helpers, just enough for a look-at perspective camera.
struct M4 {
  float m[16];
};
// Returns a times b, so b acts on a vector first.
inline M4 Mul(const M4& a, const M4& b) {
  M4 r{};
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + rr] * b.m[c * 4 + k];
      r.m[c * 4 + rr] = s;
    }
  return r;
}

class Scene {
 public:
  bool Create(int width, int height, std::string* error) {
    width_ = width, height_ = height;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(2, rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
    // The members already hold the names made so far, so the destructor still deletes those after
    // an early return.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return Fail(error, "framebuffer incomplete");
    program_ = glCreateProgram();
    for (auto [kind, text] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, kVertex}, {GL_FRAGMENT_SHADER, kFragment}}) {
      GLuint s = glCreateShader(kind);
      glShaderSource(s, 1, &text, nullptr);
      glCompileShader(s);
      GLint ok = 0;
      glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
      if (!ok) return Fail(error, "reference shader does not compile");
      glAttachShader(program_, s);
      glDeleteShader(s);
    }
    glLinkProgram(program_);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) return Fail(error, "reference program does not link");

    // A 240 m x 300 m field in front of the camera, rising away from it.
    const int vx = kColumns + 1, vz = kRows + 1;
    // Steps of about 1.28 m by 1.35 m; x runs from -120 to 120 and z from 0 to 300.
    const float sx = 240.0f / kColumns, sz = 300.0f / kRows;
    std::vector<float> v;
    for (int j = 0; j < vz; ++j)
      for (int i = 0; i < vx; ++i) {
        float x = (i - kColumns * 0.5f) * sx, z = j * sz;
        float h = Height(x, z);
        // Differences across two steps give the slope. 2 * sqrt(sx * sz), about 2.63, serves as y
        // for both directions because the steps are nearly equal; its square is the middle term of
        // len, so the normal has unit length.
        float nx = Height(x - sx, z) - Height(x + sx, z), nz = Height(x, z - sz) - Height(x, z + sz);
        float len = std::sqrt(nx * nx + 4 * sx * sz + nz * nz);
        float g = 0.5f + 0.5f * std::sin(x * 0.13f + z * 0.11f);
        v.insert(v.end(), {x, h, z, nx / len, 2 * std::sqrt(sx * sz) / len, nz / len, 0.3f + 0.1f * g, 0.5f, 0.22f + 0.05f * g});
      }
    std::vector<uint32_t> idx;
    for (int j = 0; j < kRows; ++j)
      for (int i = 0; i < kColumns; ++i) {
        // a and b lie on row j, c and d one row further along +z. The order a, c, d is
        // counter-clockwise seen from above, which the culling in Draw relies on. The first quad
        // gives 0, 188, 189, 0, 189, 1.
        uint32_t a = j * vx + i, b = a + 1, c = a + vx, d = c + 1;
        idx.insert(idx.end(), {a, c, d, a, d, b});
      }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(2, buf_);
    glBindBuffer(GL_ARRAY_BUFFER, buf_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * 4), v.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the bound vertex array, so Draw needs to bind only
    // vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buf_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    // Each vertex is nine floats, 36 bytes: position at 0, normal at 12, colour at 24, matching
    // shader locations 0 to 2.
    for (GLuint a = 0; a < 3; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<const void*>(static_cast<uintptr_t>(a * 12)));
    }
    glBindVertexArray(0);
    // GL keeps an error until it is read, so one left from before Create also gives false here.
    return glGetError() == GL_NO_ERROR || Fail(error, "GL error while setting up the reference");
  }

  ~Scene() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (rb_[0]) glDeleteRenderbuffers(2, rb_);
    if (buf_[0]) glDeleteBuffers(2, buf_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
  }

  void Draw() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
    // Same colour as uFogColor, so far ground fades into the background.
    glClearColor(0.72f, 0.8f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // World +x lands on the left of the screen, yet the view is a rotation, so upward faces stay
    // counter-clockwise and are kept.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);  // the view mirrors x
    glUseProgram(program_);
    const float eye[3] = {0, Height(0, -4) + 9.0f, -4};
    const M4 vp = ViewProj(eye);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, vp.m);
    glUniform3f(glGetUniformLocation(program_, "uSun"), 0.3f, 0.8f, -0.52f);
    glUniform3fv(glGetUniformLocation(program_, "uEye"), 1, eye);
    glUniform3f(glGetUniformLocation(program_, "uFogColor"), 0.72f, 0.8f, 0.9f);
    const GLint tint = glGetUniformLocation(program_, "uRowTint");
    glBindVertexArray(vao_);
    for (int r = 0; r < kRows; ++r) {
      // Cycles through 0.9, 1.0 and 1.1, so the uniform changes between successive draws.
      glUniform1f(tint, 0.9f + 0.1f * static_cast<float>(r % 3));
      // The last argument is a byte offset into the index buffer: a row takes 187 * 6 * 4 = 4,488
      // bytes, so row 2 starts at 8,976.
      glDrawElements(GL_TRIANGLES, kColumns * 6, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<uintptr_t>(r) * kColumns * 6 * 4));
    }
    glBindVertexArray(0);
  }

  // RGBA, top row first.
  std::vector<uint8_t> Read() {
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4), out(px.size());
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL returns the bottom row first; with a height of 720, output row 0 comes from row 719.
    for (int y = 0; y < height_; ++y) std::copy_n(&px[(height_ - 1 - y) * row], row, &out[y * row]);
    return out;
  }

 private:
  static bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
  }
  M4 ViewProj(const float eye[3]) const {
    // Looking down the field (+z) and slightly down, 60 degrees vertical field of view.
    const float fov = 60.0f * 3.14159265f / 180.0f, aspect = static_cast<float>(width_) / height_;
    const float n = 0.3f, f = 600.0f, t = 1.0f / std::tan(fov / 2);
    M4 proj{};
    // Maps view z -0.3 to depth -1 and -600 to 1; m[11] = -1 puts the distance ahead into w for
    // the perspective divide.
    proj.m[0] = t / aspect, proj.m[5] = t, proj.m[10] = (f + n) / (n - f), proj.m[11] = -1, proj.m[14] = 2 * f * n / (n - f);
    const float pitch = 0.2f, c = std::cos(pitch), s = std::sin(pitch);
    // Camera basis: right = -x (looking +z in a right-handed view), up and forward tilted by pitch.
    const float fwd[3] = {0, -s, c}, up[3] = {0, c, s}, right[3] = {-1, 0, 0};
    M4 view{};
    for (int i = 0; i < 3; ++i) {
      view.m[i * 4 + 0] = right[i];
      view.m[i * 4 + 1] = up[i];
      view.m[i * 4 + 2] = -fwd[i];
    }
    view.m[12] = -(right[0] * eye[0] + right[1] * eye[1] + right[2] * eye[2]);
    view.m[13] = -(up[0] * eye[0] + up[1] * eye[1] + up[2] * eye[2]);
    // The third view row is -fwd, so the two minus signs cancel here.
    view.m[14] = fwd[0] * eye[0] + fwd[1] * eye[1] + fwd[2] * eye[2];
    view.m[15] = 1;
    return Mul(proj, view);
  }

  int width_ = 0, height_ = 0;
  GLuint fbo_ = 0, rb_[2] = {0, 0}, buf_[2] = {0, 0}, vao_ = 0, program_ = 0;
};

}  // namespace RenderReference
