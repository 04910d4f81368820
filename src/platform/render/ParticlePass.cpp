/*
 * Packs the live particles into a float array and has the GPU expand each entry into a
 * camera-facing disc or a surface strip. draw() fills data_, submit() uploads it and sets state
 * and uniforms, then the shaders place the corners and shade the pixels. warm() sends one made-up
 * entry down the same path. A GL context must be current from construction to destruction.
 */
#include "platform/render/ParticlePass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/Particles.h"

namespace sb {
namespace {

// Per particle: centre and size, colour, and the strip's two edges (zero for a puff).
constexpr int kFloats = 14;

// No corner buffer exists: gl_VertexID 0 to 3 gives (-1,-1), (1,-1), (-1,1) and (1,1), the order a
// triangle strip needs. Corners span 2 units, hence the halving: size, along and across are whole
// extents.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec4 iCentre;  // xyz, size
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec3 iAlong;
layout(location = 3) in vec3 iAcross;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
out float vFlat;
out vec3 vWorld;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vFlat = dot(iAlong, iAlong) > 0.0 ? 1.0 : 0.0;
  vec3 world = vFlat > 0.5
      ? iCentre.xyz + iAlong * (corner.y * 0.5) + iAcross * (corner.x * 0.5)
      : iCentre.xyz + (uRight * corner.x + uUp * corner.y) * (iCentre.w * 0.5);
  vColor = iColor;
  vCorner = corner;
  vWorld = world;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A brightest channel above 1 makes the colour shed the scene's light: at 1.5 glow is 0.5, midway
// between the lit colour and half the raw one. The 0.001 keeps the fog division finite when start
// equals end.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vCorner;
in float vFlat;
in vec3 vWorld;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  // Puffs are soft discs; strips fade at their sides.
  float r = length(vCorner);
  float shape = vFlat > 0.5 ? smoothstep(1.0, 0.6, abs(vCorner.x)) : smoothstep(1.0, 0.35, r);
  if (shape <= 0.0) discard;
  float glow = clamp(max(vColor.r, max(vColor.g, vColor.b)) - 1.0, 0.0, 1.0);
  vec3 lit = mix(vColor.rgb * uLight, vColor.rgb * 0.5, glow);
  float fog = uFog.z * clamp((length(uEye - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), vColor.a * shape);
}
)";

}  // namespace

ParticlePass::ParticlePass() {
  program_ = linkProgram(kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &instances_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei stride = kFloats * sizeof(float);
  // Must add up to kFloats and follow the order draw() inserts in: 4 + 4 + 3 + 3 = 14, so the
  // attributes start at floats 0, 4, 8 and 11.
  const int sizes[] = {4, 4, 3, 3};
  int offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(
        i, sizes[i], GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    glVertexAttribDivisor(i, 1);
    offset += sizes[i];
  }
  glBindVertexArray(0);
  // Room for both pools full, 1792 * 14 = 25088 floats, so draw() does not reallocate.
  data_.reserve((ParticleSystem::kPuffs + ParticleSystem::kStrips) * kFloats);
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

int ParticlePass::draw(const ParticleSystem& particles, const Frame& f) {
  data_.clear();
  particles.forEachLive([&](const Particle& p) {
    const float t = p.age / std::max(p.life, 1e-4f);
    const float in = p.fadeIn > 0.0f ? std::min(1.0f, p.age / p.fadeIn) : 1.0f;
    const float size = (p.size + p.growth * p.age) * in;
    // With the fade-in over, half-way through life t is 0.5 and alpha is still 0.75 of p.color.a.
    const float alpha = p.color.a * (1.0f - t * t) * in;  // holds, then goes
    data_.insert(data_.end(), {p.position.x, p.position.y, p.position.z, size, p.color.r, p.color.g,
                               p.color.b, alpha});
    // Zeroed for a puff even if it carries vectors: the shader is not sent p.flat and takes a
    // non-zero iAlong to mean a strip.
    const Vec3 along = p.flat ? p.along : Vec3(0.0f), across = p.flat ? p.across : Vec3(0.0f);
    data_.insert(data_.end(), {along.x, along.y, along.z, across.x, across.y, across.z});
  });
  if (data_.empty()) return 0;
  submit(f);
  return 1;
}

void ParticlePass::warm() {
  // Zeros put all four corners at one point, so no pixel is covered, yet the draw is still issued.
  data_.assign(kFloats, 0.0f);
  submit(Frame{});
  data_.clear();
}

void ParticlePass::submit(const Frame& f) {
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Strips lie on the road: pull them towards the camera a little so the road never hides them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(uniformOf(program_, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(f.viewProjection));
  glUniform3fv(uniformOf(program_, "uRight"), 1, glm::value_ptr(f.right));
  glUniform3fv(uniformOf(program_, "uUp"), 1, glm::value_ptr(f.up));
  glUniform3fv(uniformOf(program_, "uLight"), 1, glm::value_ptr(f.light));
  glUniform3fv(uniformOf(program_, "uEye"), 1, glm::value_ptr(f.eye));
  glUniform3fv(uniformOf(program_, "uFogColor"), 1, glm::value_ptr(f.fogColor));
  glUniform3fv(uniformOf(program_, "uFog"), 1, glm::value_ptr(f.fog));
  glBindVertexArray(vao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data_.size() / kFloats));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  // Depth clears obey this mask too, so it has to be on again before the next one.
  glDepthMask(GL_TRUE);
}

}  // namespace sb
