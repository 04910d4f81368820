/*
 * Gathers afresh on each call; before the first render() the view stays default.
 */
#include "platform/render/NullRenderer.h"

namespace sb {

const SceneView& NullRenderer::scene() {
  if (world_) gatherScene(*world_, view_);
  return view_;
}

}  // namespace sb
