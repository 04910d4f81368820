#pragma once

namespace sb {

// Compiles and links a GLSL ES 3.00 program; throws std::runtime_error with the driver's log.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource);
int uniformOf(unsigned program, const char* name);

}  // namespace sb
