#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace sb {

// What the application does for the game outside the frame: open a web page in the browser and
// quit. Pages open only for http and https addresses, by starting `xdg-open URL` as a program
// with an argument vector (never through a shell, so no address can become a command), and the
// call returns at once. Without a launcher (headless runs, tests) nothing is ever opened; tests
// put a recorder in its place to see the argument vector.
class AppServices : public WorldSystem {
 public:
  // Starts argv[0] with the arguments that follow; true once it is on its way.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // `desktop`: pages open through spawnProgram; otherwise nothing is opened.
  explicit AppServices(bool desktop);
  ~AppServices() override;
  void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // False when the address is refused or nothing could be started.
  bool openWebPage(std::string_view url);

  // The main loop ends after the frame that asked.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void beginFrame(World&) override { reap(); }

 private:
  bool spawn(const std::vector<std::string>& argv);
  void reap();

  Launcher launcher_;
  std::vector<int> children_;  // launched programs not yet reaped
  bool quitRequested_ = false;
};

// http:// or https:// (any letter case), a host, and no spaces or control characters.
bool isWebAddress(std::string_view url);
// The browser command for an address: {"xdg-open", url}.
std::vector<std::string> browserCommand(std::string_view url);

}  // namespace sb
