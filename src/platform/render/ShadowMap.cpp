/*
 * Renders scene depth as the sun sees it into a texture that later passes can sample. aim() builds
 * the light's matrix, beginPass() uploads it and readies the target, the caller draws the casters,
 * and endPass() returns to the window. Call aim() before beginPass(), or the pass uses the
 * previous matrix, which starts as identity.
 */
#include "platform/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "platform/render/GlProgram.h"

namespace sb {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

constexpr float kDepthReach = 120.0f;  // casters this far towards the sun still cast

}  // namespace

ShadowMap::ShadowMap() {
  program_ = linkProgram(kVertex, kFragment);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, kSize, kSize);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Compared in the sampler: each tap comes back already filtered over four texels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so colour writes and reads are both turned off; only depth is
  // kept.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) throw std::runtime_error("the shadow map's framebuffer is incomplete");
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
  glDeleteProgram(program_);
}

// The direction may have any length but zero, which cannot be normalized.
void ShadowMap::aim(const Vec3& focus, const Vec3& lightDirection) {
  const Vec3 forward = glm::normalize(lightDirection);
  // lookAt needs an up vector that is not parallel to the view: with light straight down, the Y
  // axis would give a zero cross product, so Z takes over.
  const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAt(focus - forward * kDepthReach, focus, up);
  // Move the square by whole texels only.
  const float texel = 2.0f * kReach / kSize;
  const Vec4 centre = view * Vec4(focus, 1.0f);
  const Vec3 offset(std::round(centre.x / texel) * texel - centre.x,
                    std::round(centre.y / texel) * texel - centre.y, 0.0f);
  view = glm::translate(Mat4(1.0f), offset) * view;
  // The eye sits kDepthReach (120) before the focus, so a range of 0 to 240 puts the focus in the
  // middle, with 120 units covered on either side.
  const Mat4 projection = glm::ortho(-kReach, kReach, -kReach, kReach, 0.0f, 2.0f * kDepthReach);
  lightViewProjection_ = projection * view;
}

void ShadowMap::beginPass() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  // glClear skips the depth buffer while this mask is off, which would leave the last frame's
  // casters in the map.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Slope-scaled: faces the sun grazes need more push than ones it faces.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Positive values store depths slightly farther from the sun, so that a lit face does not shadow
  // itself through rounding.
  glPolygonOffset(2.0f, 4.0f);
  glUseProgram(program_);
  glUniformMatrix4fv(uniformOf(program_, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection_));
}

// The size is the window's in drawable pixels, since the map's own viewport is still set. The
// depth function stays GL_LESS and the depth program stays in use, so the next pass must set its
// own.
void ShadowMap::endPass(int width, int height) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

}  // namespace sb
