#pragma once
// The promotion server's one-line configuration:
//   version,on,link,second link,Chinese picture,other picture
// and the rules for the picture names it gives.
#include <string>
#include <string_view>
#include <vector>

// Line breaks (CR and LF) become spaces and the text is trimmed, so a
// configuration that ends with a line break still has a clean last column.
std::string NormalizePushConfig(std::string_view text);

// The columns of a normalised configuration, split at every comma.
std::vector<std::string> SplitPushConfig(std::string_view config);

// Column 0: the version text, compared as text.
std::string GetVersion(std::string_view config);

// What the columns of a configuration say, when the promotion is on.
struct PushConfig {
  std::string version;
  std::string urlios;      // opened when the picture is tapped
  std::string urlandroid;  // kept, never read
  std::string urlimgcn;    // picture file name for Chinese
  std::string urlimgen;    // picture file name for every other language
};

// Column 1 is exactly "1".
bool IsPushOn(const std::vector<std::string>& columns);

// The six columns needed; false when there are fewer.
bool ReadPushConfig(const std::vector<std::string>& columns, PushConfig& out);
