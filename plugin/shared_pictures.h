#pragma once
// Sharing on a desktop: the picture is copied into a folder the player can
// open (<data-dir>/services/shared/).
#include <filesystem>
#include <optional>
#include <string_view>

namespace zanth {

// Copies the regular file at source into folder under its own base name,
// replacing an earlier copy of that name; the copy's path, or nullopt (with a
// warning) when source is absent ("strNull"), not a regular file, has no
// usable name or cannot be copied.
std::optional<std::filesystem::path> CopySharedPicture(std::string_view source,
                                                       const std::filesystem::path& folder);

}  // namespace zanth
