// The one place the renderer includes OpenGL ES 3.0 (also what WebGL2 offers).
#pragma once

#include <GLES3/gl3.h>

#include <string>

// Text of pending GL errors ("" when none), for error messages and tests.
std::string GlErrorText();
