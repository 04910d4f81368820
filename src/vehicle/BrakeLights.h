#pragma once

#include "platform/render/Light.h"

// The brake lights' two rules, kept apart from the wheel component so that the night rule can be
// checked without the lighting that decides when it is night.
namespace brakelights {

// A press brightens both lights by 2, at night only.
void onPress(bool night, sb::Light* first, sb::Light* second);
// A release dims both by 2 while the first is brighter than 3, day or night: a press by day
// followed by a release never dims a light that was not brightened, and 3 is not brighter than 3.
void onRelease(sb::Light* first, sb::Light* second);

}  // namespace brakelights
