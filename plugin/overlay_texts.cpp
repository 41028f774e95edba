/*
 * Holds the overlay words as a table with one row per text and one column per language, and turns
 * each column into an OverlayTexts at compile time. Lookups then only pick one of these finished
 * structs by language name, and WithSeconds fills in the countdown patterns.
 */
#include "plugin/overlay_texts.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace zanth {
namespace {

// The columns of every row, in this order.
constexpr std::array<std::string_view, 3> kOverlayLanguages{"english", "chinese",
                                                            "chinesetraditional"};

// The member pointer names the field that the row fills, so the rows may stand in another order
// than the struct's fields.
struct OverlayTextRow {
  std::string_view OverlayTexts::*text;
  std::array<std::string_view, kOverlayLanguages.size()> byLanguage;
};

// One row per text, so a new text or a new language is one place to fill.
constexpr OverlayTextRow kOverlayTextRows[] = {
    {&OverlayTexts::adBadge, {"Ad", "广告", "廣告"}},
    {&OverlayTexts::interstitial, {"Interstitial ad", "插屏广告", "插頁廣告"}},
    {&OverlayTexts::video, {"Video ad", "视频广告", "影片廣告"}},
    {&OverlayTexts::rewarded, {"Rewarded video", "奖励视频", "獎勵影片"}},
    {&OverlayTexts::endsIn, {"Ends in {} s", "{} 秒后结束", "{} 秒後結束"}},
    {&OverlayTexts::rewardIn, {"Reward in {} s", "{} 秒后获得奖励", "{} 秒後獲得獎勵"}},
    {&OverlayTexts::rewardEarned, {"Reward earned", "已获得奖励", "已獲得獎勵"}},
    {&OverlayTexts::leaderboard, {"Leaderboard", "排行榜", "排行榜"}},
    {&OverlayTexts::achievements, {"Achievements", "成就", "成就"}},
    {&OverlayTexts::noScores, {"No scores yet", "还没有分数", "還沒有分數"}},
    {&OverlayTexts::noAchievements, {"No achievements yet", "还没有成就", "還沒有成就"}},
    {&OverlayTexts::close, {"Close", "关闭", "關閉"}},
    {&OverlayTexts::banner,
     {"Brick Volley desktop banner", "砖块弹弹乐 桌面横幅", "磚塊彈彈樂 桌面橫幅"}},
    {&OverlayTexts::review,
     {"Enjoying Brick Volley?\nPlease rate it.", "喜欢砖块弹弹乐吗？\n请给我们评分。",
      "喜歡磚塊彈彈樂嗎？\n請給我們評分。"}},
    {&OverlayTexts::rate, {"Rate", "评分", "評分"}},
    {&OverlayTexts::later, {"Later", "以后再说", "以後再說"}},
    {&OverlayTexts::thanksForLike, {"Thanks for the like!", "谢谢你的点赞！", "謝謝你的按讚！"}},
    {&OverlayTexts::pictureSaved,
     {"Picture saved to services/shared", "图片已保存到 services/shared",
      "圖片已儲存到 services/shared"}},
};

// One language's column as the struct the overlays read. Built at compile
// time: a text named twice or left out stops the build.
constexpr OverlayTexts OverlayTextsColumn(std::size_t language) {
  // Compares the number of rows with the number of fields, which works only while OverlayTexts
  // holds nothing but string_views. A doubled row could hide a missing one from this count; the
  // check in the loop catches that.
  static_assert(std::size(kOverlayTextRows) * sizeof(std::string_view) == sizeof(OverlayTexts),
                "every overlay text needs a row");
  OverlayTexts texts{};
  for (const OverlayTextRow& row : kOverlayTextRows) {
    // A throw reached during constant evaluation is a compile error, so neither of these two can
    // happen at run time. A field that is already filled means its second row.
    if (!(texts.*row.text).empty()) throw std::logic_error("an overlay text with two rows");
    if (row.byLanguage[language].empty()) throw std::logic_error("an empty overlay text");
    texts.*row.text = row.byLanguage[language];
  }
  return texts;
}

// The calls follow the order of kOverlayLanguages, since the lookup uses one index for both
// arrays. A new language needs its call here too, or its element would hold empty texts.
constexpr std::array<OverlayTexts, kOverlayLanguages.size()> kOverlayTextsByLanguage{
    OverlayTextsColumn(0), OverlayTextsColumn(1), OverlayTextsColumn(2)};

}  // namespace

// The name must match exactly, capitals included. The result refers to a constant that lives as
// long as the program, so Overlays can keep a pointer to it.
const OverlayTexts& OverlayTextsFor(std::string_view language) {
  for (std::size_t i = 0; i < kOverlayLanguages.size(); ++i)
    if (language == kOverlayLanguages[i]) return kOverlayTextsByLanguage[i];
  return kOverlayTextsByLanguage[0];
}

// Replaces the first "{}" only: "Ends in {} s" with 3 becomes "Ends in 3 s". A pattern without one
// comes back unchanged.
std::string WithSeconds(std::string_view pattern, int seconds) {
  std::string text(pattern);
  if (auto at = text.find("{}"); at != std::string::npos)
    text.replace(at, 2, std::to_string(seconds));
  return text;
}

}  // namespace zanth
