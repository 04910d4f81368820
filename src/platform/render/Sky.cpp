#include "platform/render/Sky.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"

namespace sb {
namespace {

// One triangle over the whole screen; each pixel finds the world direction it looks along.
const char* kVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
out vec4 fragColor;

float hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

void main() {
  vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = max(dir.y, 0.0);
  vec3 sky = mix(uHorizon, uZenith, pow(up, 0.55));

  // Dark skies are night skies: the light is the moon and the stars are out. A sky of one colour
  // is a studio's backdrop, with neither.
  float open = smoothstep(0.0, 0.06, distance(uZenith, uHorizon));
  float night = 1.0 - smoothstep(0.06, 0.22, dot(uZenith, vec3(0.3, 0.5, 0.2)));
  float toLight = dot(dir, uToLight);
  vec3 tint = uLightColor / max(max(uLightColor.r, max(uLightColor.g, uLightColor.b)), 0.001);
  float disc = open * smoothstep(mix(0.9994, 0.99965, night), mix(0.9997, 0.9999, night), toLight);
  vec3 body = mix(tint * 1.6, vec3(0.92, 0.95, 1.0), night);
  float halo = pow(max(toLight, 0.0), mix(12.0, 200.0, night)) * mix(0.35, 0.25, night);
  sky += open * tint * halo * step(0.0, dir.y + 0.05);
  sky = mix(sky, body, disc);

  // Stars: one cell in a few hundred holds one, a point that twinkles in size by its cell.
  vec3 p = dir * 140.0;
  vec3 cell = floor(p);
  float h = hash(cell);
  vec3 centre = cell + 0.5 + (vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3)) - 0.5) * 0.6;
  float star = step(0.992, h) * smoothstep(0.35, 0.0, length(p - centre)) * (0.5 + 0.5 * fract(h * 97.0));
  sky += vec3(star) * open * night * smoothstep(0.02, 0.2, dir.y) * (1.0 - disc);

  fragColor = vec4(dir.y < 0.0 ? uHorizon : sky, 1.0);
}
)";

}  // namespace

Sky::Sky() {
  program_ = linkProgram(kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
}

Sky::~Sky() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void Sky::draw(const Mat4& inverseViewProjection, const Look& look) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(program_);
  glUniformMatrix4fv(uniformOf(program_, "uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(inverseViewProjection));
  glUniform3fv(uniformOf(program_, "uZenith"), 1, glm::value_ptr(look.zenith));
  glUniform3fv(uniformOf(program_, "uHorizon"), 1, glm::value_ptr(look.horizon));
  const Vec3 toLight = -look.lightDirection;
  glUniform3fv(uniformOf(program_, "uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(uniformOf(program_, "uLightColor"), 1, glm::value_ptr(look.lightColor));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace sb
