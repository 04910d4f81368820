/*
 * Hands window signals straight to an application running in its own window and checks what it
 * does about focus and quitting. A pref set in memory must be in the SQLite file once focus is
 * lost, which is seen through a second connection, and a playing source must hold its place until
 * focus returns. The store lives in a fresh temporary folder that goes at the end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/SdlInput.h"
#include "platform/store/Store.h"

namespace {

// Opens its own read-only connection, so it sees only what has been committed to the file, not
// what the application holds in memory. A missing row gives -1, and so does a failed open or
// prepare, because stepping a null statement never returns SQLITE_ROW.
int storedValue(const std::string& file, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

// A windowed application on SDL's offscreen driver, as ctest runs it.
TEST(Application, LosingFocusSavesTheStoreAndHoldsTheSoundUntilFocusReturns) {
  char pattern[] = "/tmp/sbappXXXXXX";
  const std::string dir = mkdtemp(pattern);
  sb::AppOptions options;
  options.storePath = dir + "/s.sqlite";
  options.windowWidth = 200;
  options.windowHeight = 100;
  std::unique_ptr<sb::Application> app;
  try {
    app = std::make_unique<sb::Application>(options);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << "no window here: " << e.what();
  }
  sb::World& world = app->world();
  auto& source = world.createObject("Music").addComponent<sb::AudioSource>();
  auto clip = std::make_shared<sb::AudioClip>();
  clip->samples.assign(44100 * 5, 0);
  source.clip = clip;
  source.play();
  world.frame(1.0f / 60.0f);
  world.store().setInt("Paracik", 77);

  sb::WindowSignals lost;
  lost.focusLost = true;
  // The result of handle tells whether to quit: false for both focus changes, true for the quit
  // signal below.
  EXPECT_FALSE(app->handle(lost));
  EXPECT_FALSE(app->focused());
  EXPECT_EQ(storedValue(options.storePath, "Paracik"), 77) << "saved on the way out";
  const float heldAt = source.playbackTime();
  // A sound still running would move on by about 0.15 s here, well past the 0.01 s tolerance
  // below.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(source.isPlaying()) << "held, not ended";
  EXPECT_NEAR(source.playbackTime(), heldAt, 0.01f);

  sb::WindowSignals back;
  back.focusGained = true;
  EXPECT_FALSE(app->handle(back));
  EXPECT_TRUE(app->focused());
  EXPECT_TRUE(source.isPlaying());
  sb::WindowSignals quit;
  quit.quit = true;
  EXPECT_TRUE(app->handle(quit));
  // The application goes first, so that its store is no longer in use when the folder is removed.
  app.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
