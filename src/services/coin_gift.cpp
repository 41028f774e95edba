/*
 * Pays the gift into the record before firing the hub's event, so subscribers run with the coins
 * already added.
 */
#include "services/coin_gift.h"

#include "core/controller_message.h"
#include "core/saturating.h"
#include "data/controller_data.h"

void GrantCoinGift(ControllerData& record) {
  record.SetMoney(AddSaturated(record.Money(), record.MoneyADvalue));
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnCoinGift.HasSubscribers()) hub->OnCoinGift.Fire();
}
