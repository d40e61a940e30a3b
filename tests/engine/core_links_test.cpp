// Which outbound addresses the app opens.
#include <gtest/gtest.h>

#include "engine/services.h"

TEST(LinksTest, OnlyPlainHttpsAndMailtoAddressesAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://play.google.com/store/apps/details?id=com.bibo.roadcross", true},
      {"mailto:hello@example.org?subject=Bibo", true},
      {"http://example.org", false},                 // not encrypted
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},            // a space would split the argument list
      {"https://example.org/\n--help", false},
      {"--help", false},                              // an option, not an address
      {"", false},
      {"mailto:", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::IsOpenableAddress(c.url), c.ok) << c.url;
}
