#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sb {

// Sounds made in code are made once per build of the program on a machine. The first launch
// writes a clip's samples to the user's cache folder (userCacheFolder, then "clips"), and later
// launches of the same build read them back instead of making them (one file per installed
// program and clip).
// A file written by another build, or one that is short or damaged, is made again and replaced;
// with no cache folder to be had every launch makes its clips. Names are letters, digits, '-' and
// '_'.
std::shared_ptr<AudioClip> cachedClip(const std::string& name,
                                      const std::function<std::shared_ptr<AudioClip>()>& make);
// The same for the program file at `program` (cachedClip names the running one).
std::shared_ptr<AudioClip> cachedClip(const std::filesystem::path& program, const std::string& name,
                                      const std::function<std::shared_ptr<AudioClip>()>& make);

// Where cachedClip keeps its files; empty when there is nowhere to keep them.
std::filesystem::path clipCacheFolder();

}  // namespace sb
