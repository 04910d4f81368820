#include "platform/render/Sky.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"

namespace sb {
namespace {

// One triangle over the whole screen, as far away as depth goes, so that it shows only where no
// mesh was drawn. Each corner finds the world direction it looks along; for a perspective lens
// that direction is linear across the screen, so the pixels get it exactly from the corners.
const char* kVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// What depends only on the look (how open and how dark the sky is, the light's tint, the disc's
// and halo's shape) comes in worked out, so a pixel pays only for what varies across the screen.
// The stars are built in only where they can show: a sky with none leaves out their hashing.
const char* kFragment = R"(
precision highp float;
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToLight;
uniform vec3 uHaloColor;  // the light's tint times the halo's strength; black in a studio
uniform vec4 uBody;       // the sun's or moon's disc, and how much of it shows
uniform vec4 uShape;      // the disc's inner and outer edge as cosines, the halo's power, stars
out vec4 fragColor;

float hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}

void main() {
  vec3 dir = normalize(vDirection);
  if (dir.y < 0.0) {
    fragColor = vec4(uHorizon, 1.0);
    return;
  }
  vec3 sky = mix(uHorizon, uZenith, pow(dir.y, 0.55));
  float toLight = dot(dir, uToLight);
  float disc = uBody.a * smoothstep(uShape.x, uShape.y, toLight);
  sky += uHaloColor * pow(max(toLight, 0.0), uShape.z);
  sky = mix(sky, uBody.rgb, disc);

#ifdef STARS
  // Stars: one cell in a few hundred holds one, a point that twinkles in size by its cell.
  vec3 p = dir * 140.0;
  vec3 cell = floor(p);
  float h = hash(cell);
  vec3 centre = cell + 0.5 + (vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3)) - 0.5) * 0.6;
  float star = step(0.992, h) * smoothstep(0.35, 0.0, length(p - centre)) * (0.5 + 0.5 * fract(h * 97.0));
  sky += vec3(star * uShape.w * smoothstep(0.02, 0.2, dir.y) * (1.0 - disc));
#endif

  fragColor = vec4(sky, 1.0);
}
)";

}  // namespace

Sky::Sky() {
  program_ = linkProgram(kVertex, shaderVariant(kFragment).c_str());
  starryProgram_ = linkProgram(kVertex, shaderVariant(kFragment, "STARS").c_str());
  glGenVertexArrays(1, &vao_);
}

Sky::~Sky() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
  glDeleteProgram(starryProgram_);
}

void Sky::draw(const Mat4& inverseViewProjection, const Look& look) {
  // Dark skies are night skies: the light is the moon and the stars are out. A sky of one colour
  // is a studio's backdrop, with neither.
  const float open = glm::smoothstep(0.0f, 0.06f, glm::distance(look.zenith, look.horizon));
  const float night =
      1.0f - glm::smoothstep(0.06f, 0.22f, glm::dot(look.zenith, Vec3(0.3f, 0.5f, 0.2f)));
  const Vec3 c = look.lightColor;
  const Vec3 tint = c / std::max(std::max(c.r, std::max(c.g, c.b)), 0.001f);
  const Vec3 toLight = -look.lightDirection;
  const Vec3 halo = open * tint * glm::mix(0.35f, 0.25f, night);
  const Vec4 body(glm::mix(tint * 1.6f, Vec3(0.92f, 0.95f, 1.0f), night), open);
  const Vec4 shape(glm::mix(0.9994f, 0.99965f, night), glm::mix(0.9997f, 0.9999f, night),
                   glm::mix(12.0f, 200.0f, night), open * night);

  // Behind every mesh: the depth test keeps what is already drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  const unsigned program = shape.w > 0.0f || look.starryCode ? starryProgram_ : program_;
  glUseProgram(program);
  glUniformMatrix4fv(uniformOf(program, "uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(inverseViewProjection));
  glUniform3fv(uniformOf(program, "uZenith"), 1, glm::value_ptr(look.zenith));
  glUniform3fv(uniformOf(program, "uHorizon"), 1, glm::value_ptr(look.horizon));
  glUniform3fv(uniformOf(program, "uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(uniformOf(program, "uHaloColor"), 1, glm::value_ptr(halo));
  glUniform4fv(uniformOf(program, "uBody"), 1, glm::value_ptr(body));
  glUniform4fv(uniformOf(program, "uShape"), 1, glm::value_ptr(shape));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace sb
