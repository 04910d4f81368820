#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/WorldSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Bitmap.h"

namespace sb {

// What one frame cost the renderer.
struct FrameStats {
  int drawCalls = 0;
  int meshesDrawn = 0;  // copies drawn in the main pass
  int triangles = 0;    // over every pass
  int uiItemsDrawn = 0;
  int uploads = 0;   // meshes, sprites and text pictures sent to the GPU
  int programs = 0;  // shader programs compiled and linked
};

// Draws the world through its camera, then the canvas, then the immediate-mode labels. The GLES
// renderer puts it on screen; the null renderer gathers the same lists and draws nothing.
class Renderer : public WorldSystem {
 public:
  RenderSettings settings;

  const FrameStats& stats() const { return stats_; }
  // The size in pixels frames are drawn at (the window's drawable size on high-DPI screens).
  virtual Vec2 drawableSize() const = 0;
  // Writes the next presented frame to a PNG file; returns false when this renderer cannot.
  virtual bool requestScreenshot(const std::string& path) = 0;
  // The last presented frame, or an empty bitmap when nothing was drawn.
  virtual Bitmap lastFrame() const { return {}; }
  // Called by the windowed loop between frames, with the last frame's lists still standing: work
  // the coming frames will need, done before they are due.
  virtual void prepareAhead(World&) {}
  // Still making, a share in each gap between frames, what the world's first drawn frame needs:
  // a scene's veil holds meanwhile, so that the frame it lifts in has only its drawing to do.
  virtual bool preparing() const { return false; }

 protected:
  FrameStats stats_;
};

}  // namespace sb
