/*
 * Turns a video purpose into text by searching a small table.
 */
#include "services/vedio_type_name.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<VedioType, std::string_view>, 8> kNames = {{
    {VedioType::Default, "Default"},
    {VedioType::Relife, "Relife"},
    {VedioType::Money, "Money"},
    {VedioType::Unlock, "Unlock"},
    {VedioType::SkipLevel, "SkipLevel"},
    {VedioType::MoneyShop, "MoneyShop"},
    {VedioType::GetMoneyGameOver, "GetMoneyGameOver"},
    {VedioType::GetMoneyInGame, "GetMoneyInGame"},
}};

}  // namespace

std::string VedioTypeName(VedioType type) {
  for (const auto& [t, name] : kNames)
    if (t == type) return std::string(name);
  // A value without a row becomes its decimal number, so the text is never empty and stays
  // distinguishable.
  return std::to_string(static_cast<int>(type));
}
