#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

namespace sb {

class World;

// Draws nothing and so gathers nothing in a frame: headless runs spend no time on a picture
// nobody sees. A test that asks for the scene gets exactly what the GLES renderer would draw
// now, gathered by the same walk.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {1280.0f, 720.0f}) : size_(size) {}
  Vec2 drawableSize() const override { return size_; }
  bool requestScreenshot(const std::string&) override { return false; }
  void render(World& world) override { world_ = &world; }
  const SceneView& scene();

 private:
  Vec2 size_;
  World* world_ = nullptr;  // the world this renderer is a system of, once it has drawn
  SceneView view_;
};

}  // namespace sb
