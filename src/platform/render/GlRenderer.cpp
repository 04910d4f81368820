#include "platform/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshNormals.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sb {
namespace {

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(iModel))) * aNormal;
  vColor = iColor;
  // Where the point lies in the sun's map, pushed off its face towards the sun against acne.
  // The sun's projection is orthographic, so this is exact between the corners too.
  vec3 n = normalize(vNormal);
  vec3 towardsSun = dot(n, uLightDirection) > 0.0 ? -n : n;
  vShadow = (uLightViewProjection * vec4(world.xyz + towardsSun * 0.03, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// Faces are lit from whichever side the camera sees, so a mesh wound either way looks right.
// Ambient comes from the sky: a little more on faces that look up, less on those that look down
// into the void. The sun's share is dimmed by the shadow map, sampled in four filtered taps (each
// already the comparison of four texels, blended) a texel either way along both diagonals.
// Built twice: with the spot lights for frames that have lamps, and without them for the rest, as
// a driver that shades in lanes pays for a loop's first pass even when it runs no lamp.
static_assert(kMaxSpotLights == 8, "the mesh shader's spot light arrays hold 8");
const char* kMeshFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform int uSpotCount;
uniform vec3 uSpotPosition[8];
uniform vec3 uSpotDirection[8];
uniform vec3 uSpotColor[8];
uniform vec3 uSpotShape[8];  // range, cosine of the outer and of the inner half-angle
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map in its coordinates; 0 without shadows
out vec4 fragColor;

float sunlit() {
  vec3 s = vShadow;
  if (uShadowTexel <= 0.0 || any(lessThan(s, vec3(0.0))) || any(greaterThan(s, vec3(1.0))))
    return 1.0;
  float d = uShadowTexel;
  return 0.25 * (texture(uShadowMap, s + vec3(d, d, 0.0)) + texture(uShadowMap, s + vec3(-d, d, 0.0)) +
                 texture(uShadowMap, s + vec3(d, -d, 0.0)) + texture(uShadowMap, s + vec3(-d, -d, 0.0)));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  float facing = dot(n, -uLightDirection);
  float diffuse = max(facing, 0.0);
  if (diffuse > 0.0) diffuse *= sunlit();
  vec3 light = uAmbient * (1.0 + 0.15 * max(n.y, 0.0) - 0.3 * max(-n.y, 0.0)) +
               uLightColor * diffuse;
#ifdef SPOT_LIGHTS
  // Bounded by the count, not by the arrays' size: a constant bound is unrolled, and a driver
  // that shades in lanes then pays for all eight lamps on every pixel, lit or not.
  for (int i = 0; i < uSpotCount; ++i) {
    vec3 toLamp = uSpotPosition[i] - vWorld;
    float d = length(toLamp);
    vec3 l = toLamp / max(d, 0.0001);
    float reach = clamp(1.0 - d / uSpotShape[i].x, 0.0, 1.0);
    float cone = smoothstep(uSpotShape[i].y, uSpotShape[i].z, dot(-l, uSpotDirection[i]));
    light += uSpotColor[i] * (reach * reach * cone * max(dot(n, l), 0.0));
  }
#endif
  // A colour brighter than white glows: lamps light themselves whatever light reaches them.
  float glow = clamp(max(vColor.r, max(vColor.g, vColor.b)) - 1.0, 0.0, 1.0);
  vec3 lit = mix(vColor.rgb * light, vColor.rgb * 0.5, glow);
  float fog = uFog.z * clamp((length(toEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                     0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

GLuint uploadTexture(const Bitmap& b) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, b.width, b.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               b.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

GLint uniform(GLuint program, const char* name) { return uniformOf(program, name); }

constexpr int kUiFloatsPerVertex = 8;
constexpr int kInstanceFloats = 20;  // a model matrix and a colour
// The longest HUD text whose cache entry is reused without growing.
constexpr std::size_t kLongestText = 64;
// Unused text pictures are let go after this many frames, so a changing score does not pile up.
constexpr std::uint64_t kTextKeepFrames = 120;
// How far into a frame the launch's preparation takes a further step in the gap after it: the
// frame's own work and a step or two fit, and the step that crosses it still ends well inside
// a frame's budget.
constexpr std::chrono::milliseconds kPrepareShare{12};

}  // namespace

GlRenderer::GlRenderer(const WindowConfig& config) : window_(config) {
  glGenBuffers(1, &instanceVbo_);
  Bitmap white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  white_ = uploadTexture(white);
  uiVertices_.reserve(6 * kUiFloatsPerVertex * 256);
}

GlRenderer::~GlRenderer() {
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  for (auto& [sprite, gpu] : sprites_) glDeleteTextures(1, &gpu.texture);
  for (auto& [key, gpu] : texts_) glDeleteTextures(1, &gpu.texture);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteProgram(meshProgram_);
  glDeleteProgram(spotsProgram_);
  glDeleteProgram(uiProgram_);
}

void GlRenderer::createUiProgram() {
  uiProgram_ = linkProgram(kUiVertex, kUiFragment);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const GLsizei stride = kUiFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

GlRenderer::GpuMesh& GlRenderer::meshFor(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && !it->second.owner.expired()) return it->second;
  if (it != meshes_.end()) {
    // Another mesh now lives where a freed one did.
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteVertexArrays(1, &it->second.vao);
    meshes_.erase(it);
  }
  shadedVertices(*mesh, scratch_);
  ++stats_.uploads;
  GpuMesh gpu;
  gpu.owner = mesh;
  gpu.key = ++meshesMade_;
  gpu.vertexCount = static_cast<int>(scratch_.size() / 6);
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
               scratch_.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                        reinterpret_cast<const void*>(3 * sizeof(float)));
  for (int column = 0; column < 5; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribDivisor(2 + column, 1);
  }
  glBindVertexArray(0);
  return meshes_[mesh.get()] = gpu;
}

const GlRenderer::GpuTexture& GlRenderer::spriteFor(const std::shared_ptr<const Sprite>& sprite) {
  auto it = sprites_.find(sprite.get());
  if (it != sprites_.end() && !it->second.owner.expired()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  if (it != sprites_.end()) {
    glDeleteTextures(1, &it->second.texture);
    sprites_.erase(it);
  }
  ++stats_.uploads;
  GpuTexture gpu;
  gpu.owner = sprite;
  gpu.texture = uploadTexture(sprite->pixels());
  gpu.width = sprite->width();
  gpu.height = sprite->height();
  gpu.lastUsed = frame_;
  return sprites_[sprite.get()] = gpu;
}

const GlRenderer::GpuTexture* GlRenderer::textFor(const std::string& text, int pixelSize,
                                                  bool bold) {
  const int face = pixelSize * 2 + (bold ? 1 : 0);
  auto it = texts_.find(TextKeyView{face, text});
  if (it == texts_.end()) {
    Bitmap& picture = textPicture_;
    font_.render(text, pixelSize, bold, picture);
    ++stats_.uploads;
    GpuTexture gpu;
    if (!picture.empty()) {
      gpu.texture = uploadTexture(picture);
      gpu.width = picture.width;
      gpu.height = picture.height;
    }
    if (spareTexts_.empty()) {
      // Room for a long text in every key, so that the entry, swept and reused later for a
      // longer text, does not grow.
      TextKey key{face, {}};
      key.text.reserve(std::max(text.size(), kLongestText));
      key.text.assign(text);
      it = texts_.emplace(std::move(key), gpu).first;
    } else {
      // An entry swept earlier, its key's storage kept: a changing score allocates nothing.
      auto node = std::move(spareTexts_.back());
      spareTexts_.pop_back();
      node.key().size = face;
      node.key().text.assign(text);
      node.mapped() = gpu;
      it = texts_.insert(std::move(node)).position;
    }
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

const GlRenderer::GpuTexture* GlRenderer::pictureFor(const UiItem& item) {
  if (item.kind == UiItem::Kind::Quad) return item.sprite ? &spriteFor(item.sprite) : nullptr;
  const int px = std::max(1, static_cast<int>(std::lround(item.pixelSize)));
  return textFor(*item.text, px, item.bold);
}

void GlRenderer::sweepCaches() {
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      const auto next = std::next(it);
      spareTexts_.push_back(texts_.extract(it));
      it = next;
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = sprites_.begin(); it != sprites_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = sprites_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::render(World& world) {
  ++frame_;
  stats_ = {};
  size_ = window_.drawableSize();
  glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);

  // A screen-wide veil hides the world and every item under it: none of them is gathered or
  // drawn, and the veil itself is a clear to its colour (a launch's first frame, under the
  // scene's fade, needs no program at all).
  const auto* canvas = world.system<CanvasSystem>();
  const std::size_t cover = canvas ? lastCoveringItem(canvas->drawList(), size_) : 0;
  veiled_ = canvas && cover < canvas->drawList().size();
  canvasFrom_ = veiled_ ? cover + 1 : 0;
  if (veiled_) {
    clearTo(Vec3(canvas->drawList()[cover].color));
    return;
  }
  drawWorld(world);
}

void GlRenderer::clearTo(const Vec3& color) {
  glClearColor(color.r, color.g, color.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::prepareAhead(World& world) {
  // After a launch's veiled first frame: the programs, the shadow map, the world's meshes and
  // the canvas's pictures, and a rehearsal of each pass, so that the frame the veil lifts in has
  // only its drawing to do. Spread over the gaps between the veiled frames, a share in each, so
  // that no frame of the launch waits for all of it.
  if (veiled_ && step_ == Step::None && !meshProgram_) step_ = Step::Passes;
  const Clock::time_point until = frameBegan_ + kPrepareShare;
  // A frame that spent the share itself (the launch's first, with its reload) is left alone,
  // but never two in a row, so the preparation ends however slow the veiled frames are.
  if (preparing() && Clock::now() >= until && !restedLastGap_) {
    restedLastGap_ = true;
    return;
  }
  restedLastGap_ = false;
  while (preparing()) {
    if (takeStep(world, step_, until)) step_ = static_cast<Step>(static_cast<int>(step_) + 1);
    if (Clock::now() >= until) return;
  }
  // Once after any other scene load, all at once: its first frame is veiled too, and what it
  // makes is mostly found made already.
  if (stockToUpload_) uploadStock(world, Clock::time_point::max());
}

bool GlRenderer::takeStep(World& world, Step step, Clock::time_point until) {
  switch (step) {
    case Step::Passes:
      if (!uiProgram_) {
        createUiProgram();
        return false;
      }
      return !makeWorldPass();
    case Step::Meshes:
      gatherScene(world, view_);
      for (const DrawItem& item : view_.items) meshFor(*item.mesh);
      return true;
    case Step::Pictures:
      return makePictures(world, until);
    case Step::Stock:
      return uploadStock(world, until);
    case Step::RehearseMeshes:
      rehearseWorld(world, false, false);
      return true;
    case Step::RehearseShadows:
      rehearseWorld(world, true, false);
      return true;
    case Step::RehearseSky:
      // The map's code is made by now: drawing it again would only wait for it.
      rehearseWorld(world, false, true);
      return true;
    case Step::RehearseLamps:
      rehearseWorld(world, true, false, true);
      return true;
    case Step::RehearseStars:
      rehearseWorld(world, false, true, true);
      return true;
    case Step::WarmParticles:
      glViewport(0, 0, 1, 1);
      particles_->warm();
      return true;
    case Step::RehearseCanvas:
      rehearseCanvas(world);
      return true;
    case Step::None:
    case Step::Done:
      break;
  }
  return true;
}

bool GlRenderer::makePictures(World& world, Clock::time_point until) {
  const auto* canvas = world.system<CanvasSystem>();
  if (!canvas) return true;
  const std::vector<UiItem>& items = canvas->drawList();
  // Those made already are found at once, so a walk cut short starts again from the top.
  for (std::size_t i = 0; i < items.size(); ++i) {
    pictureFor(items[i]);
    if (Clock::now() >= until) return i + 1 == items.size();
  }
  return true;
}

bool GlRenderer::uploadStock(World& world, Clock::time_point until) {
  // The meshes of hidden objects too, the pools' stock among them, so that a piece laid mid-run
  // draws meshes already uploaded instead of building them then; and the pictures of hidden
  // widgets (a banner's icon, the record ribbon), so that a screen first shown mid-run finds its
  // textures made.
  std::size_t renderers = 0;
  bool done = true;
  world.forEachComponent([this, &renderers, &done, until](Component& c) {
    auto* r = dynamic_cast<MeshRenderer*>(&c);
    renderers += r != nullptr;
    if (!done) return;
    if (r) {
      if (r->mesh) meshFor(r->mesh);
    } else if (auto* image = dynamic_cast<Image*>(&c)) {
      if (image->sprite) spriteFor(image->sprite);
    } else if (auto* text = dynamic_cast<Text*>(&c)) {
      openFaceFor(*text);
    } else {
      return;
    }
    done = Clock::now() < until;
  });
  if (!done) return false;
  stockToUpload_ = false;
  // Room to draw every one of them at once, and spare text entries for the canvas's changing
  // texts, so that no frame of the run grows a list.
  view_.items.reserve(renderers);
  order_.reserve(renderers);
  instances_.reserve(20 * renderers);
  keepSpareTexts();
  return true;
}

void GlRenderer::rehearseWorld(World& world, bool shadows, bool sky, bool night) {
  // Drawn as the coming frame will be, into a pixel the next frame clears: a driver that makes
  // its shader code at the first draw of each program and state (llvmpipe does) makes it here.
  // One pass more each time, so that no gap pays for all of them (the meshes are only binned
  // into the pixel again: their code is made once).
  const RenderSettings kept = settings;
  const Vec2 size = size_;
  settings.shadows = settings.shadows && shadows;
  settings.fog = settings.fog && sky;
  size_ = Vec2(1.0f);
  glViewport(0, 0, 1, 1);
  rehearsingNight_ = night;
  drawWorld(world);
  rehearsingNight_ = false;
  size_ = size;
  settings = kept;
}

void GlRenderer::rehearseCanvas(World& world) {
  // Every item, those under the veil too, placed for the real screen but drawn for one pixel:
  // all of it falls outside and nothing is shaded.
  const auto* canvas = world.system<CanvasSystem>();
  if (!canvas) return;
  const Vec2 size = size_;
  size_ = Vec2(1.0f);
  glViewport(0, 0, 1, 1);
  drawCanvas(canvas->drawList(), 0);
  size_ = size;
}

void GlRenderer::openFaceFor(const Text& text) {
  // A text first shown mid-run in a size no shown text has would open a font file in its frame.
  const Canvas* canvas = nullptr;
  for (const Transform* t = &text.transform(); t && !canvas; t = t->parent())
    canvas = t->gameObject().getComponent<Canvas>();
  const float scale = canvas ? canvas->scaleFor(size_) : 1.0f;
  font_.open(std::max(1, static_cast<int>(std::lround(text.fontSize * scale))), text.bold);
}

void GlRenderer::keepSpareTexts() {
  constexpr std::size_t kSpare = 32;
  // Room for every entry to be swept at once.
  spareTexts_.reserve(texts_.size() + std::max(spareTexts_.size(), kSpare));
  std::map<TextKey, GpuTexture, TextLess> made;
  for (int i = 0; spareTexts_.size() < kSpare; ++i) {
    auto node = made.extract(made.emplace(TextKey{-1 - i, {}}, GpuTexture{}).first);
    node.key().text.reserve(kLongestText);
    spareTexts_.push_back(std::move(node));
  }
}

bool GlRenderer::makeWorldPass() {
  // The mesh program without spot lights is made last: the passes are all made once it is.
  if (!shadow_) {
    shadow_.emplace();
  } else if (!sky_) {
    sky_.emplace();
    stats_.programs += Sky::kPrograms - 1;
  } else if (!particles_) {
    particles_.emplace();
  } else if (!spotsProgram_) {
    spotsProgram_ = linkProgram(kMeshVertex, shaderVariant(kMeshFragment, "SPOT_LIGHTS").c_str());
  } else if (!meshProgram_) {
    meshProgram_ = linkProgram(kMeshVertex, shaderVariant(kMeshFragment).c_str());
  } else {
    return false;
  }
  ++stats_.programs;
  return true;
}

void GlRenderer::createWorldPasses() {
  while (makeWorldPass()) {
  }
}

void GlRenderer::drawWorld(World& world) {
  const auto width = static_cast<GLsizei>(size_.x), height = static_cast<GLsizei>(size_.y);
  const Vec3 background = settings.fog ? settings.fogColor : settings.backgroundColor;
  gatherScene(world, view_);
  if (!view_.hasCamera || size_.y <= 0.0f) {
    clearTo(background);
    return;
  }
  if (!meshProgram_) createWorldPasses();
  const float aspect = size_.x / size_.y;
  const float fieldOfView =
      verticalFieldOfView(view_.fieldOfView, view_.referenceAspect, view_.widestView, aspect);
  const Mat4 projection =
      glm::perspective(glm::radians(fieldOfView), aspect, view_.nearClip, view_.farClip);
  const Mat4 viewProjection = projection * view_.view;
  fillInstances();

  // The shadow map first: the window's clear, meshes and sky then reach the rasterizer as one
  // batch behind it, and the meshes, which read the map, wait only for the map.
  const bool shadows = settings.shadows && glm::length(view_.lightColor) > 0.0f;
  if (shadows) {
    // The map covers the ground round the point the camera looks at, where the car is.
    const Vec3 forward = glm::normalize(Vec3(glm::inverse(view_.view) * Vec4(0, 0, -1, 0)));
    shadow_->aim(view_.eye + forward * kShadowFocus, view_.lightDirection);
    shadow_->beginPass();
    drawInstances(false);
    shadow_->endPass(width, height);
  }
  clearTo(background);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const unsigned program = view_.spots.empty() && !rehearsingNight_ ? meshProgram_ : spotsProgram_;
  glUseProgram(program);
  glUniformMatrix4fv(uniform(program, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3fv(uniform(program, "uAmbient"), 1, glm::value_ptr(settings.ambientColor));
  glUniform3fv(uniform(program, "uLightDirection"), 1, glm::value_ptr(view_.lightDirection));
  glUniform3fv(uniform(program, "uLightColor"), 1, glm::value_ptr(view_.lightColor));
  glUniform3fv(uniform(program, "uEye"), 1, glm::value_ptr(view_.eye));
  glUniform3fv(uniform(program, "uFogColor"), 1, glm::value_ptr(settings.fogColor));
  glUniform3f(uniform(program, "uFog"), settings.fogStart, settings.fogEnd,
              settings.fog ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_->texture());
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(uniform(program, "uShadowMap"), 1);
  glUniformMatrix4fv(uniform(program, "uLightViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(shadow_->lightViewProjection()));
  glUniform1f(uniform(program, "uShadowTexel"),
              shadows ? 1.0f / static_cast<float>(ShadowMap::kSize) : 0.0f);
  if (program == spotsProgram_) uploadSpots();
  drawInstances(true);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  if (settings.fog) {
    // After the meshes, so that only the pixels they left are shaded. Without fog there is no
    // horizon to fade into: the background stays one flat colour.
    sky_->draw(glm::inverse(viewProjection),
               {settings.backgroundColor, settings.fogColor, view_.lightDirection, view_.lightColor,
                rehearsingNight_});
    ++stats_.drawCalls;
  }

  if (const auto* particles = world.system<ParticleSystem>()) {
    const Mat4 toWorld = glm::inverse(view_.view);
    ParticlePass::Frame f;
    f.viewProjection = viewProjection;
    f.eye = view_.eye;
    f.right = glm::normalize(Vec3(toWorld * Vec4(1, 0, 0, 0)));
    f.up = glm::normalize(Vec3(toWorld * Vec4(0, 1, 0, 0)));
    f.light = settings.ambientColor + 0.6f * view_.lightColor;
    f.fogColor = settings.fogColor;
    f.fog = Vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1.0f : 0.0f);
    stats_.drawCalls += particles_->draw(*particles, f);
  }
}

void GlRenderer::fillInstances() {
  // Copies of one mesh go in one instanced draw: a road of a hundred pieces of five kinds costs
  // five draw calls. The draws go nearest first, and the copies within each nearest first, so
  // that what lies behind is mostly turned away by the depth test before it is shaded. Ties go
  // by the order the meshes were made in, which is the same on every run.
  const Vec4 ahead = glm::row(view_.view, 2);
  order_.resize(view_.items.size());
  for (std::size_t i = 0; i < order_.size(); ++i) {
    const DrawItem& item = view_.items[i];
    GpuMesh& gpu = meshFor(*item.mesh);
    const float depth = -glm::dot(ahead, item.model[3]);
    if (gpu.sortedIn != frame_ || depth < gpu.nearest) gpu.nearest = depth;
    gpu.sortedIn = frame_;
    order_[i] = {0.0f, gpu.key, depth, static_cast<std::uint32_t>(i), &gpu};
  }
  for (DrawOrder& o : order_) o.nearest = o.gpu->nearest;
  std::sort(order_.begin(), order_.end(), [](const DrawOrder& a, const DrawOrder& b) {
    if (a.nearest != b.nearest) return a.nearest < b.nearest;
    if (a.key != b.key) return a.key < b.key;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.item < b.item;
  });
  instances_.clear();
  for (const DrawOrder& o : order_) {
    const DrawItem& item = view_.items[o.item];
    const float* m = glm::value_ptr(item.model);
    instances_.insert(instances_.end(), m, m + 16);
    instances_.insert(instances_.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
               instances_.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawInstances(bool mainPass) {
  for (std::size_t start = 0; start < order_.size();) {
    const GpuMesh& gpu = *order_[start].gpu;
    std::size_t end = start + 1;
    while (end < order_.size() && order_[end].gpu == &gpu) ++end;
    if (!mainPass && !view_.items[order_[start].item].castsShadow) {
      start = end;
      continue;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t stride = kInstanceFloats * sizeof(float);
    for (int column = 0; column < 5; ++column)
      glVertexAttribPointer(
          2 + column, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
          reinterpret_cast<const void*>(start * stride + column * 4 * sizeof(float)));
    const auto copies = static_cast<GLsizei>(end - start);
    glDrawArraysInstanced(GL_TRIANGLES, 0, gpu.vertexCount, copies);
    ++stats_.drawCalls;
    if (mainPass) stats_.meshesDrawn += copies;
    stats_.triangles += gpu.vertexCount / 3 * copies;
    start = end;
  }
  glBindVertexArray(0);
}

void GlRenderer::uploadSpots() {
  const auto count = static_cast<GLsizei>(std::min(view_.spots.size(), kMaxSpotLights));
  glUniform1i(uniform(spotsProgram_, "uSpotCount"), count);
  float position[kMaxSpotLights * 3], direction[kMaxSpotLights * 3], color[kMaxSpotLights * 3],
      shape[kMaxSpotLights * 3];
  for (GLsizei i = 0; i < count; ++i) {
    const SpotLightView& s = view_.spots[static_cast<std::size_t>(i)];
    for (int k = 0; k < 3; ++k) {
      position[i * 3 + k] = s.position[k];
      direction[i * 3 + k] = s.direction[k];
      color[i * 3 + k] = s.color[k];
    }
    shape[i * 3] = s.range;
    shape[i * 3 + 1] = s.cosOuter;
    shape[i * 3 + 2] = s.cosInner;
  }
  glUniform3fv(uniform(spotsProgram_, "uSpotPosition"), count, position);
  glUniform3fv(uniform(spotsProgram_, "uSpotDirection"), count, direction);
  glUniform3fv(uniform(spotsProgram_, "uSpotColor"), count, color);
  glUniform3fv(uniform(spotsProgram_, "uSpotShape"), count, shape);
}

void GlRenderer::pushQuad(const Rect& r, Vec2 uv0, Vec2 uv1, const Vec4& c, float turnDegrees) {
  const Vec2 a = r.min, b = r.max();
  const float v[6][4] = {{a.x, a.y, uv0.x, uv0.y}, {b.x, a.y, uv1.x, uv0.y},
                         {b.x, b.y, uv1.x, uv1.y}, {a.x, a.y, uv0.x, uv0.y},
                         {b.x, b.y, uv1.x, uv1.y}, {a.x, b.y, uv0.x, uv1.y}};
  // Screen y runs down, so a counter-clockwise turn on screen is a negative angle here.
  const float turn = glm::radians(-turnDegrees);
  const float cs = std::cos(turn), sn = std::sin(turn);
  const Vec2 centre = r.min + r.size * 0.5f;
  for (const auto& p : v) {
    const Vec2 d = Vec2(p[0], p[1]) - centre;
    const Vec2 at = turnDegrees == 0.0f ? Vec2(p[0], p[1])
                                        : centre + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    uiVertices_.insert(uiVertices_.end(), {at.x, at.y, p[2], p[3], c.r, c.g, c.b, c.a});
  }
}

void GlRenderer::flushQuads(unsigned texture, const Rect& clip) {
  if (uiVertices_.empty()) return;
  glScissor(static_cast<GLint>(clip.min.x), static_cast<GLint>(size_.y - clip.max().y),
            static_cast<GLsizei>(clip.size.x), static_cast<GLsizei>(clip.size.y));
  glBindTexture(GL_TEXTURE_2D, texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(float)),
               uiVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices_.size() / kUiFloatsPerVertex));
  ++stats_.drawCalls;
  uiVertices_.clear();
}

void GlRenderer::drawCanvas(const std::vector<UiItem>& all, std::size_t from) {
  if (from >= all.size()) return;
  const std::span<const UiItem> items(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  if (!uiProgram_) {
    createUiProgram();
    ++stats_.programs;
  }
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(uiProgram_);
  glUniform2f(uniform(uiProgram_, "uScreen"), size_.x, size_.y);
  glUniform1i(uniform(uiProgram_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);

  // Neighbouring items that share a texture and a clip go in one draw call.
  unsigned batchTexture = white_;
  Rect batchClip = items.front().clip;
  auto use = [&](unsigned texture, const Rect& clip) {
    if (texture != batchTexture || !(clip == batchClip)) {
      flushQuads(batchTexture, batchClip);
      batchTexture = texture;
      batchClip = clip;
    }
  };
  for (const UiItem& item : items) {
    const GpuTexture* picture = pictureFor(item);
    if (item.kind == UiItem::Kind::Quad) {
      use(picture ? picture->texture : white_, item.clip);
      pushQuad(item.rect, {0, 0}, {1, 1}, item.color, item.turnDegrees);
    } else {
      const GpuTexture* text = picture;
      if (!text) continue;
      const Vec2 size(text->width, text->height);
      const Vec2 at = anchorPoint(item.alignment);
      const Vec2 origin = glm::floor(item.rect.min + (item.rect.size - size) * at);
      use(text->texture, item.clip);
      pushQuad({origin, size}, {0, 0}, {1, 1}, item.color);
    }
    ++stats_.uiItemsDrawn;
  }
  flushQuads(batchTexture, batchClip);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void GlRenderer::present(World& world) {
  if (const auto* canvas = world.system<CanvasSystem>())
    drawCanvas(canvas->drawList(), canvasFrom_);
  if (keepFrames_ || !screenshotPath_.empty()) capture();
  if (!screenshotPath_.empty()) {
    screenshotFailed_ = !writePng(lastFrame_, screenshotPath_);
    if (screenshotFailed_)
      std::fprintf(stderr, "switchback: cannot write the screenshot %s\n", screenshotPath_.c_str());
    screenshotPath_.clear();
  }
  window_.swap();
  waitForLastFrame();
  if (frame_ % 300 == 0) sweepCaches();
}

void GlRenderer::waitForLastFrame() {
  // One frame in flight at most: nothing else stops a driver without a display from queueing
  // frames, with their memory, faster than it draws them, and then stalling to catch up.
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (frameFence_) {
    glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT,
                     GL_TIMEOUT_IGNORED);
    glDeleteSync(static_cast<GLsync>(frameFence_));
  }
  frameFence_ = done;
}

void GlRenderer::finish() { glFinish(); }

bool GlRenderer::requestScreenshot(const std::string& path) {
  screenshotPath_ = path;
  return true;
}

void GlRenderer::capture() {
  const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
  if (lastFrame_.width != w || lastFrame_.height != h) lastFrame_ = Bitmap(w, h);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, lastFrame_.rgba.data());
  // GL's rows start at the bottom; bitmaps start at the top.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(lastFrame_.at(0, y), lastFrame_.at(0, y) + row, lastFrame_.at(0, h - 1 - y));
}

}  // namespace sb
