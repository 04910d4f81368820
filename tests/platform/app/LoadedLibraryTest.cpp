// Libraries the engine loads when first needed (the text and sound libraries) say what is
// missing, so that the game can go on without them and tell why.
#include <gtest/gtest.h>

#include "platform/app/LoadedLibrary.h"

namespace {

TEST(LoadedLibrary, FindsFunctionsAndSaysWhatIsMissing) {
  sb::LoadedLibrary sdl("libSDL2-2.0.so.0");
  unsigned (*ticks)() = nullptr;
  sdl.find(ticks, "SDL_GetTicks");
  ASSERT_TRUE(ticks);
  EXPECT_EQ(sdl.why(), "");

  void (*none)() = reinterpret_cast<void (*)()>(1);
  sdl.find(none, "SDL_NoSuchFunction");
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(sdl.why(), "libSDL2-2.0.so.0 has no SDL_NoSuchFunction");

  sb::LoadedLibrary missing("libswitchback-no-such-library.so");
  void (*any)() = reinterpret_cast<void (*)()>(1);
  missing.find(any, "anything");
  EXPECT_EQ(any, nullptr);
  EXPECT_EQ(missing.why().rfind("cannot load libswitchback-no-such-library.so", 0), 0u)
      << missing.why();
}

}  // namespace
