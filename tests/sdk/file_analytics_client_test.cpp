#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/FileAnalyticsClient.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using nlohmann::json;
using sdk::FileAnalyticsClient;

// Long enough that only Flush and destruction write during a test.
constexpr std::chrono::hours kNoTimedFlush{24};

// A final newline adds no entry, because getline finds nothing after it. A blank or broken line
// makes json::parse throw, which fails the test, so every caller also checks that the file holds
// valid JSON.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::istringstream in(test::ReadFile(file));
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  return lines;
}

// Records which answer it was told.
struct AnswerProbe : sdk::TrackingAuthorizationListener {
  void OnTrackingNotDetermined() override { heard.push_back("not determined"); }
  void OnTrackingRestricted() override { heard.push_back("restricted"); }
  void OnTrackingDenied() override { heard.push_back("denied"); }
  void OnTrackingAuthorized() override { heard.push_back("authorized"); }
  std::vector<std::string> heard;
};

class FileAnalytics : public ::testing::Test {
 protected:
  std::unique_ptr<FileAnalyticsClient> MakeClient(
      sdk::TrackingAnswer answer = sdk::TrackingAnswer::Authorized) {
    return std::make_unique<FileAnalyticsClient>(file_, sdk::FileAnalyticsOptions{kNoTimedFlush, answer});
  }
  // Declared before file_, whose initialiser uses it; members are initialised in declaration
  // order.
  test::TempDir dir_;
  std::filesystem::path file_ = dir_ / "analytics.jsonl";
  eng::ScopedLogCapture log_;
};

TEST_F(FileAnalytics, EveryEventReportedBeforeACleanShutdownIsInTheFile) {
  auto client = MakeClient();
  AnswerProbe probe;
  // Comes before Initialize on purpose: the request is itself an event and takes seq 1, which
  // leaves seq 2 for initialize.
  client->RequestTrackingAuthorization(probe);
  client->Initialize();
  client->NewDesignEvent("Play Button Clicked");
  client->NewProgressionEvent(sdk::ProgressionStatus::Start, "Level_0");
  client->NewResourceEvent(sdk::ResourceFlow::Sink, "Cash", 500, "", "");
  client->NewAdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, "Admob",
                     "ca-app-pub-3940256099942544/5224354917");
  // Destruction writes what is still held back, so the file may only be read after this.
  client.reset();

  // Whole objects are compared, so an extra or missing key fails the test. The empty item type and
  // id must appear as empty strings, and no frame key is expected because no world runs here.
  std::vector<json> expected = {
      {{"seq", 1}, {"kind", "tracking_authorization"}, {"answer", "authorized"}},
      {{"seq", 2}, {"kind", "initialize"}},
      {{"seq", 3}, {"kind", "design"}, {"eventId", "Play Button Clicked"}},
      {{"seq", 4}, {"kind", "progression"}, {"status", "start"}, {"progression", "Level_0"}},
      {{"seq", 5},
       {"kind", "resource"},
       {"flow", "sink"},
       {"currency", "Cash"},
       {"amount", 500},
       {"itemType", ""},
       {"itemId", ""}},
      {{"seq", 6},
       {"kind", "ad"},
       {"action", "failed show"},
       {"adType", "rewarded video"},
       {"network", "Admob"},
       {"placement", "ca-app-pub-3940256099942544/5224354917"}},
  };
  EXPECT_EQ(ReadLines(file_), expected);
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(FileAnalytics, ManyEventsAcrossFlushesArriveOnceEachAndInOrder) {
  auto client = MakeClient();
  for (int i = 0; i < 3000; ++i) {
    client->NewDesignEvent("e" + std::to_string(i));
    // Flushes after events 0, 700, 1400, 2100 and 2800. The last 199 events, 2801 to 2999, are
    // left for the destructor, so both ways of writing are covered.
    if (i % 700 == 0) client->Flush();
  }
  client.reset();
  auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 3000u);
  for (int i = 0; i < 3000; ++i) {
    // Numbering starts at 1 while the vector starts at 0. ASSERT stops at the first mismatch
    // instead of reporting thousands that follow from it.
    ASSERT_EQ(lines[static_cast<size_t>(i)]["seq"], i + 1);
    ASSERT_EQ(lines[static_cast<size_t>(i)]["eventId"], "e" + std::to_string(i));
  }
}

TEST_F(FileAnalytics, FlushWritesWhileTheClientLivesAndALaterRunAppends) {
  // The seeded line ends in a newline, so what is appended starts on a line of its own. Two lines
  // at the end show that opening the file did not empty it.
  test::WriteFile(file_, "{\"seq\":1,\"kind\":\"initialize\"}\n");
  auto client = MakeClient();
  client->NewDesignEvent("Setting Clicked");
  client->Flush();
  // The client is still alive here, so the second line can only have come from Flush.
  auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["eventId"], "Setting Clicked");
}

TEST_F(FileAnalytics, TextThatIsNotUtf8StillGivesAValidLine) {
  auto client = MakeClient();
  // The byte 0xFF occurs nowhere in valid UTF-8, and the JSON library's default dump throws on
  // such text. The space after it ends the hex escape; a "b" directly behind would be read as a
  // further hex digit.
  client->NewDesignEvent("bad \xFF byte");
  client.reset();
  auto lines = ReadLines(file_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "design");
}

TEST_F(FileAnalytics, FileThatCannotBeOpenedIsReportedOnceAndNothingBreaks) {
  // The folder in between is never created, so opening the file fails. Two events, a flush and the
  // destruction follow, yet only one log entry may result.
  auto missing = dir_ / "no such folder" / "analytics.jsonl";
  auto client = std::make_unique<FileAnalyticsClient>(missing, sdk::FileAnalyticsOptions{kNoTimedFlush});
  client->NewDesignEvent("a");
  client->Flush();
  client->NewDesignEvent("b");
  client.reset();
  EXPECT_EQ(log_->Entries().size(), 1u);
  EXPECT_TRUE(log_->Contains(missing.string()));
}

// Runs the fixture once per answer. The enum of the same name must be written with sdk:: because
// this class hides nothing but shares its name.
class TrackingAnswer : public FileAnalytics, public ::testing::WithParamInterface<sdk::TrackingAnswer> {};

TEST_P(TrackingAnswer, ReachesTheListenerAndTheFile) {
  auto client = MakeClient(GetParam());
  AnswerProbe probe;
  client->RequestTrackingAuthorization(probe);
  client.reset();
  // Comparing the whole vector also proves that exactly one callback came. The probe's texts are
  // written by hand and must match those of NameOf.
  EXPECT_EQ(probe.heard, std::vector<std::string>{sdk::NameOf(GetParam())});
  EXPECT_EQ(ReadLines(file_).at(0)["answer"], sdk::NameOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Answers, TrackingAnswer,
                         ::testing::Values(sdk::TrackingAnswer::NotDetermined,
                                           sdk::TrackingAnswer::Restricted, sdk::TrackingAnswer::Denied,
                                           sdk::TrackingAnswer::Authorized));

class FileAnalyticsInAWorld : public test::WorldTest {
 protected:
  test::TempDir dir_;
};

TEST_F(FileAnalyticsInAWorld, LinesCarryTheFrameTheyWereReportedIn) {
  auto file = dir_ / "analytics.jsonl";
  {
    // The inner scope destroys the client, and so writes its line, before the file is read below.
    FileAnalyticsClient client(file, {kNoTimedFlush});
    Frames(3);
    client.NewDesignEvent("Play Button Clicked");
  }
  EXPECT_EQ(ReadLines(file).at(0)["frame"], 3);
}

TEST(AnalyticsHolder, DropsEventsUntilAClientIsPutInForceAndHandsBackThePreviousOne) {
  // Use returns the client it replaces. It is kept so that the last steps can put it back for
  // later tests; with nullptr in force, Client() must still give something callable.
  auto original = sdk::Analytics::Use(nullptr);
  sdk::Analytics::Client().NewDesignEvent("dropped");
  AnswerProbe probe;
  sdk::Analytics::Client().RequestTrackingAuthorization(probe);
  EXPECT_EQ(probe.heard, std::vector<std::string>{"not determined"});  // never leaves the game waiting

  test::TempDir dir;
  auto fileClient =
      std::make_shared<FileAnalyticsClient>(dir / "a.jsonl", sdk::FileAnalyticsOptions{kNoTimedFlush});
  sdk::Analytics::Use(fileClient);
  EXPECT_EQ(&sdk::Analytics::Client(), fileClient.get());
  EXPECT_EQ(sdk::Analytics::Use(original), fileClient);
  EXPECT_EQ(&sdk::Analytics::Client(), original.get());
}

}  // namespace

namespace {

// A run killed in the middle of a write leaves a last line without its end; the next run cuts it
// off, says so, and its own events start on a line of their own.
TEST_F(FileAnalytics, ATornLastLineIsCutOffBeforeAnythingIsAppended) {
  const std::string whole = R"({"seq":32,"kind":"design","eventId":"a"})" "\n";
  struct Case {
    const char* label;
    std::string before;
    std::string kept;
    const char* said;  // empty: nothing is cut
  };
  const Case cases[] = {
      {"TornAfterWholeLines", whole + R"({"seq":33,)", whole, "(10 bytes at byte 41, "},
      {"OnlyATornLine", R"({"seq":1,"kind":"ini)", "", "(20 bytes at byte 0, "},
      {"TornLineLongerThanAChunk", whole + std::string(10000, 'x'), whole, "(10000 bytes at byte 41, "},
      {"WholeLines", whole, whole, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log_->Clear();
    test::WriteFile(file_, c.before);
    MakeClient()->NewDesignEvent("b");
    const std::string after = test::ReadFile(file_);
    ASSERT_EQ(after.substr(0, c.kept.size()), c.kept);
    EXPECT_EQ(json::parse(after.substr(c.kept.size()))["eventId"], "b");
    EXPECT_EQ(after.back(), '\n');
    if (*c.said == 0) {
      EXPECT_TRUE(log_->Entries().empty());
      continue;
    }
    EXPECT_TRUE(log_->Contains("Analytics file '" + file_.string() + "' ended in a torn line " + c.said +
                               "an event cut short when a run was stopped while writing); it is cut off."));
  }
}

}  // namespace
