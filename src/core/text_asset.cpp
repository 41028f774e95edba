/*
 * Wraps a named text resource in a shared asset, moving the loaded text into it instead of copying
 * it.
 */
#include "core/text_asset.h"

#include "platform/resources.h"

std::shared_ptr<TextAsset> TextAsset::LoadResource(std::string_view name) {
  std::optional<std::string> text = pf::LoadTextResource(name);
  if (!text) return nullptr;
  return std::make_shared<TextAsset>(std::move(*text));
}
