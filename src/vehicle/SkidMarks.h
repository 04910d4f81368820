#pragma once

#include "platform/core/Component.h"

// Scene objects of the cars carry it; it does nothing.
class SkidMarks : public sb::Component {};
