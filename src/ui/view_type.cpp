/*
 * Answers questions about screen types, by value or by name, with a linear search of one constant
 * table. A value without a row gets its number as a name and the binding None.
 */
#include "ui/view_type.h"

#include <array>
#include <string>

namespace {

struct ViewTypeRow {
  ViewType type;
  std::string_view name;
  ViewBinding binding;
};

// The size is written out: a row too many does not compile, but a missing one would leave a zeroed
// row, Default with an empty name.
constexpr std::array<ViewTypeRow, 15> kViewTypes{{
    {ViewType::Default, "Default", ViewBinding::None},
    {ViewType::v_Start, "v_Start", ViewBinding::UseOrAttach},
    {ViewType::v_GameMain, "v_GameMain", ViewBinding::UseOrAttach},
    {ViewType::v_Death, "v_Death", ViewBinding::None},
    {ViewType::v_Store, "v_Store", ViewBinding::None},
    {ViewType::v_Set, "v_Set", ViewBinding::UseOrAttach},
    {ViewType::v_Honor, "v_Honor", ViewBinding::AttachOnly},
    {ViewType::v_Purchase, "v_Purchase", ViewBinding::AttachOnly},
    {ViewType::v_Relife, "v_Relife", ViewBinding::AttachOnly},
    {ViewType::v_GameOver, "v_GameOver", ViewBinding::AttachOnly},
    {ViewType::v_Pause, "v_Pause", ViewBinding::AttachOnly},
    {ViewType::v_Help, "v_Help", ViewBinding::AttachOnly},
    {ViewType::v_ADTest, "v_ADTest", ViewBinding::AttachOnly},
    {ViewType::v_Messagebox, "v_Messagebox", ViewBinding::AttachOnly},
    {ViewType::v_Shop, "v_Shop", ViewBinding::UseOnly},
}};

const ViewTypeRow* RowOf(ViewType type) {
  for (const ViewTypeRow& row : kViewTypes)
    if (row.type == type) return &row;
  return nullptr;
}

}  // namespace

std::string_view ViewTypeName(ViewType type) {
  if (const ViewTypeRow* row = RowOf(type)) return row->name;
  // The returned view points into this buffer, so the next call on the same thread for a value
  // without a row overwrites it. Names from the table stay valid.
  static thread_local std::string number;
  number = std::to_string(static_cast<std::int32_t>(type));
  return number;
}

ViewBinding BindingOf(ViewType type) {
  const ViewTypeRow* row = RowOf(type);
  return row ? row->binding : ViewBinding::None;
}

std::optional<ViewType> ViewTypeNamed(std::string_view name) {
  for (const ViewTypeRow& row : kViewTypes)
    if (row.name == name) return row.type;
  return std::nullopt;
}
