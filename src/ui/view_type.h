#pragma once
// The screens of the game. A screen's resource is "View/" followed by its
// enumerator's name; values are fixed (they reach analytics and saved state).
#include <cstdint>
#include <optional>
#include <string_view>

enum class ViewType : std::int32_t {
  Default = 0,
  v_Start = 1,
  v_GameMain = 2,
  v_Death = 3,
  v_Store = 4,
  v_Set = 5,
  v_Honor = 6,
  v_Purchase = 7,
  v_Relife = 8,
  v_GameOver = 9,
  v_Pause = 10,
  v_Help = 11,
  v_ADTest = 12,
  v_Messagebox = 13,
  v_Shop = 14,
};
inline constexpr ViewType kLastViewType = ViewType::v_Shop;

// How a screen class is bound to the object made from its resource.
enum class ViewBinding {
  None,         // nothing is ever registered for the type
  UseOrAttach,  // the resource's own instance, else a new one attached
  AttachOnly,   // a new instance; a resource that carries one registers nothing
  UseOnly,      // the resource's own instance; none registers nothing
};

// "v_Pause"; a value outside the enumeration gives its number.
std::string_view ViewTypeName(ViewType type);
ViewBinding BindingOf(ViewType type);
// The type of a name such as "v_Pause", for scripts and scene files.
std::optional<ViewType> ViewTypeNamed(std::string_view name);
