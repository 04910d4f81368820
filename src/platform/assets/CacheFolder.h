#pragma once

#include <string>

namespace sb {

// The user's cache folder for this game (XDG_CACHE_HOME, else ~/.cache, then "switchback"),
// created if missing; empty when there is no home to put it in. What is kept there can be
// made again, so the game never depends on it.
std::string userCacheFolder();

}  // namespace sb
