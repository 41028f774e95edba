#pragma once
// Scores by identifier in one JSON file (the leaderboards, the platform
// achievements): each identifier keeps the highest score reported, as a
// leaderboard keeps a player's best and an achievement its furthest progress.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanth {

class ScoreBook {
 public:
  explicit ScoreBook(std::filesystem::path file) : file_(std::move(file)) {}

  // Keeps score under id when it is higher than the one kept. An empty or
  // absent ("strNull") id, or a score that is not a finite decimal number,
  // is refused with a warning. False when refused or not written.
  bool Record(std::string_view id, std::string_view score) const;

  // Identifier and score text, in identifier order.
  std::vector<std::pair<std::string, std::string>> Rows() const;

 private:
  std::filesystem::path file_;
};

}  // namespace zanth
