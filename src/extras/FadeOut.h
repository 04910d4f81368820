#pragma once

#include "platform/core/Component.h"

// Makes its object rise along its own up axis for a second, then removes it (the coin's "+N"),
// giving it back to its pool when it came from one.
class FadeOut : public sb::Component {
 public:
  const sb::Operations& operations() const override;

 protected:
  void onStart() override;
  void onReuse() override;
  void onLateUpdate() override;

 private:
  void DestroyIt();

  float movementSpeed = 1.0f;  // scene units a second
};

// Carried by some objects of the scenes; it does nothing.
class FadeOutt : public sb::Component {};
