/*
 * Checks which addresses count as web links and how an accepted one reaches the program that opens
 * it. A recording opener takes the place of the real one and keeps the arguments it was started
 * with, so the tests can compare them with the address. Refusals and failed starts are read from
 * the return value and the captured log.
 */
#include "platform/open_link.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log.h"
#include "unit/platform/recording_opener.h"

namespace fs = std::filesystem;
using link_test::RecordingOpener;

TEST(IsWebAddress, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
  struct Case {
    const char* url;
    bool web;
  };
  // The scheme matches in either case, a host must follow the slashes, and a space or line break
  // refuses the whole address.
  const Case cases[] = {
      {"https://example.com/game", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/A?b=c", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond line", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::IsWebAddress(c.url), c.web) << c.url;
}

TEST(OpenLink, HandsTheAddressToTheOpenerAsItsOneArgumentWithNoShellInBetween) {
  RecordingOpener opener;
  // The file appears if something runs the touch command inside the address. ${IFS} stands in for
  // a space there, since IsWebAddress refuses spaces.
  const fs::path marker = opener.dir() / "pwned";
  // Shell syntax in the address must reach the opener as plain text.
  const std::string url =
      "https://example.com/?q=$(touch${IFS}" + marker.string() + ")&x=`id`;echo|cat>'\"";
  EXPECT_TRUE(pf::OpenLink(url));
  EXPECT_EQ(opener.Wait(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST(OpenLink, RefusesAnythingButAWebAddressWithoutStartingTheOpener) {
  RecordingOpener opener;
  pf::LogCapture log;
  EXPECT_FALSE(pf::OpenLink("file:///etc/passwd"));
  EXPECT_FALSE(pf::OpenLink(""));
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "not an http or https address"));
  // The opener runs apart from the test, so a short wait gives a wrongly started one time to leave
  // its record.
  EXPECT_EQ(opener.Wait(0.3), "");
}

TEST(OpenLink, ReportsAnOpenerThatCannotBeStarted) {
  pf::LogCapture log;
  pf::SetLinkOpener("/nonexistent/bv-opener");
  EXPECT_FALSE(pf::OpenLink("https://example.com"));
  // The opener is a setting that outlives this test, so it is put back for the tests that follow.
  pf::SetLinkOpener("xdg-open");
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "cannot start /nonexistent/bv-opener"));
}
