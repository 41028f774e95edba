/*
 * Looks up texts by language and key, with English as the fallback. Awake sets the language before
 * it reads the table, because LoadTable checks that the chosen language has a column. LocalTextIn
 * holds the lookup rules and needs only a dictionary; GetText passes it the controller's own table
 * and language.
 */
#include "ui/local_controller.h"

#include <algorithm>
#include <vector>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "ui/system_language.h"

PF_REGISTER_COMPONENT(LocalController)

void LocalController::Awake() {
  Single<LocalController>::Register(this);
  lType = SystemLanguage();
  LoadTable();
}

void LocalController::OnDestroy() { Single<LocalController>::Unregister(this); }

void LocalController::LoadTable() {
  if (!localtext) localtext = TextAsset::LoadResource(kDefaultTable);
  // Without a table dic stays empty, and every lookup then gives an empty string.
  if (!localtext) {
    pf::LogError("no localisation table \"" + std::string(kDefaultTable) + "\"");
    return;
  }
  dic = ReadLocalTable(localtext->text());
  // English is every text's fallback and chinese the language a Chinese
  // system chooses; a current language without a column shows English.
  std::vector<LType> needed = {LType::english, LType::chinese};
  // Added only when not listed yet, so that a missing column is logged once.
  if (std::find(needed.begin(), needed.end(), lType) == needed.end()) needed.push_back(lType);
  for (LType language : needed) {
    if (!dic.contains(language))
      pf::LogError("the localisation table has no column for " + std::string(LTypeName(language)));
  }
}

namespace {

// The result points into dic and holds only while that entry exists; LocalTextIn copies the text
// at once.
const std::string* Find(const LocalDictionary& dic, LType language, const std::string& key) {
  auto texts = dic.find(language);
  if (texts == dic.end()) return nullptr;
  auto text = texts->second.find(key);
  return text == texts->second.end() ? nullptr : &text->second;
}

}  // namespace

std::string LocalTextIn(const LocalDictionary& dic, LType language, std::string_view key) {
  const std::string normalised = NormaliseLocalKey(key);
  if (const std::string* text = Find(dic, language, normalised); text && !text->empty())
    return *text;
  if (const std::string* text = Find(dic, LType::english, normalised)) return *text;
  return {};
}

std::string LocalController::GetText(std::string_view key) const {
  return LocalTextIn(dic, lType, key);
}
