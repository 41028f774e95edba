#pragma once
// The promotion picture. Once per start it fetches the promotion server's
// configuration, keeps a copy of it and a JPEG copy of the picture in the
// data folder, fetches the picture again only when the configuration's
// version changed, and then shows a panel with the picture: a tap on the
// picture opens the configured link, the close button hides the panel.
//
// The server's base address is the --promo-url setting; without one no
// request is made and the panel never shows. Requests:
//   <base>/game/push/push-<key>.csv   the configuration
//   <base>/game/push/img/<name>       a picture named by the configuration
// A picture name is only ever used as a plain file name (pf::IsSafeFileName)
// other than the configuration copy's: any other name is neither requested
// nor read. A configuration over 64 KiB is refused (neither kept nor logged);
// a picture is refused before it is decoded when it is larger than
// pf::PictureLimits allows, and it is decoded and re-encoded off the main
// thread.
#include <filesystem>
#include <memory>
#include <string>

#include "core/single.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/http.h"
#include "platform/ui.h"

class QuorvelPush : public pf::ComponentOf<QuorvelPush> {
 public:
  // The object, set on its first frame; nullptr after it is destroyed.

  pf::Image* MainImg = nullptr;      // shows the picture
  pf::GameObject* pushgo = nullptr;  // the panel, hidden until shown
  pf::Button* btnClose = nullptr;    // calls OnClose
  pf::Button* btnPicture = nullptr;  // calls OnClick
  std::string key = "mirrowap";      // product key
  float waitsecond = 1;              // game seconds before the panel shows
  float connectTimeout = 5;          // seconds to reach the server
  float requestTimeout = 15;         // seconds for a whole request

  std::string file;                 // key + ".csv"
  std::filesystem::path path;       // where the copies are kept
  std::filesystem::path localFile;  // the local copy of the configuration
  std::string url;                  // configuration address
  std::string urlimg;               // base address of pictures
  std::string urlios;               // opened on a tap
  std::string urlandroid;           // kept, never read
  std::string urlimgcn;             // picture file name for Chinese
  std::string urlimgen;             // picture file name for other languages
  bool loadNewImg = false;          // a picture was downloaded in this run
  bool pushOn = true;               // what the configuration says
  bool chinese = false;             // the localisation language is chinese

  template <class F>
  static void Fields(F& f) {
    f.Field("MainImg", &QuorvelPush::MainImg);
    f.Field("pushgo", &QuorvelPush::pushgo);
    f.Field("btnClose", &QuorvelPush::btnClose);
    f.Field("btnPicture", &QuorvelPush::btnPicture);
    f.Field("key", &QuorvelPush::key);
    f.Field("waitsecond", &QuorvelPush::waitsecond);
    f.Field("connectTimeout", &QuorvelPush::connectTimeout);
    f.Field("requestTimeout", &QuorvelPush::requestTimeout);
  }

  void Awake() override;
  // The first frame: addresses and files, then LoadFile.
  void Start() override;
  void OnDestroy() override;

  // The panel visible when pushOn, hidden otherwise.
  void ShowPush();
  void OnClose();
  // Opens urlios with the system's link opener (web addresses only).
  void OnClick();
  // Starts LoadCfg.
  void LoadFile();

  pf::Routine DownloadImage(std::string base, std::string name);
  pf::Routine LoadLocalImage(std::string filename);

 private:
  pf::Routine LoadCfg();
  // Stores a changed configuration and fetches its picture; nothing when the
  // stored copy has the same version.
  pf::Routine RefreshLocalCopy(std::string config);
  // urlimgcn for Chinese, urlimgen for every other language.
  const std::string& PictureName() const { return chinese ? urlimgcn : urlimgen; }
  bool TakeConfig(const std::string& config);
  // A plain file name (pf::IsSafeFileName) that is not the configuration copy's.
  bool UsablePictureName(const std::string& name) const;
  void ShowPicture(std::shared_ptr<pf::Sprite> picture);
  pf::HttpOptions RequestOptions(std::size_t maxBytes) const;
};
