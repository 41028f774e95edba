/*
 * Turns the path sent with a share into a copy in the given folder, checking text, file and name
 * in that order so each refusal logs its own reason.
 */
#include "plugin/shared_pictures.h"

#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/log.h"

namespace zanth {
namespace fs = std::filesystem;

std::optional<fs::path> CopySharedPicture(std::string_view source, const fs::path& folder) {
  const std::string text(source);
  if (text.empty() || text == "strNull") {
    pf::LogWarning("ZanthPlugin: share without a picture");
    return std::nullopt;
  }
  const fs::path from(text);
  // With an error_code the check answers false for an unreadable path instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    pf::LogWarning("ZanthPlugin: cannot share " + text + ": not a picture file");
    return std::nullopt;
  }
  // Only the last component counts: "a/b/pic.png" becomes folder/pic.png.
  const std::string name = from.filename().string();
  if (!pf::IsSafeFileName(name)) {
    pf::LogWarning("ZanthPlugin: cannot share " + text + ": unusable file name");
    return std::nullopt;
  }
  const fs::path to = folder / name;
  if (!pf::CopyFile(from, to)) return std::nullopt;
  return to;
}

}  // namespace zanth
