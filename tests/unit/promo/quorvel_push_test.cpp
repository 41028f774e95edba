/*
 * Plays whole starts of the game against a local HTTP server and checks what the promotion panel
 * requests, stores, logs and shows. A test first sets up the server's answers and local copies,
 * then calls Launch, then steps frames until the panel shows or a log line appears. The order
 * matters, because loading begins with those frames. A second Launch in the same test keeps the
 * server and the data folder, so it acts as the next start and finds the copies left by the one
 * before.
 */
#include "promo/quorvel_push.h"

#include <gtest/gtest.h>

#include "platform/time.h"
#include "ui/local_controller.h"
#include "ui/system_language.h"
#include "unit/platform/recording_opener.h"
#include "unit/promo/promo_test_env.h"

using namespace promo_test;
using http_test::Route;

namespace {

// By column, counted from 0: the version, the switch ("1" is on), the link a tap opens, the
// Android link, the Chinese picture and the picture for other languages.
const std::string kConfig =
    "v1,1,https://example.com/brick,https://example.com/android,cn.png,en.png\r\n";
// The same text without the line break, which is how it must be stored on disk.
const std::string kStored =
    "v1,1,https://example.com/brick,https://example.com/android,cn.png,en.png";

class QuorvelPushTest : public PromoTest {
 protected:
  void ServeConfig(const std::string& config) { server.Serve(kConfigPath, Route{200, config}); }
  void ServePicture(const std::string& name, int w, int h) {
    server.Serve(PicturePath(name), Route{200, PngBytes(w, h)});
  }
  // The size of what the panel's picture shows, in pixels of its picture.
  std::pair<int, int> Shown() const {
    // Pictures are told apart by size alone, so each test serves a size that cannot be mistaken
    // for another's. Without a sprite the size is (0, 0).
    const pf::Sprite* s = push->MainImg->sprite.get();
    if (!s) return {0, 0};
    return {static_cast<int>(s->nativeSize().x), static_cast<int>(s->nativeSize().y)};
  }
};

}  // namespace

TEST_F(QuorvelPushTest, AFirstStartStoresTheConfigurationAndThePictureThenShowsThePanel) {
  ServeConfig(kConfig);
  ServePicture("en.png", 48, 32);
  Launch();
  // Both conditions are needed: the flag tells that a new picture was due, the size that it has
  // reached the panel.
  ASSERT_TRUE(RunUntil([&] { return push->loadNewImg && Shown() == std::pair{48, 32}; }));
  const double pictureShownAt = pf::GameTime();
  EXPECT_FALSE(PanelShown()) << "the panel waits waitsecond after the picture";
  ASSERT_TRUE(RunToPanel());
  // The tolerance of 0.1 seconds is two of the 0.05-second frames that RunUntil steps.
  EXPECT_NEAR(pf::GameTime() - pictureShownAt, push->waitsecond, 0.1);

  // The line break after the configuration is not part of the picture's name.
  EXPECT_EQ(server.requests(), (std::vector<std::string>{kConfigPath, PicturePath("en.png")}));
  EXPECT_EQ(pf::ReadTextFile(LocalConfig()), kStored);
  auto stored = pf::ReadBinaryFile(Copies() / "en.png");
  ASSERT_TRUE(stored && stored->size() > 2);
  // The server sent a PNG, yet the copy begins with FF D8, the start of a JPEG: the picture is
  // encoded anew under its old name, so the extension says nothing about the format.
  EXPECT_EQ((*stored)[0], 0xFF);
  EXPECT_EQ((*stored)[1], 0xD8) << "kept as JPEG";
  EXPECT_EQ(PictureSize(Copies() / "en.png"), (std::pair{48, 32}));
  EXPECT_EQ(push->urlios, "https://example.com/brick");
  EXPECT_EQ(push->urlandroid, "https://example.com/android");
  EXPECT_TRUE(log.Contains("load cfg"));
  EXPECT_TRUE(log.Contains(kStored));
  EXPECT_TRUE(log.Contains("load image"));
}

TEST_F(QuorvelPushTest, TheSameVersionShowsTheCachedPictureWithoutDownloadingIt) {
  ServeConfig(kConfig);
  ServePicture("en.png", 48, 32);
  Launch();
  ASSERT_TRUE(RunToPanel());
  ServePicture("en.png", 10, 10);  // would show if it were fetched again

  Launch();
  ASSERT_TRUE(RunToPanel());
  EXPECT_FALSE(push->loadNewImg);
  EXPECT_EQ(Shown(), (std::pair{48, 32}));
  // Both starts are in this list: the configuration is fetched each time, the picture once.
  EXPECT_EQ(server.requests(),
            (std::vector<std::string>{kConfigPath, PicturePath("en.png"), kConfigPath}));
  EXPECT_TRUE(log.Contains("file://" + (Copies() / "en.png").string()));
  EXPECT_TRUE(log.Contains("load imgs end"));
}

TEST_F(QuorvelPushTest, ANewVersionReplacesTheLocalConfigurationAndDownloadsThePictureAgain) {
  // Plants the copies an earlier start would have left, with a picture of another size, so that
  // showing the old one would be noticed.
  WriteLocal("mirrowap.csv", kStored);
  WriteLocal("en.png", PngBytes(10, 10));
  // Only column 0 differs.
  ServeConfig("v2" + kConfig.substr(2));
  ServePicture("en.png", 30, 20);
  Launch();
  ASSERT_TRUE(RunToPanel());
  EXPECT_TRUE(push->loadNewImg);
  EXPECT_EQ(Shown(), (std::pair{30, 20}));
  EXPECT_EQ(server.requests(), (std::vector<std::string>{kConfigPath, PicturePath("en.png")}));
  EXPECT_EQ(pf::ReadTextFile(LocalConfig()), "v2" + kStored.substr(2));
  EXPECT_EQ(PictureSize(Copies() / "en.png"), (std::pair{30, 20}));
}

TEST_F(QuorvelPushTest, AChineseGameUsesTheChinesePicture) {
  // Launch runs this before it builds the panel, so the language is already settled when the panel
  // starts.
  makeScene = [](pf::Scene& scene) {
    EXPECT_TRUE(SetLanguageOverride("chinese", nullptr));
    scene.CreateObject("LocalController")->AddComponent<LocalController>();
  };
  ServeConfig(kConfig);
  ServePicture("cn.png", 20, 40);
  Launch();
  ASSERT_TRUE(RunToPanel());
  EXPECT_TRUE(push->chinese);
  EXPECT_EQ(Shown(), (std::pair{20, 40}));
  EXPECT_EQ(server.requests(), (std::vector<std::string>{kConfigPath, PicturePath("cn.png")}));
}

TEST_F(QuorvelPushTest, APromotionSwitchedOffWritesNothingAndShowsNothing) {
  // Only the exact text "1" switches the promotion on; "11" and " 1" come close and must still
  // count as off.
  for (const char* column1 : {"0", "", "yes", "11", " 1"}) {
    for (const bool localCopy : {false, true}) {
      SCOPED_TRACE(std::string("column 1 \"") + column1 + "\", local copy " +
                   (localCopy ? "kept" : "absent"));
      std::filesystem::remove_all(Copies());
      if (localCopy) WriteLocal("mirrowap.csv", "v0,1,https://old,x,cn.png,en.png");
      ServeConfig(std::string("v9,") + column1 + ",https://example.com,x,cn.png,en.png");
      Launch();
      ASSERT_TRUE(RunUntil([&] { return !push->pushOn; }));
      // Time for a panel that ignored the switch to appear before the check that it did not.
      RunGameSeconds(3);
      EXPECT_FALSE(PanelShown());
      // The answer carries a new version, v9, but with the switch off it must neither replace the
      // v0 copy nor create one.
      EXPECT_EQ(pf::ReadTextFile(LocalConfig()),
                localCopy ? std::optional<std::string>("v0,1,https://old,x,cn.png,en.png")
                          : std::nullopt);
      EXPECT_FALSE(std::filesystem::exists(Copies() / "en.png"));
      EXPECT_EQ(server.requests().back(), kConfigPath);
    }
  }
}

TEST_F(QuorvelPushTest, APictureNameThatIsNotAPlainFileNameIsNeverRequestedNorRead) {
  // A picture planted beside the copies: a name that climbs out would show it.
  ASSERT_TRUE(pf::WriteTextFile(dataDir() / "evil.png", PngBytes(64, 64)));
  for (const char* name :
       {"../evil.png", "..", ".", "", "   ", "\t", "sub/en.png", "sub\\en.png", "a..png"}) {
    for (const bool sameVersion : {false, true}) {
      SCOPED_TRACE(std::string("name \"") + name + (sameVersion ? "\", same version" : "\", new"));
      std::filesystem::remove_all(Copies());
      // A column after the name, so that trimming the text keeps the name's blanks.
      const std::string config = std::string("v1,1,https://example.com,x,cn.png,") + name + ",-";
      // With the same version stored, the panel goes for its cached picture instead of a download,
      // so each name is tried both as a file to read and as a request to send.
      if (sameVersion) WriteLocal("mirrowap.csv", config);
      ServeConfig(config);
      // The server's list of requests grows over the whole loop, so each pass compares against its
      // length at the start.
      const std::size_t before = server.requests().size();
      Launch();
      // Taken before the first frame, so this is the picture that the prefab brings along.
      const auto placeholder = Shown();
      ASSERT_TRUE(RunToPanel()) << "the panel still shows, with the picture it had";
      EXPECT_EQ(Shown(), placeholder);
      EXPECT_EQ(server.requests().size(), before + 1) << "only the configuration";
      EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "is not a plain file name"));
      EXPECT_TRUE(std::filesystem::exists(dataDir() / "evil.png"));
    }
  }
}

TEST_F(QuorvelPushTest, AServerThatFailsIsLoggedAndChangesNothing) {
  WriteLocal("mirrowap.csv", kStored);
  std::string downBase;
  {
    // Destroyed at the end of the block, which leaves an address where nothing listens any more.
    http_test::LocalHttpServer stopped;
    downBase = stopped.base();
  }
  server.Serve(kConfigPath, Route{200, kConfig, 3});  // slower than the timeout below
  server.Serve("/err" + kConfigPath, Route{503, "busy"});
  struct Case {
    const char* what;
    std::string base;
    const char* logged;
  };
  // "imeout" leaves out the first letter so that it matches with either a capital or a small t.
  const Case cases[] = {
      {"server down", downBase, "connect"},
      {"server error", server.base() + "/err", "HTTP 503"},
      // Last: the test server answers one request at a time.
      {"server too slow", server.base(), "imeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise warnings from the previous case could satisfy the checks of this one.
    log.Clear();
    UseServer(c.base);
    Launch([](QuorvelPush& p) { p.requestTimeout = 0.5f; });
    ASSERT_TRUE(RunUntil([&] { return log.Contains(pf::LogLevel::Warning, c.logged); }));
    RunGameSeconds(2);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "cannot load the promotion configuration"));
    EXPECT_EQ(pf::ReadTextFile(LocalConfig()), kStored);
    EXPECT_FALSE(std::filesystem::exists(Copies() / "en.png"));
  }
}

TEST_F(QuorvelPushTest, AFailedPictureDownloadStillShowsThePanelAndIsFetchedOnTheNextStart) {
  ServeConfig(kConfig);
  // No picture is served yet, so the request for it gets a 404.
  Launch();
  const auto placeholder = Shown();
  ASSERT_TRUE(RunToPanel());
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "DownloadImage error:HTTP 404"));
  EXPECT_EQ(Shown(), placeholder);
  EXPECT_EQ(pf::ReadTextFile(LocalConfig()), kStored);

  ServePicture("en.png", 40, 30);
  // The stored version now equals the served one, so the version alone gives no cause for a
  // download; the missing picture file has to.
  Launch();
  ASSERT_TRUE(RunToPanel());
  EXPECT_EQ(Shown(), (std::pair{40, 30}));
  EXPECT_EQ(PictureSize(Copies() / "en.png"), (std::pair{40, 30}));
}

TEST_F(QuorvelPushTest, AnAnswerThatIsNoPictureStoresNothingAndKeepsThePicture) {
  ServeConfig(kConfig);
  // The status is 200, so only the content can show that this is not a picture.
  server.Serve(PicturePath("en.png"), Route{200, "<html>moved</html>"});
  Launch();
  const auto placeholder = Shown();
  ASSERT_TRUE(RunToPanel());
  EXPECT_EQ(Shown(), placeholder);
  EXPECT_FALSE(std::filesystem::exists(Copies() / "en.png"));
}

TEST_F(QuorvelPushTest, AConfigurationWithTooFewColumnsIsABrokenAnswer) {
  // Five columns: the name for languages other than Chinese, column 5, is absent.
  ServeConfig("v1,1,https://example.com,x,cn.png");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return log.Contains(pf::LogLevel::Warning, "6 needed"); }));
  RunGameSeconds(2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(std::filesystem::exists(LocalConfig()));
  EXPECT_EQ(server.requests(), std::vector<std::string>{kConfigPath});
}

TEST_F(QuorvelPushTest, WithoutAServerAddressNothingIsRequestedAndThePanelNeverShows) {
  UseServer("");
  Launch();
  // No log line is awaited here, so a fixed time is run: long enough for a request or a panel that
  // should not come.
  RunGameSeconds(3);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(log.Count("promotion off"), 1);
  EXPECT_FALSE(std::filesystem::exists(Copies()));
}

TEST_F(QuorvelPushTest, TheCloseButtonHidesThePanel) {
  ServeConfig(kConfig);
  Launch();
  ASSERT_TRUE(RunToPanel());
  push->btnClose->onClick.Invoke();
  EXPECT_FALSE(PanelShown());
}

TEST_F(QuorvelPushTest, APictureTooLargeForItsFrameIsScaledDownKeepingItsShape) {
  ServeConfig(kConfig);
  ServePicture("en.png", 4000, 2000);
  Launch();
  ASSERT_TRUE(RunToPanel());
  // The parent's rectangle is the frame that the picture has to stay inside.
  const pf::UiRect area = push->MainImg->rectTransform()->parentRect()->rect();
  const pf::UiRect picture = push->MainImg->rectTransform()->rect();
  EXPECT_LT(picture.width, area.width);
  EXPECT_LT(picture.height, area.height);
  // 4000 x 2000 has a ratio of 2, which must survive the scaling.
  EXPECT_NEAR(picture.width / picture.height, 2.0f, 0.01f);
}

TEST_F(QuorvelPushTest, TappingThePictureOpensTheLinkOfColumn2) {
  link_test::RecordingOpener opener;
  ServeConfig(kConfig);
  Launch();
  ASSERT_TRUE(RunToPanel());
  push->btnPicture->onClick.Invoke();
  // Columns 2 and 3 hold different addresses, so the recorded text shows which of them was opened.
  EXPECT_EQ(opener.Wait(), "1\nhttps://example.com/brick\n");
}

TEST_F(QuorvelPushTest, ALinkThatIsNoWebAddressIsNeverOpened) {
  link_test::RecordingOpener opener;
  ServeConfig("v1,1,file:///etc/passwd,https://example.com/android,cn.png,en.png");
  Launch();
  ASSERT_TRUE(RunToPanel());
  push->btnPicture->onClick.Invoke();
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "not an http or https address"));
  // Waits a little before concluding that nothing was opened, since an opening would not be
  // recorded at once.
  EXPECT_EQ(opener.Wait(0.3), "");
}

namespace {

// A PNG that says it is width x height pixels: the signature and the IHDR
// chunk, no picture data (nothing may ever try to decode it).
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // PNG stores numbers with the highest byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
  auto put32 = [&](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  };
  // The length of the chunk's data: four bytes each for width and height and the five below.
  put32(13);
  bytes += "IHDR";
  put32(width);
  put32(height);
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first one.
  bytes += std::string("\x08\x06\x00\x00\x00", 5);
  put32(0);  // the chunk's checksum, never read
  return bytes;
}

}  // namespace

TEST_F(QuorvelPushTest, APictureTooLargeToDecodeIsRefusedBeforeDecodingAndKeepsThePicture) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* logged;
  };
  // Each case trips a different limit. 20000 x 20000 is 400 million pixels, about 1.6 GB at four
  // bytes each. 5000 x 8 is only 40,000 pixels but too long on one side. The third claims a modest
  // 10 x 10 but carries 9 MiB of data, and the last has the signature of another format.
  const Case cases[] = {
      {"20000 x 20000 pixels", PngHeaderOnly(20000, 20000), "20000 x 20000 pixels"},
      {"too wide", PngBytes(5000, 8), "5000 x 8 pixels"},
      {"too many bytes", PngHeaderOnly(10, 10) + std::string(9u << 20, '\0'), "bytes"},
      {"not a PNG or JPEG", "GIF89a" + std::string(64, '\0'), "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Copies());
    log.Clear();
    ServeConfig(kConfig);
    server.Serve(PicturePath("en.png"), Route{200, c.bytes});
    Launch();
    const auto placeholder = Shown();
    ASSERT_TRUE(RunToPanel());
    EXPECT_EQ(Shown(), placeholder);
    // A refused picture must not be stored, or the next start would find it as a cached copy.
    EXPECT_FALSE(std::filesystem::exists(Copies() / "en.png"));
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(QuorvelPushTest, AThirtyMegabyteConfigurationIsNeitherKeptNorLoggedWhole) {
  // The first six columns are valid and switched on, so only the size can be the reason for the
  // refusal.
  ServeConfig("v2,1,https://example.com,x,cn.png,en.png," + std::string(30u << 20, 'x'));
  Launch();
  ASSERT_TRUE(RunUntil([&] { return log.Contains(pf::LogLevel::Warning, "larger than"); }));
  RunGameSeconds(2);
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(std::filesystem::exists(LocalConfig()));
  // Checks each captured line, so the long text cannot slip into the log through another message
  // either.
  for (const pf::LogLine& line : log.lines()) EXPECT_LT(line.text.size(), 1000u);
}

TEST_F(QuorvelPushTest, APictureNamedLikeTheConfigurationCopyNeverOverwritesIt) {
  // The second spelling differs only in case: on a file system that ignores case it would still be
  // the same file as the copy.
  for (const char* name : {"mirrowap.csv", "MirroWap.CSV"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(Copies());
    const std::string config = std::string("v1,1,https://example.com,x,cn.png,") + name;
    ServeConfig(config);
    // A valid picture is on offer, so the panel has to refuse the name itself and cannot pass
    // merely because the download failed.
    server.Serve(PicturePath(name), Route{200, PngBytes(16, 16)});
    const std::size_t before = server.requests().size();
    Launch();
    ASSERT_TRUE(RunToPanel());
    EXPECT_EQ(pf::ReadTextFile(LocalConfig()), config);
    EXPECT_EQ(server.requests().size(), before + 1) << "only the configuration";
    EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "the name of the configuration's copy"));
  }
}
