#pragma once
// The localisation controller: picks the language when the scene is created,
// loads the localisation table once, and answers key lookups for the rest of
// the run.
//
//   Single<LocalController>::Get().GetText("moveskip")
//
// Scene field: "localtext", the table's text resource; when the scene sets
// none, the table shipped with the game (kDefaultTable) is read.
#include <memory>
#include <string>
#include <string_view>

#include "core/single.h"
#include "core/text_asset.h"
#include "platform/component.h"
#include "ui/local_language.h"
#include "ui/local_table.h"

class LocalController : public pf::ComponentOf<LocalController> {
 public:
  static constexpr std::string_view kDefaultTable = "Localization/localization";

  // The controller of the running scene, set in its creation step; nullptr
  // before it and after it is destroyed.

  LType lType = LType::english;  // the current language, chosen at creation
  LocalDictionary dic;           // one key-to-text map per loaded language
  std::shared_ptr<TextAsset> localtext;

  template <class F>
  static void Fields(F& f) {
    f.Field("localtext", &LocalController::localtext);
  }

  // The creation step: the lookup, the language, the table.
  void Awake() override;
  void OnDestroy() override;

  // The text of key (any letter case, surrounding blanks ignored) in the
  // current language; when that is missing or empty, the English text; when
  // English has none either, "".
  std::string GetText(std::string_view key) const;

 private:
  void LoadTable();
};

// The text of key in language by GetText's rules, from a table read without a controller (for
// what the game shows before its scene exists).
std::string LocalTextIn(const LocalDictionary& dic, LType language, std::string_view key);
