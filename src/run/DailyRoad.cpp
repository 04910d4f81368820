/*
 * Seeds the world's random numbers from a UTC date before each scene load, and keeps that day's
 * best score apart from the high score. The presence of a DailyRoad system in the world is what
 * selects the daily rules, so start() adds it before loading the scene.
 */
#include "run/DailyRoad.h"

#include <ctime>

#include "content/Scenes.h"
#include "economy/PersistentKeys.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

CivilDate todayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // tm_year counts from 1900 and tm_mon from 0, so December 2026 arrives as 126 and 11.
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

std::uint64_t dailySeed(const CivilDate& date) {
  // splitmix64 of the date's number: neighbouring days get unrelated roads.
  std::uint64_t z = static_cast<std::uint64_t>(date.number()) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

DailyRoad* DailyRoad::of(sb::World& world) { return world.system<DailyRoad>(); }

void DailyRoad::start(sb::World& world) {
  DailyRoad* daily = of(world);
  // A world already on the daily road keeps its date, so a run restarted after midnight UTC still
  // gets the same road.
  if (!daily) world.addSystem<DailyRoad>(todayUtc());
  world.loadScene(content::kRunScene);
}

void DailyRoad::beforeSceneLoad(sb::World& world) { world.random().setSeed(dailySeed(date)); }

namespace dailyroad {

std::int32_t best(sb::World& world) {
  sb::Store& s = world.store();
  if (const DailyRoad* daily = DailyRoad::of(world))
    return s.getInt(keys::dailyDate) == daily->date.number() ? s.getInt(keys::dailyBest) : 0;
  return s.getInt(keys::highScore);
}

void storeBest(sb::World& world, std::int32_t score) {
  sb::Store& s = world.store();
  if (const DailyRoad* daily = DailyRoad::of(world)) {
    // A best from another date no longer counts, so the new score replaces it even when lower.
    if (s.getInt(keys::dailyDate) != daily->date.number()) {
      s.setInt(keys::dailyDate, daily->date.number());
      s.setInt(keys::dailyBest, score);
    } else if (s.getInt(keys::dailyBest) < score) {
      s.setInt(keys::dailyBest, score);
    }
    return;
  }
  // With no high score stored yet, any score is written, even 0.
  if (!s.hasKey(keys::highScore) || s.getInt(keys::highScore) < score)
    s.setInt(keys::highScore, score);
}

}  // namespace dailyroad
