/*
 * Turns option text into either an empty string, which CLI11 takes as a pass, or the message the
 * player sees. The validators at the end are thin wrappers: the two count checks share countError
 * and the two file checks share fileError, each pair differing by one flag. Nothing is stored, and
 * the option's text is left unchanged.
 */
#include "cli/OptionChecks.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace checks {

namespace {
// Room for the longest run a headless frame budget can count (far more than a player plays).
constexpr double kMostSeconds = 1e9;

// `value` is meaningful only when this returns true. The digit test comes first, so a sign, a
// space or hex fails with `tooBig` false; 18446744073709551616 passes that test and then sets
// `tooBig`.
bool wholeNumber(const std::string& text, std::uint64_t& value, bool& tooBig) {
  tooBig = false;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  tooBig = error == std::errc::result_out_of_range;
  return error == std::errc() && end == text.data() + text.size();
}

std::string countError(const std::string& text, bool zeroAllowed) {
  std::uint64_t value = 0;
  bool tooBig = false;
  if (wholeNumber(text, value, tooBig) && (zeroAllowed || value > 0)) return {};
  if (tooBig) return "'" + text + "' does not fit in 64 bits";
  return "wants a whole number from " + std::string(zeroAllowed ? "0" : "1") + ", not '" + text +
         "'";
}

// Null means stat failed, an empty string a regular file, and other text names what is there
// instead. Links are followed, so a link to a file counts as a file.
const char* kindOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return nullptr;
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  return "not a regular file";
}

std::string fileError(const std::string& path, bool mustExist) {
  if (path.empty()) return "wants a file name, not an empty one";
  const char* kind = kindOf(path);
  if (!kind) return mustExist ? "cannot find '" + path + "'" : std::string();
  if (*kind) return "'" + path + "' is " + kind + ", not a file";
  return {};
}
}  // namespace

CLI::Validator positiveCount() {
  return CLI::Validator([](std::string& v) { return countError(v, false); }, "N");
}

CLI::Validator unsigned64() {
  return CLI::Validator([](std::string& v) { return countError(v, true); }, "N");
}

CLI::Validator gameSeconds() {
  return CLI::Validator(
      [](std::string& v) {
        char* end = nullptr;
        const double seconds = std::strtod(v.c_str(), &end);
        // Empty text needs its own test, because strtod then leaves `end` on the terminator as a
        // full parse does. strtod also reads "inf" and "nan", hence isfinite.
        if (v.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0 ||
            seconds > kMostSeconds)
          return "wants a time in seconds above 0 and up to 1e9, not '" + v + "'";
        return std::string();
      },
      "SECONDS");
}

CLI::Validator storeFile() {
  return CLI::Validator([](std::string& v) { return fileError(v, false); }, "FILE");
}

CLI::Validator inputFile() {
  return CLI::Validator([](std::string& v) { return fileError(v, true); }, "FILE");
}

}  // namespace checks
