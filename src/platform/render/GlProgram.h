#pragma once

#include <string>

namespace sb {

// Compiles and links a GLSL ES 3.00 program; throws std::runtime_error with the driver's log.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource);
int uniformOf(unsigned program, const char* name);
// A shader body without its version line, as built with `define` set (or with nothing defined):
// one source serves a program that has a costly feature and one that leaves it out.
std::string shaderVariant(const char* body, const char* define = nullptr);

}  // namespace sb
