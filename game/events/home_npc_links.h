#pragma once
// The way from a finished home event to the cats' and the merchant's own screens. Every call is
// recorded in `calls`.
//
// The cats' calls (home_npc_links_cats.cpp):
//   SpawnVagrancyCats()                  NPCManager.SpawnVagrancyCats(): a cat-attraction event
//                                        was finished, strays come
//   OpenPetCatPanel(item, onDone)        PetCatPanel.InitPanel(item, onDone): a capture event
//                                        was finished; `onDone` runs once the panel is open
// and the merchant's:
//   OpenMerchantGifts(record, onDone)    MerchantGiftsPanel.InitPanel(record, onDone): the
//                                        merchant's bubble was tapped
//   SendMerchantAway(item)               the merchant carrying `item` leaves (its Death state)
#include <functional>
#include <memory>
#include <string>

#include "game/data/home_event_data.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/util/shell_calls.h"

class EventItemData;

class HomeNpcLinks {
 public:
  static void SpawnVagrancyCats();
  static void OpenPetCatPanel(EventItemData* item, std::function<void()> onDone);
  static void OpenMerchantGifts(const std::shared_ptr<MerchantData>& record,
                                std::function<void()> onDone) {
    calls.Record("OpenMerchantGifts", record ? record->eventName : std::string());
    MerchantGiftsPanel::OpenFor(record, std::move(onDone));
  }
  static void SendMerchantAway(EventItemData* item) {
    calls.Record("SendMerchantAway");
    MerchantController::SendAway(item);
  }

  static inline ShellCalls calls;
};
