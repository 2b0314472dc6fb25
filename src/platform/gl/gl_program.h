// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/gl/gl_api.h"
#include "platform/math.h"

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles "#version 300 es", the defines and the sources; false with the compiler's log.
  bool Build(const std::string& name, const std::string& defines, const char* vertexSource,
             const char* fragmentSource, std::string* error);
  GLuint id() const { return program_; }
  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program does not use (the GL calls below then do nothing).
  // Names are string literals: the cache is keyed by their address.
  GLint Location(const char* uniform);

  void Set(const char* u, float v) { glUniform1f(Location(u), v); }
  void Set(const char* u, int v) { glUniform1i(Location(u), v); }
  void Set(const char* u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
  void Set(const char* u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
  void Set(const char* u, const Color& c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
  void SetRgb(const char* u, const Color& c) { glUniform3f(Location(u), c.r, c.g, c.b); }
  void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m); }
  void SetMat3(const char* u, const float* m9) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, m9); }

  // Which camera's values the program holds, so per-camera uniforms are set once.
  uint64_t cameraStamp = 0;

 private:
  GLuint program_ = 0;
  std::unordered_map<const char*, GLint> locations_;
};
