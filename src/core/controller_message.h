#pragma once
// The event hub: controllers tell screens (and a few controllers) what
// happened. Screens subscribe while shown and unsubscribe when hidden; a
// sender fires only when HasSubscribers() says someone listens.
#include <string>

#include "core/game_enums.h"
#include "core/multicast.h"
#include "core/single.h"
#include "platform/math.h"

// A press or drag point sent as this hides its marker.
inline constexpr pf::Vec2 kOffScreen{2000, 2000};

class ControllerMessage : public pf::ComponentOf<ControllerMessage, Single<ControllerMessage>> {
 public:
  Multicast<bool> OnSpeed;               // show the speed and recall buttons
  Multicast<pf::Vec2> OnShowTouch;       // press point in screen pixels; kOffScreen hides it
  Multicast<pf::Vec2> OnShowTouchMouse;  // drag point while held; kOffScreen hides it
  Multicast<> OnMoney;                   // coins changed away from play
  Multicast<int> OnMoneyC;               // signed coin change paid on the continue screen
  Multicast<pf::Vec3, int> OnMoneyA;     // coin item hit: world position, amount
  Multicast<std::string> OnTime;
  Multicast<bool> OnTopScore;
  Multicast<> OnGameStart;
  Multicast<bool> OnAdsIncentCallBack;  // rewarded video ended; true when watched to the end
  Multicast<bool> OnShare;
  Multicast<> OnData;   // refresh the in-game screen
  Multicast<> OnClear;  // board cleared
  Multicast<> OnSelectBall;
  Multicast<bool> OnGuide;
  Multicast<> OnTimeInGame;           // a second of the current game
  Multicast<> OnTimeHistory;          // a real-time second
  Multicast<> OnBuy;                  // coin store closed
  Multicast<pf::Vec3> OnBlockHit;     // a ball took a life from a block: the cell's world position
  Multicast<pf::Vec3> OnBlockBroken;  // a block's life reached 0: the cell's world position
  Multicast<pf::Vec3, BlockType> OnBlast;  // a blast item touched: its world position, DX or DY
  Multicast<> OnBoardCleared;              // no block is left on the board
  Multicast<> OnCoinGift;    // a coin gift was granted (counts toward the gift achievements)
  Multicast<> OnBallBought;  // the shop sold a ball kind (counts toward the achievements)
  // Screens asking the game as a whole (its start-up component answers):
  Multicast<> OnHomeRequested;  // to the start screen, the others hidden
  Multicast<> OnPlayRequested;  // from the start screen into play
  // The bridge telling the screens and the achievements:
  Multicast<> OnAdTestRequested;  // an ad under the developer switch: show the ad test pop-up
  Multicast<> OnShareSent;        // a share went out (counts toward the share achievements)
};
