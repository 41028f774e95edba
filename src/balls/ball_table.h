#pragma once
// Reading the ball table and the owned list. Reading stops at the first
// error; what was read before it stays and `error` says what was wrong.
//
// Table lines after the text preparation of every data table: 0 and 1 are
// headings, field 0 of line 2 is the picture path prefix, and each later line
// is one kind: picture name part, id, -, name key, -, description key, cost,
// skill, stars, sale badge, size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct BallRow {
  std::int32_t index = 0;  // among the data rows, from 0
  std::int32_t id = 0;
  std::string picture;  // picPath + "Balls_" + the picture field
  std::string name;
  std::string info;
  std::int32_t cost = 0;
  std::int32_t skill = 0;
  std::int32_t stars = 0;
  std::int32_t sale = 0;
  std::string size;
};

struct BallTableRead {
  std::string picPath;
  std::vector<BallRow> rows;
  std::string error;
};

BallTableRead ReadBallTable(std::string_view text);

struct OwnedListRead {
  std::vector<std::int32_t> ids;
  std::string error;
};

// The owned list: ids in decimal joined by ",".
OwnedListRead ReadOwnedList(std::string_view text);
