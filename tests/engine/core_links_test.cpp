// SPDX-License-Identifier: MIT
// Which outbound addresses the app opens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services.h"

namespace {
// The query keys an app's own addresses use: a store page's "id", a channel's "sub_confirmation".
const std::vector<std::string> kKeys = {"id", "sub_confirmation"};
}  // namespace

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
  for (auto& c : cases) EXPECT_EQ(eng::IsOpenableAddress(c.url, kKeys), c.ok) << c.url;
  // Long addresses are refused with a reason that says so, not a failed start of the handler.
  std::string why;
  EXPECT_TRUE(eng::CheckOpenableAddress("https://example.org/" + std::string(2000, 'a'), kKeys, &why)) << why;
  EXPECT_FALSE(eng::CheckOpenableAddress("https://example.org/" + std::string(3 << 20, 'a'), kKeys, &why));
  EXPECT_NE(why.find("longer than 2048"), std::string::npos) << why;
  EXPECT_FALSE(eng::CheckOpenableAddress("mailto:x@example.org?attach=/etc/passwd", kKeys, &why));
  EXPECT_NE(why.find("'attach'"), std::string::npos) << why;
}

TEST(LinksTest, TheQueryKeysOfHttpsAddressesAreTheAppsOwn) {
  struct Case {
    std::vector<std::string> keys;
    const char* url;
    bool ok;
  } cases[] = {
      {{}, "https://example.org/a", true},
      {{}, "https://example.org/a?id=1", false},
      {{"id"}, "https://example.org/a?id=1", true},
      {{"id"}, "https://example.org/a?id=1&ref=2", false},
      {{"id", "ref"}, "https://example.org/a?id=1&ref=2", true},
      {{"ref"}, "mailto:x@example.org?subject=Hi", true},    // a mail's keys are the mail's own
      {{"attach"}, "mailto:x@example.org?attach=a", false},  // and no app adds to them
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(eng::CheckOpenableAddress(c.url, c.keys, &why), c.ok) << c.url;
    if (!c.ok) { EXPECT_NE(why.find("query key"), std::string::npos) << why; }
  }
}
