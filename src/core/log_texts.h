#pragma once
// The log lines that the end-to-end tests and anyone reading a player's log
// search for, each once (a "...Prefix" is followed by a name, a number or an
// error). They keep the game's first wording, odd spacing and the full-width
// colon included: a line that changes is a line nobody finds. docs/NAMES.md
// lists them.

namespace log_text {
// A data table (levels, balls, achievements) stopped at a bad field.
inline constexpr char kTableLoadFailedPrefix[] = "load data failed：   err";
// The localisation table stopped: then column, "__", line, "_" and what.
inline constexpr char kLocalisationLoadFailedPrefix[] = "load data failed   err key";
// A localisation key seen again in a column; then the key as written.
inline constexpr char kLocalisationKeyRepeatedPrefix[] = "has same key:";

// The native plug-in's class cannot be had: the call is dropped.
inline constexpr char kPluginClassMissing[] = "not find java classcom.quorvel.sdk.ZanthPlugin";
// A plug-in call failed; then the error.
inline constexpr char kPluginCallFailedPrefix[] = "not find func";

// A screen is about to be built; then the seconds since start.
inline constexpr char kScreenLoadingPrefix[] = "Load UI Complete begin";
inline constexpr char kCentringWithoutScrollView[] = "CenterOnChild: No ScrollRect";
inline constexpr char kCentringWithoutGrid[] =
    "CenterOnChild: No GridLayoutGroup on the ScrollRect's content";
// A screen wires a path its resource lacks; then the path.
inline constexpr char kUiObjectMissingPrefix[] = "ui cannot find obj:";

// The promotion picture's steps.
inline constexpr char kPromoConfigLoaded[] = "load cfg";
inline constexpr char kPromoPictureLoading[] = "load image";
inline constexpr char kPromoDownloadFailedPrefix[] = "DownloadImage error:";
inline constexpr char kPromoPictureShown[] = "load imgs end";

// The controller lookup: asked after the game quit (prefix, type name,
// suffix), and more than one in the scene.
inline constexpr char kSingleAfterQuitPrefix[] = "[Single] Instance '";
inline constexpr char kSingleAfterQuitSuffix[] =
    "' already destroyed on application quit. Won't create again - returning null.";
inline constexpr char kSingleMoreThanOne[] =
    "[Single] Something went really wrong  - there should never be more than 1 singleton! "
    "Reopenning the scene might fix it.";
}  // namespace log_text
