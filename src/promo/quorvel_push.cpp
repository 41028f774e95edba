#include "promo/quorvel_push.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/launch_settings.h"
#include "core/log_texts.h"
#include "platform/component_registry.h"
#include "platform/files.h"
#include "platform/jpeg.h"
#include "platform/log.h"
#include "platform/open_link.h"
#include "platform/render.h"
#include "promo/push_config.h"
#include "ui/local_controller.h"

namespace {

// The copies live in a folder of their own: a picture name chosen by the
// server must never land on the player's store or logs beside it.
constexpr const char* kCopiesFolder = "promo";
// Layout units kept free between a large picture and the edges of the
// frame it sits in, where the close button and the accents are.
constexpr float kFrameMargin = 100;
// A configuration is one short line; anything near this size is not one,
// and is neither kept nor logged.
constexpr std::size_t kMaxConfigBytes = 64u << 10;
// Longer configurations are logged cut to this many bytes.
constexpr std::size_t kLoggedConfigBytes = 300;
// The panel shows a picture of about a screen; larger ones are refused
// before they are decoded (dimensions and bytes, pf::PictureLimits).
constexpr pf::PictureLimits kPictureLimits{};

std::string ForTheLog(const std::string& config) {
  if (config.size() <= kLoggedConfigBytes) return config;
  return config.substr(0, kLoggedConfigBytes) + "... (" + std::to_string(config.size()) + " bytes)";
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string WithoutTrailingSlashes(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// "file://" and the absolute path: "file:///" followed by the path's parts.
std::string FileAddress(const std::filesystem::path& file) {
  return "file://" + std::filesystem::absolute(file).string();
}

}  // namespace

bool QuorvelPush::UsablePictureName(const std::string& name) const {
  if (!pf::IsSafeFileName(name)) {
    pf::LogWarning("promotion picture name \"" + name + "\" is not a plain file name; not used");
    return false;
  }
  // Even on a file system that ignores letter case, a picture must not land on the copy of
  // the configuration it came with.
  if (SameNameIgnoringCase(name, file)) {
    pf::LogWarning("promotion picture name \"" + name +
                   "\" is the name of the configuration's copy; not used");
    return false;
  }
  return true;
}

void QuorvelPush::Awake() {
  if (btnClose) btnClose->onClick.AddListener([this] { OnClose(); });
  if (btnPicture) btnPicture->onClick.AddListener([this] { OnClick(); });
}

void QuorvelPush::Start() {
  Single<QuorvelPush>::Register(this);
  chinese =
      Single<LocalController>::Instance() && Single<LocalController>::Get().lType == LType::chinese;
  if (pushgo) pushgo->SetActive(false);

  file = key + ".csv";
  gameObject().SetDontDestroyOnLoad(true);
  path = pf::DataDir() / kCopiesFolder;
  localFile = path / file;
  const std::string base = WithoutTrailingSlashes(CurrentLaunchSettings().promoUrl);
  if (base.empty()) {
    pf::LogInfo("promotion off: no promotion server given (--promo-url)");
    return;
  }
  url = base + "/game/push/push-" + file;
  urlimg = base + "/game/push/img";
  LoadFile();
}

void QuorvelPush::OnDestroy() { Single<QuorvelPush>::Unregister(this); }

void QuorvelPush::ShowPush() {
  if (pushgo) pushgo->SetActive(pushOn);
}

void QuorvelPush::OnClose() {
  if (pushgo) pushgo->SetActive(false);
}

void QuorvelPush::OnClick() { pf::OpenLink(urlios); }

void QuorvelPush::LoadFile() { StartRoutine(LoadCfg()); }

pf::HttpOptions QuorvelPush::RequestOptions(std::size_t maxBytes) const {
  pf::HttpOptions options;
  options.connectTimeoutMs = static_cast<long>(connectTimeout * 1000);
  options.totalTimeoutMs = static_cast<long>(requestTimeout * 1000);
  options.maxBytes = maxBytes;
  return options;
}

pf::Routine QuorvelPush::LoadCfg() {
  const pf::HttpResponse answer = co_await pf::HttpGet(url, RequestOptions(kMaxConfigBytes));
  if (!answer.ok) {
    pf::LogWarning("cannot load the promotion configuration " + url + ": " + answer.error);
    co_return;
  }
  const std::string config = NormalizePushConfig(answer.body);
  if (!TakeConfig(config)) co_return;
  pf::LogInfo(log_text::kPromoConfigLoaded);
  pf::LogInfo(ForTheLog(config));
  co_await RefreshLocalCopy(config);
  pf::LogInfo(log_text::kPromoPictureLoading);
  co_await pf::WaitSeconds{waitsecond};
  if (!loadNewImg) co_await LoadLocalImage(PictureName());
  ShowPush();
}

bool QuorvelPush::TakeConfig(const std::string& config) {
  const std::vector<std::string> columns = SplitPushConfig(config);
  pushOn = IsPushOn(columns);
  if (!pushOn) return false;
  PushConfig read;
  if (!ReadPushConfig(columns, read)) {
    // The server says "on" but leaves out the links or pictures: a broken
    // answer, so nothing is stored and nothing shows.
    pf::LogWarning("promotion configuration has " + std::to_string(columns.size()) +
                   " columns, 6 needed: " + ForTheLog(config));
    return false;
  }
  urlios = read.urlios;
  urlandroid = read.urlandroid;
  urlimgcn = read.urlimgcn;
  urlimgen = read.urlimgen;
  return true;
}

pf::Routine QuorvelPush::RefreshLocalCopy(std::string config) {
  if (pf::FileExists(localFile)) {
    const std::string local = pf::ReadTextFile(localFile).value_or("");
    if (GetVersion(config) == GetVersion(local)) co_return;
  }
  pf::WriteTextFile(localFile, config);
  co_await DownloadImage(urlimg, PictureName());
}

pf::Routine QuorvelPush::DownloadImage(std::string base, std::string name) {
  if (!UsablePictureName(name)) co_return;
  const pf::HttpResponse answer = co_await pf::HttpGet(base + "/" + pf::EscapeUrlSegment(name),
                                                       RequestOptions(kPictureLimits.maxBytes));
  if (!answer.ok) {
    pf::LogWarning(log_text::kPromoDownloadFailedPrefix + answer.error);
    co_return;
  }
  loadNewImg = true;
  std::vector<std::uint8_t> bytes(answer.body.begin(), answer.body.end());
  const pf::KeptPicture kept =
      co_await pf::KeepPictureAsJpeg(std::move(bytes), path / name, kPictureLimits);
  if (!kept.sprite) {
    pf::LogWarning("promotion picture " + name + " not shown: " + kept.error);
    co_return;
  }
  ShowPicture(kept.sprite);
}

pf::Routine QuorvelPush::LoadLocalImage(std::string filename) {
  if (!UsablePictureName(filename)) co_return;
  const std::filesystem::path copy = path / filename;
  if (!pf::FileExists(copy)) {
    co_await DownloadImage(urlimg, PictureName());
    co_return;
  }
  pf::LogInfo(FileAddress(copy));
  const pf::KeptPicture kept = co_await pf::LoadKeptPicture(copy, kPictureLimits);
  if (!kept.sprite) {
    pf::LogWarning("promotion picture " + filename + " not shown: " + kept.error);
    co_return;
  }
  ShowPicture(kept.sprite);
  pf::LogInfo(log_text::kPromoPictureShown);
}

void QuorvelPush::ShowPicture(std::shared_ptr<pf::Sprite> picture) {
  if (!MainImg || !picture) return;
  MainImg->sprite = std::move(picture);
  MainImg->SetNativeSize();
  // Full size whenever it fits; a larger picture is scaled down, keeping its
  // shape, so that it stays inside its frame and off the close button.
  pf::RectTransform* rect = MainImg->rectTransform();
  pf::RectTransform* area = rect ? rect->parentRect() : nullptr;
  if (!area) return;
  const pf::Vec2 size = rect->rect().size();
  const pf::Vec2 room = area->rect().size() - pf::Vec2(kFrameMargin, kFrameMargin) * 2;
  if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
  const float scale = std::min({1.0f, room.x / size.x, room.y / size.y});
  if (scale < 1) rect->SetSize(size * scale);
}

PF_REGISTER_COMPONENT(QuorvelPush)
