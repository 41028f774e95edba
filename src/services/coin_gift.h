#pragma once
// A coin gift: the MoneyADvalue coins that a watched rewarded video pays, in
// the in-game coin offer and in the coin store. It is what the gift
// achievements count ("Open 50 gifts"): a gift granted, not one offered, so
// call it only on the video's success; a declined offer or a video closed
// early grants and counts nothing. The game-over screen's double coins is
// not a gift: it doubles what the game earned.
class ControllerData;

// Adds the gift to the player's coins (stored at once) and counts it toward
// the gift achievements, which may pay their own reward.
void GrantCoinGift(ControllerData& record);
