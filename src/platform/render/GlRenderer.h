#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ParticlePass.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/Sky.h"
#include "platform/render/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiDrawList.h"

namespace sb {

class Text;

// The OpenGL ES 3.0 renderer: meshes lit per pixel by one directional light with a shadow map,
// the sky's ambient and up to kMaxSpotLights spot lights, fading into fog; a gradient sky where
// they leave room; then the canvas and labels over them.
class GlRenderer : public Renderer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit GlRenderer(const WindowConfig& config);
  ~GlRenderer() override;

  Window& window() { return window_; }
  Vec2 drawableSize() const override { return window_.drawableSize(); }
  bool requestScreenshot(const std::string& path) override;
  Bitmap lastFrame() const override { return lastFrame_; }
  // Keeps a copy of every presented frame for lastFrame() (tests).
  void keepFrames(bool on) { keepFrames_ = on; }
  // The last requested screenshot could not be written (said on standard error).
  bool screenshotFailed() const { return screenshotFailed_; }

  void render(World& world) override;
  void present(World& world) override;
  void beginFrame(World&) override { frameBegan_ = Clock::now(); }
  void prepareAhead(World& world) override;
  bool preparing() const override { return step_ != Step::None && step_ != Step::Done; }
  void sceneBuilding(World&) override { stockToUpload_ = true; }
  // Waits until everything drawn so far is done.
  void finish();

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertexCount = 0;
    std::uint32_t key = 0;  // the order it was made in
    float nearest = 0.0f;   // its nearest copy's depth, in the frame `sortedIn`
    std::uint64_t sortedIn = 0;
  };
  struct DrawOrder {
    float nearest;  // the draw's: its mesh's nearest copy
    std::uint32_t key;
    float depth;  // the copy's own
    std::uint32_t item;
    GpuMesh* gpu;
  };
  struct GpuTexture {
    std::weak_ptr<const Sprite> owner;
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };
  struct TextKey {
    int size;  // pixel size * 2, + 1 for the bold face
    std::string text;
  };
  struct TextKeyView {
    int size;
    std::string_view text;
  };
  struct TextLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.size != b.size) return a.size < b.size;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };

  // The launch's preparation after its veiled first frame, in the order it is done.
  enum class Step : unsigned char {
    None,
    Passes,
    Meshes,
    Pictures,
    Stock,
    RehearseMeshes,
    RehearseShadows,
    RehearseSky,
    RehearseLamps,
    RehearseStars,
    WarmParticles,
    RehearseCanvas,
    Done
  };

  void createUiProgram();
  // Makes one of the world's passes not made yet (the mesh program last); false once all are.
  bool makeWorldPass();
  void createWorldPasses();
  // Does the step's work, or as much of it as fits before `until`; true once it is all done.
  bool takeStep(World& world, Step step, Clock::time_point until);
  // The pictures the canvas shows and the meshes, pictures and font faces of what the scene
  // keeps hidden; true once every one is made.
  bool makePictures(World& world, Clock::time_point until);
  bool uploadStock(World& world, Clock::time_point until);
  // Draws the coming frame into one pixel, with the sun's shadows and the sky only if asked.
  // `night`: with the lamps' mesh program and the starry sky, as nightfall will draw.
  void rehearseWorld(World& world, bool shadows, bool sky, bool night = false);
  void rehearseCanvas(World& world);
  // Tops the swept text entries kept for reuse up to a few dozen, their texts' storage made.
  void keepSpareTexts();
  void openFaceFor(const Text& text);
  void clearTo(const Vec3& color);
  void drawWorld(World& world);
  // A canvas item's texture: its sprite or its text's picture; none for a plain quad.
  const GpuTexture* pictureFor(const UiItem& item);
  GpuMesh& meshFor(const std::shared_ptr<const Mesh>& mesh);
  const GpuTexture& spriteFor(const std::shared_ptr<const Sprite>& sprite);
  const GpuTexture* textFor(const std::string& text, int pixelSize, bool bold);
  void fillInstances();
  // One instanced draw per mesh, through whichever program is in use; the main pass counts the
  // copies drawn.
  void drawInstances(bool mainPass);
  void uploadSpots();
  // The canvas items from `from` on: those under a veil are not drawn.
  void drawCanvas(const std::vector<UiItem>& items, std::size_t from);
  void flushQuads(unsigned texture, const Rect& clip);
  void pushQuad(const Rect& r, Vec2 uv0, Vec2 uv1, const Vec4& color, float turnDegrees = 0.0f);
  void sweepCaches();
  void capture();
  void waitForLastFrame();

  // How far along the view the shadow map is centred: past the follow camera's car, so that its
  // square covers the road ahead of the car, where shadows show, rather than behind the camera.
  static constexpr float kShadowFocus = 20.0f;

  Window window_;
  Font font_;
  std::optional<Sky> sky_;
  std::optional<ShadowMap> shadow_;
  std::optional<ParticlePass> particles_;
  bool veiled_ = false;     // this frame's canvas hides the world
  Step step_ = Step::None;  // the launch's next step of preparation
  bool restedLastGap_ = false;
  Clock::time_point frameBegan_;
  // A scene was built and the meshes of its hidden objects (a pool's stock) are not uploaded yet.
  bool stockToUpload_ = false;
  std::size_t canvasFrom_ = 0;  // the first canvas item not under the veil
  SceneView view_;
  Vec2 size_{0.0f};
  std::uint64_t frame_ = 0;

  unsigned meshProgram_ = 0;      // lit by the sun and the sky
  unsigned spotsProgram_ = 0;     // and by spot lights
  bool rehearsingNight_ = false;  // drawing ahead with the night's programs
  unsigned uiProgram_ = 0;
  unsigned uiVao_ = 0;
  unsigned uiVbo_ = 0;
  unsigned instanceVbo_ = 0;
  std::vector<DrawOrder> order_;
  std::uint32_t meshesMade_ = 0;
  std::vector<float> instances_;
  unsigned white_ = 0;
  std::vector<float> uiVertices_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Sprite*, GpuTexture> sprites_;
  std::map<TextKey, GpuTexture, TextLess> texts_;
  std::vector<std::map<TextKey, GpuTexture, TextLess>::node_type> spareTexts_;
  Bitmap textPicture_;  // the text being uploaded, its storage kept
  std::vector<float> scratch_;

  void* frameFence_ = nullptr;  // the GLsync of the frame before this one
  std::string screenshotPath_;
  bool keepFrames_ = false;
  bool screenshotFailed_ = false;
  Bitmap lastFrame_;
};

}  // namespace sb
