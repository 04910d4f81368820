/*
 * Turns GLSL source text into a linked GL program and finds its uniforms, with a current GL
 * context needed throughout. linkProgram compiles both stages before attaching either, and a
 * failed compile or link throws, so a program name that is returned has linked.
 */
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace sb {
namespace {

GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return shader;
}

}  // namespace

std::string shaderVariant(const char* body, const char* define) {
  // GLSL ES wants the version directive before anything else, so the define goes second; with
  // "SPOT_LIGHTS" the body starts on line three.
  std::string source = "#version 300 es\n";
  if (define) source.append("#define ").append(define).append("\n");
  return source.append(body);
}

unsigned linkProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint program = glCreateProgram();
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader program does not link: ") + log);
  }
  return program;
}

// Gives -1 for a name that is not an active uniform, a location glUniform calls silently ignore.
int uniformOf(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace sb
