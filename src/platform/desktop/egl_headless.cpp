/*
 * Brings up an EGL display without a window system and binds an OpenGL ES 3 context to the calling
 * thread with no surface. Create runs the steps in order and turns the first failure into null
 * with a reason. Once the display is initialised the result object holds it, so a later failure
 * cleans up through the destructor.
 */
#include "platform/desktop/egl_headless.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace {
// eglGetError also resets the stored error, so this must run right after the failing call, before
// another EGL call.
std::string EglError(const char* what) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s failed (EGL error 0x%04x)", what, eglGetError());
  return buf;
}

// Matches whole names in a space-separated list: "EGL_KHR_image" is not found inside
// "EGL_KHR_image_base", because '_' follows the match. A null list has no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}
}  // namespace

std::unique_ptr<EglHeadless> EglHeadless::Create(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  EGLDisplay display = EGL_NO_DISPLAY;
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay && HasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
    display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) return fail("no EGL display: the Mesa surfaceless platform is missing (install libegl-mesa0)");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return fail(EglError("eglInitialize"));

  auto result = std::unique_ptr<EglHeadless>(new EglHeadless());
  result->display_ = display;
  const char* ext = eglQueryString(display, EGL_EXTENSIONS);
  if (!HasExtension(ext, "EGL_KHR_surfaceless_context")) return fail("EGL cannot make a context current without a surface");
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglError("eglBindAPI"));

  const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                  EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
    // Finding no config is fatal only when the driver cannot create a context without one.
    if (!HasExtension(ext, "EGL_KHR_no_config_context")) return fail("EGL offers no OpenGL ES 3 configuration");
    config = nullptr;  // EGL_NO_CONFIG_KHR
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
  if (context == EGL_NO_CONTEXT) return fail(EglError("creating an OpenGL ES 3 context"));
  // Stored before it is made current, so a failure below still destroys it.
  result->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) return fail(EglError("eglMakeCurrent"));
  return result;
}

EglHeadless::~EglHeadless() {
  if (!display_) return;
  // Unbound first, because EGL puts off destroying a context that is still current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display is shared by every context of the process, so it is left initialised.
}

void EglHeadless::MakeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

std::string EglHeadless::rendererName() const {
  // Answers for whichever context is current on this thread; with none, GL returns null and the
  // name is empty.
  const GLubyte* r = glGetString(GL_RENDERER);
  return r ? reinterpret_cast<const char*>(r) : "";
}
