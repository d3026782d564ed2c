// Compiling and linking GLSL programs, with the driver's log in the error. Private to the
// render back end.
#pragma once

#include <epoxy/gl.h>

namespace scurry::gl {

/// Compiles and links a program; throws RenderError with the driver's log, naming `name`.
GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource);

}  // namespace scurry::gl
