#include "ui/local_controller.h"

#include <algorithm>
#include <vector>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "ui/system_language.h"

PF_REGISTER_COMPONENT(LocalController)

void LocalController::Awake() {
  Instance = this;
  lType = SystemLanguage();
  LoadTable();
}

void LocalController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LocalController::LoadTable() {
  if (!localtext) localtext = TextAsset::LoadResource(kDefaultTable);
  if (!localtext) {
    pf::LogError("no localisation table \"" + std::string(kDefaultTable) + "\"");
    return;
  }
  dic = ReadLocalTable(localtext->text());
  // English is every text's fallback and chinese the language a Chinese
  // system chooses; a current language without a column shows English.
  std::vector<LType> needed = {LType::english, LType::chinese};
  if (std::find(needed.begin(), needed.end(), lType) == needed.end()) needed.push_back(lType);
  for (LType language : needed) {
    if (!dic.contains(language))
      pf::LogError("the localisation table has no column for " + std::string(LTypeName(language)));
  }
}

const std::string* LocalController::Find(LType language, const std::string& key) const {
  auto texts = dic.find(language);
  if (texts == dic.end()) return nullptr;
  auto text = texts->second.find(key);
  return text == texts->second.end() ? nullptr : &text->second;
}

std::string LocalController::GetText(std::string_view key) const {
  const std::string normalised = NormaliseLocalKey(key);
  if (const std::string* text = Find(lType, normalised); text && !text->empty()) return *text;
  if (const std::string* text = Find(LType::english, normalised)) return *text;
  return {};
}
