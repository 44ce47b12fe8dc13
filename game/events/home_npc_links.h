#pragma once
// The way from a finished home event to the cats' and the merchant's own screens. Every call is
// recorded in `calls`.
//
// SHELL for the cats, which are not in the game yet: their completion action is kept in
// `pendingPetCat` and run by nobody, as a real panel runs it only when the player closes it. The
// merchant's two calls are real.
//
// The cats must fill this interface:
//   SpawnVagrancyCats()                  NPCManager.SpawnVagrancyCats(): a cat-attraction event
//                                        was finished, strays come
//   OpenPetCatPanel(item, onDone)        PetCatPanel.InitPanel(item, onDone): a capture event
//                                        was finished
// and the merchant's calls do:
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
  static void SpawnVagrancyCats() { calls.Record("SpawnVagrancyCats"); }
  static void OpenPetCatPanel(EventItemData* item, std::function<void()> onDone) {
    (void)item;
    calls.Record("OpenPetCatPanel");
    pendingPetCat = std::move(onDone);
  }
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
  static inline std::function<void()> pendingPetCat;
};
