/*
 * Turns a VideoType into text by searching a small fixed table from the top, and falls back to the
 * numeric value when no row matches.
 */
#include "services/video_type_name.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<VideoType, std::string_view>, 8> kNames = {{
    {VideoType::Default, "Default"},
    {VideoType::Relife, "Relife"},
    {VideoType::Money, "Money"},
    {VideoType::Unlock, "Unlock"},
    {VideoType::SkipLevel, "SkipLevel"},
    {VideoType::MoneyShop, "MoneyShop"},
    {VideoType::GetMoneyGameOver, "GetMoneyGameOver"},
    {VideoType::GetMoneyInGame, "GetMoneyInGame"},
}};

}  // namespace

std::string VideoTypeName(VideoType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return std::string(name);
  // An enumerator that has no row in kNames also ends up here, so its event text is a number.
  return std::to_string(static_cast<int>(type));
}
