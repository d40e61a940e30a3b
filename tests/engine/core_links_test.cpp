// SPDX-License-Identifier: MIT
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
      {"mailto:x@example.org?attach=/etc/passwd", false},   // a mail program would attach the file
      {"mailto:x@example.org?subject=Hi&body=Hello", true},
      {"mailto:x@example.org?subject=Hi&attach=a", false},
      {"mailto:a@b@example.org", false},
      {"mailto:-x@example.org --", false},
      {"https://example.org/\xe2\x80\xae", false},          // a right-to-left override
      {"https://example.org/%E2%80%AEgpj.exe", false},     // the same, escaped
      {"https://example.org/%e2%81%a6", false},            // an isolate
      {"https://example.org/%0a", false},                  // an escaped line break
      {"https://example.org/%zz", false},                  // a broken escape
      {"https://example.org/%4", false},
      {"https://ex\xc3\xa4mple.org/", false},                // non-ASCII host
      {"https://user@evil.example/", false},               // a user name before the host
      {"https://example.org:8443/x", true},
      {"https://example.org:84x3/x", false},
      {"https://example.org:/x", false},
      {"https://-bad.example/", false},
      {"https://example..org/", false},
      {"https://example.org/a?id=com.bibo.x", true},
      {"https://example.org/a?id=1&sub_confirmation=1", true},
      {"https://example.org/a?redirect=https://evil.example", false},
      {"https://example.org/a\"b", false},
      {"https://example.org/<script>", false},
      {"https://example.org/a#top", false},
      {"HTTPS://example.org/", false},
  };
  for (auto& c : cases) EXPECT_EQ(eng::IsOpenableAddress(c.url), c.ok) << c.url;
  // Long addresses are refused with a reason that says so, not a failed start of the handler.
  std::string why;
  EXPECT_TRUE(eng::CheckOpenableAddress("https://example.org/" + std::string(2000, 'a'), &why)) << why;
  EXPECT_FALSE(eng::CheckOpenableAddress("https://example.org/" + std::string(3 << 20, 'a'), &why));
  EXPECT_NE(why.find("longer than 2048"), std::string::npos) << why;
  EXPECT_FALSE(eng::CheckOpenableAddress("mailto:x@example.org?attach=/etc/passwd", &why));
  EXPECT_NE(why.find("'attach'"), std::string::npos) << why;
}
