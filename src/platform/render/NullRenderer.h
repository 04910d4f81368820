#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

namespace sb {

// Gathers exactly what the GLES renderer would draw and draws nothing: headless runs and tests
// go through the same scene walk as the window does.
class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {1280.0f, 720.0f}) : size_(size) {}
  Vec2 drawableSize() const override { return size_; }
  bool requestScreenshot(const std::string&) override { return false; }
  void render(World& world) override;
  void present(World& world) override;
  const SceneView& scene() const { return view_; }

 private:
  Vec2 size_;
  SceneView view_;
};

}  // namespace sb
