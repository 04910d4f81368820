// Frames of 200 meshes and 40 widgets on the GLES renderer (SDL's offscreen driver when there is
// no display), counting draw calls and heap allocations per frame after warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "BotRun.h"
#include "CountAllocations.h"
#include "ProcessorTime.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

namespace {

using sb::Vec2;
using sb::Vec3;

void buildScene(sb::World& world) {
  sb::GameObject& camera = world.createObject("Camera");
  camera.transform().setPosition({0, 12, -20});
  camera.transform().setRotation(sb::eulerDegrees(25, 0, 0));
  camera.addComponent<sb::Camera>();
  world.createObject("Sun").addComponent<sb::Light>();

  static const std::shared_ptr<const sb::Mesh> meshes[] = {
      sb::boxMesh({4, 0.4f, 8}), sb::cylinderMesh(0.5f, 3, 12), sb::rampMesh(4, 4, 1),
      sb::ribbonMesh(sb::turnFrames(10, 90, 10, 16), 4, 0.4f)};
  for (int i = 0; i < 200; ++i) {
    sb::GameObject& o = world.createObject("Piece");
    o.transform().setPosition({(i % 20 - 10) * 5.0f, 0, (i / 20) * 9.0f});
    o.addComponent<sb::MeshRenderer>(meshes[i % 4], sb::Vec4(0.3f + 0.003f * i, 0.4f, 0.5f, 1));
  }

  sb::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sb::Canvas>();
  for (int i = 0; i < 40; ++i) {
    sb::GameObject& w = world.createObject("Widget", &canvas);
    w.addComponent<sb::RectLayout>(Vec2(0, 0), Vec2(10 + (i % 8) * 150, 10 + (i / 8) * 60),
                                   Vec2(140, 50));
    w.getComponent<sb::RectLayout>()->pivot = {0, 0};
    if (i % 2 == 0) {
      w.addComponent<sb::Image>().color = {0.1f, 0.1f, 0.1f, 0.6f};
    } else {
      auto& text = w.addComponent<sb::Text>();
      text.text = "Score: " + std::to_string(i);
      text.fontSize = 28;
    }
  }
}

void BM_Frame200Meshes40Widgets(benchmark::State& state) {
  sb::World world(std::make_unique<sb::MemoryStore>(), 1);
  world.addSystem<sb::CanvasSystem>();
  sb::GlRenderer* renderer = nullptr;
  try {
    renderer = &world.addSystem<sb::GlRenderer>(sb::WindowConfig{1280, 720, "bench", true});
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  buildScene(world);
  for (int i = 0; i < 60; ++i) world.frame(1.0f / 60.0f);  // meshes, text pictures uploaded

  long long frames = 0;
  long long drawCalls = 0;
  const long long before = benchalloc::count();
  for (auto _ : state) {
    world.frame(1.0f / 60.0f);
    drawCalls += renderer->stats().drawCalls;
    ++frames;
  }
  const long long allocated = benchalloc::count() - before;
  state.counters["draw_calls_per_frame"] = static_cast<double>(drawCalls) / frames;
  state.counters["heap_allocs_per_frame"] = static_cast<double>(allocated) / frames;
  state.counters["meshes"] = renderer->stats().meshesDrawn;
  state.counters["ui_items"] = renderer->stats().uiItemsDrawn;
}
BENCHMARK(BM_Frame200Meshes40Widgets)->Unit(benchmark::kMillisecond);

// Scene 0 mid-run as the game draws it, the driver bot at the wheel: the look's budget is at
// most 150 draw calls and 200,000 triangles a frame (every pass: sky, shadow, meshes, particles,
// canvas) with no allocation. The counters give the mean and the worst frame.
void BM_RunFrameBudget(benchmark::State& state) {
  std::unique_ptr<sb::World> world;
  try {
    world = botrun::startRun(false);
  } catch (const std::runtime_error& e) {
    state.SkipWithError(e.what());
    return;
  }
  const auto* renderer = world->system<sb::Renderer>();
  long long frames = 0, calls = 0, triangles = 0, allocated = 0, ours = 0;
  int worstCalls = 0, worstTriangles = 0;
  double processor = 0.0;
  for (auto _ : state) {
    if (!botrun::midRun()) {
      state.PauseTiming();
      world.reset();
      world = botrun::startRun(false);
      renderer = world->system<sb::Renderer>();
      state.ResumeTiming();
    }
    const long long before = benchalloc::count(), oursBefore = benchalloc::ours();
    const double processorBefore = benchtime::processorSeconds();
    world->frame(botrun::kFrame);
    world->system<sb::Renderer>()->prepareAhead(*world);
    processor += benchtime::processorSeconds() - processorBefore;
    allocated += benchalloc::count() - before;
    ours += benchalloc::ours() - oursBefore;
    const sb::FrameStats& f = renderer->stats();
    calls += f.drawCalls;
    triangles += f.triangles;
    worstCalls = std::max(worstCalls, f.drawCalls);
    worstTriangles = std::max(worstTriangles, f.triangles);
    ++frames;
  }
  state.counters["draw_calls_per_frame"] = static_cast<double>(calls) / frames;
  state.counters["worst_draw_calls"] = worstCalls;
  state.counters["triangles_per_frame"] = static_cast<double>(triangles) / frames;
  state.counters["worst_triangles"] = worstTriangles;
  state.counters["heap_allocs_per_frame"] = static_cast<double>(allocated) / frames;
  // The whole frame, the rasterizer's threads included (one frame in flight: each frame waits
  // for the one before it).
  state.counters["processor_ms_per_frame"] = processor * 1000.0 / frames;
  // Without the GL driver's own (its shader compiler's) allocations.
  state.counters["our_allocs_per_frame"] = static_cast<double>(ours) / frames;
}
BENCHMARK(BM_RunFrameBudget)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
