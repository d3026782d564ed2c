/*
 * Builds a GL program from a vertex and a fragment source, turning a compile or link failure into
 * a RenderError that carries the driver's log. CompileProgram compiles both stages through
 * CompileShader, links them and hands the program to the caller, who owns it. Each failure path
 * deletes the GL objects made so far before it throws.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/RenderError.h"

#include <string>

namespace scurry::gl {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Keeps at least one character, so the buffer is valid even when the driver reports no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log;
}

GLuint CompileShader(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is copied before the shader is deleted.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw RenderError(std::string("cannot compile the ") + name +
                          (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader: " + log);
    }
    return shader;
}

}  // namespace

GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = CompileShader(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = CompileShader(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is already compiled at this point and would leak if the fragment stage
        // threw past it.
        glDeleteShader(vertex);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; the driver keeps it until the program goes, so
    // this holds for a good and a failed link alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(program);
        glDeleteProgram(program);
        throw RenderError(std::string("cannot link the ") + name + " program: " + log);
    }
    return program;
}

}  // namespace scurry::gl
