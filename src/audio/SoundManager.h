#pragma once

#include "platform/core/Component.h"

// Marks the object that holds a scene's sound sources; it does nothing by itself.
class SoundManager : public sb::Component {};
