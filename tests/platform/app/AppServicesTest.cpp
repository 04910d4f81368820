/*
 * Checks which addresses are passed on to the desktop's opener and that a headless world opens
 * none, with a recording launcher in place of a real process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TestWorld.h"
#include "platform/app/AppServices.h"

namespace {

// The scheme may be in capitals, but a host must follow the slashes, and a space or line break
// anywhere refuses the address.
TEST(AppServices, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://www.youtube.com/@laurelite", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=c", true},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"-https://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https:example.com", false},
      {"", false},
  };
  for (const auto& [url, opens] : cases) {
    std::vector<std::vector<std::string>> launched;
    sb::AppServices services(false);
    // Keeps the arguments instead of starting a program. A refused address must not reach the
    // launcher at all, and an accepted one arrives unchanged as a single argument.
    services.setLauncher([&](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    EXPECT_EQ(services.openWebPage(url), opens) << url;
    if (opens)
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}})) << url;
    else
      EXPECT_TRUE(launched.empty()) << url;
  }
}

TEST(AppServices, AHeadlessWorldNeverOpensAPage) {
  sbtest::TestWorld t;
  auto* services = t.world.system<sb::AppServices>();
  ASSERT_NE(services, nullptr);
  EXPECT_FALSE(services->openWebPage("https://example.com"));
  EXPECT_FALSE(services->quitRequested());
  // Quitting only raises a request that can be read back.
  services->quit();
  EXPECT_TRUE(services->quitRequested());
}

}  // namespace
