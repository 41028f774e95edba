#pragma once
// What keeps a game playable whatever the store holds: the catalogue's first
// kind is always owned, and the selection is always a kind the catalogue
// holds and the player owns.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

// The owned list in the form the game writes: the whole ids of `stored` in
// their order without repeats, anything else dropped, and `first` in front
// when it is missing. Ids the catalogue does not know are kept: they may be
// kinds of a newer ball table, and a purchase is never thrown away.
std::string PlayableOwnedList(std::string_view stored, std::int32_t first);

// `selected` when the catalogue holds it and the owned list names it, else `first`.
std::int32_t PlayableSelection(std::int32_t selected, std::string_view owned,
                               const std::set<std::int32_t>& catalogue, std::int32_t first);
