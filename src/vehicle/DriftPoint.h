#pragma once

#include "platform/core/Component.h"

// Scene objects on the road may carry it; it does nothing.
class DriftPoint : public sb::Component {};
