/*
 * Checks an address, starts the browser command as a child process and collects ended children
 * later. openWebPage refuses a bad address before launcher_ is called, spawn records each process
 * it starts, and reap drops the ended ones at frame start and on destruction.
 */
#include "platform/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

extern char** environ;

namespace sb {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only text is lowered, so prefix has to be given in lower case.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  std::size_t host = 0;
  if (startsWithNoCase(url, "https://"))
    host = 8;
  else if (startsWithNoCase(url, "http://"))
    host = 7;
  else
    return false;
  if (host >= url.size() || url[host] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // Through the unsigned cast, bytes from 0x80 up pass; as negative chars they would compare
    // below a space and be refused.
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' || u == 0x7f;
  });
}

std::vector<std::string> browserCommand(std::string_view url) {
  return {"xdg-open", std::string(url)};
}

AppServices::AppServices(bool desktop) {
  if (desktop) launcher_ = [this](const std::vector<std::string>& argv) { return spawn(argv); };
}

AppServices::~AppServices() { reap(); }

bool AppServices::openWebPage(std::string_view url) {
  if (!isWebAddress(url) || !launcher_) return false;
  return launcher_(browserCommand(url));
}

bool AppServices::spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

// xdg-open hands the page to the browser and ends in a moment; nothing waits for it.
void AppServices::reap() {
  // With WNOHANG, waitpid gives 0 while a child still runs, so that entry stays; the pid (ended)
  // or -1 (error) removes it.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

}  // namespace sb
