/*
 * Compiles and links shader pairs, collects the driver's messages on failure and caches uniform
 * locations. Build replaces the held program only after a successful link, so a failed rebuild
 * leaves the earlier one usable.
 */
#include "platform/gl/gl_program.h"

#include <cstdio>
#include <vector>

std::string GlErrorText() {
  std::string out;
  // Takes at most eight errors, so a context that reports errors without end cannot trap the loop.
  for (int i = 0; i < 8; ++i) {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s0x%04x", out.empty() ? "" : " ", e);
    out += buf;
  }
  return out;
}

namespace {
using GetIv = void (*)(GLuint, GLenum, GLint*);
using GetLog = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);
std::string InfoLog(GLuint id, GetIv getIv, GetLog getLog) {
  GLint len = 0;
  getIv(id, GL_INFO_LOG_LENGTH, &len);
  // The reported length includes the terminator. At least one zeroed byte is kept, so an empty log
  // still reads as an empty string.
  std::vector<char> buf(static_cast<size_t>(len > 1 ? len : 1));
  getLog(id, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
  return buf.data();
}

GLuint Compile(GLenum type, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (log) *log = InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const std::string& defines, const char* vertexSource,
                      const char* fragmentSource, std::string* error) {
  // GLSL wants the version directive before everything else. Defines that are not empty must end
  // in a newline, or the source's first line would join the last define.
  const std::string head = "#version 300 es\n" + defines;
  std::string log;
  GLuint vs = Compile(GL_VERTEX_SHADER, head + vertexSource, &log);
  if (!vs) {
    if (error) *error = name + " vertex shader: " + log;
    return false;
  }
  GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentSource, &log);
  if (!fs) {
    glDeleteShader(vs);
    if (error) *error = name + " fragment shader: " + log;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; they go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = name + " link: " + InfoLog(p, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(p);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = p;
  // Locations belong to one linked program and may differ in the next.
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(program_, uniform);
  // A result of -1 is cached too, so an unused uniform is looked up only once.
  locations_.emplace(uniform, loc);
  return loc;
}
