#pragma once

// Runs the built switchback program, for the tests of its options and its runs.

#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace sbtest {

struct ProgramResult {
  int code = -1;
  std::string out;  // standard output and error together
};

// `environment` goes before the program on its command line, e.g. "env -u DISPLAY".
inline ProgramResult runProgram(const std::string& args, const std::string& environment = "") {
  const std::string command = environment + " " + SWITCHBACK_BINARY + " " + args + " 2>&1";
  ProgramResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A save file as the game writes it, past the tutorial, so a run lays the endless road.
inline void writeStorePastTheTutorial(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
               "INSERT INTO prefs VALUES ('Tutorial', 2);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace sbtest
