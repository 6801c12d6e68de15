/*
 * Checks which links the engine hands on for opening and how they reach the program that opens
 * them. The fixture puts a recording opener into the world's UrlService, so Application::OpenURL
 * runs its usual path while the tests read what arrived, and no browser starts. The
 * SystemUrlOpener tests need no world: they start real programs and call WaitForOpeners before
 * they look at the file or the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using eng::RecordingUrlOpener;
using eng::UrlService;

class UrlTest : public test::WorldTest {
 protected:
  // The default initializer of opener_ runs before this body, so the service receives a recorder
  // that already exists and that the test can go on reading.
  UrlTest() { world().Service<UrlService>().SetOpener(opener_); }
  std::shared_ptr<RecordingUrlOpener> opener_ = std::make_shared<RecordingUrlOpener>();
};

struct UrlCase {
  const char* url;
  // Compared as a whole with RefusalOf and again as the end of the logged error, so a reworded
  // refusal has to be changed here too.
  const char* refusal;  // empty: opened
};

const UrlCase kUrls[] = {
    {"https://play.google.com/store/apps/developer?id=Shop+Games", ""},
    {"http://example.com/privacy", ""},
    {"HTTPS://EXAMPLE.COM/", ""},
    {"market://details?id=com.example.shop", ""},
    {"itms-apps://itunes.apple.com/app/id123456", ""},
    {"", "the link is empty"},
    {"file:///etc/passwd", "links of the scheme 'file' are not opened"},
    {"javascript:alert(1)", "links of the scheme 'javascript' are not opened"},
    {"data:text/html,hello", "links of the scheme 'data' are not opened"},
    {"www.example.com", "the link has no scheme"},
    {"https:example.com", "the link names no host"},
    {"https:///etc/passwd", "the link names no host"},
    {"https://", "the link names no host"},
    {"https://example.com/\nX-Injected: 1", "the link contains a control character"},
    {"https://example.com/\x7f", "the link contains a control character"},
};

TEST_F(UrlTest, OnlyWebAndStoreLinksReachTheOpener) {
  for (const UrlCase& c : kUrls) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(eng::RefusalOf(c.url), c.refusal);
    // The recorder keeps the links of earlier cases, so each case is judged by growth; the log is
    // cleared instead, or an earlier refusal could pass for this one.
    const size_t before = opener_->opened().size();
    log_->Clear();
    eng::Application::OpenURL(c.url);
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(opener_->opened().size(), before + (refused ? 0 : 1));
    const auto entries = log_->Entries();
    // Only the end of the message is compared. For an accepted link the refusal is empty, so an
    // error ending in "not opened: " would still be caught.
    const bool errorLogged = std::any_of(entries.begin(), entries.end(), [&](const eng::LogEntry& e) {
      return e.level == eng::LogLevel::Error && e.message.ends_with(std::string("not opened: ") + c.refusal);
    });
    EXPECT_EQ(errorLogged, refused);
  }
}

TEST_F(UrlTest, AnOverlongLinkIsRefused) {
  // 20 characters of address and 5000 of path make 5020; the prefix is valid by itself, so only
  // the length can cause the refusal.
  EXPECT_FALSE(world().Service<UrlService>().Open("https://example.com/" + std::string(5000, 'a')));
  EXPECT_TRUE(opener_->opened().empty());
}

TEST_F(UrlTest, ShellMetacharactersReachTheOpenerAsOneLiteralLink) {
  const std::string url = "https://x.example/?a=1;rm -rf ~&b=$(id)";
  eng::Application::OpenURL(url);
  ASSERT_EQ(opener_->opened().size(), 1u);
  EXPECT_EQ(opener_->opened()[0], url);
}

TEST_F(UrlTest, HeadlessRunsRecordLinksInsteadOfStartingAnything) {
  // This service never gets SetOpener, so the cast shows which opener it chose by itself; it gives
  // null for another kind.
  UrlService fresh(world());
  auto* recorder = dynamic_cast<RecordingUrlOpener*>(&fresh.opener());
  ASSERT_TRUE(recorder);
  EXPECT_TRUE(fresh.Open("https://example.com/"));
  EXPECT_EQ(recorder->opened().size(), 1u);
}

// The system opener runs a real program: a probe that writes the number of arguments it got
// and the first one to a file. Were the link passed through a shell, the `$(touch ...)` and
// `;touch ...` parts would create the marker files.
TEST(SystemUrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  const std::string out = (dir / "args").string();
  const std::string marker = (dir / "marker").string();
  // With sh -c, the first word after the script becomes $0 and the next $1. Here $0 is the output
  // file and the link added at the end is $1, so $# is 1 when it arrives whole.
  eng::SystemUrlOpener opener({"/bin/sh", "-c", "printf '%s\\n' \"$#\" \"$1\" > \"$0\"", out});
  const std::string url =
      "https://x.example/?a=1;touch " + marker + "1&b=$(touch " + marker + "2)`touch " + marker + "3`";
  opener.Open(url);
  opener.WaitForOpeners();
  EXPECT_EQ(test::ReadFile(out), "1\n" + url + "\n");
  for (const char* n : {"1", "2", "3"}) EXPECT_FALSE(std::filesystem::exists(marker + n)) << n;
}

TEST(SystemUrlOpener, AMissingOpenerProgramIsAnError) {
  eng::ScopedLogCapture log;
  eng::SystemUrlOpener opener({"/nonexistent/xdg-open"});
  opener.Open("https://example.com/");
  opener.WaitForOpeners();
  EXPECT_TRUE(log->Contains("Cannot start '/nonexistent/xdg-open' to open the link 'https://example.com/': "))
      << "names the address it tried";
}

}  // namespace
