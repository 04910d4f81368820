#pragma once

#include <memory>
#include <string>

#include "achievements/main/Picture.h"
#include "platform/ui/Sprite.h"

// The sprite an image widget shows for a record's picture: the named shape in white, so the
// widget's colour tints it. Drawn once per shape and shared. An unknown shape draws a plain disc.
std::shared_ptr<const sb::Sprite> spriteOf(const Laurelite::Main::Picture& picture);
// Whether the shape has a drawing of its own.
bool knownShape(const std::string& shape);
