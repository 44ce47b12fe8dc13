#pragma once
// SHELL: the way from a finished home event to the cats' and the merchant's own screens, which
// are not in the game yet. Each call is only recorded in `calls`; the completion actions are
// kept in `pending*` and run by nobody, as a real panel runs them only when the player closes it.
//
// The cats and the merchant must fill this interface:
//   SpawnVagrancyCats()                  NPCManager.SpawnVagrancyCats(): a cat-attraction event
//                                        was finished, strays come
//   OpenPetCatPanel(item, onDone)        PetCatPanel.InitPanel(item, onDone): a capture event
//                                        was finished
//   OpenMerchantGifts(record, onDone)    MerchantGiftsPanel.InitPanel(record, onDone): the
//                                        merchant's bubble was tapped
//   SendMerchantAway(item)               the merchant carrying `item` leaves (its Death state)
#include <functional>
#include <memory>
#include <string>

#include "game/data/home_event_data.h"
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
    pendingMerchant = std::move(onDone);
  }
  static void SendMerchantAway(EventItemData* item) {
    (void)item;
    calls.Record("SendMerchantAway");
  }

  static inline ShellCalls calls;
  static inline std::function<void()> pendingPetCat, pendingMerchant;
};
