/*
 * Binds a click on its own object to Grant, which passes fixed amounts to the store's setters and
 * then calls MesCallBack::Refresh; without a store the click does nothing.
 */
#include "game/player/watermark.h"

#include "game/base/click_binding.h"
#include "game/base/mes_call_back.h"
#include "game/player/game_data_manager.h"

void Watermark::Awake() {
  BindClick(gameObject(), [this] { Grant(); });
}

void Watermark::Grant() {
  auto* store = GameDataManager::Instance.get();
  if (!store) return;
  store->SetTipsProp(10);
  store->SetHeart(100);
  store->SetPhysicalPower(10, true, DataSource::None);
  store->SetStar(10, DataSource::None);
  store->SetGemstone(10, DataSource::None);
  MesCallBack::Refresh();
}
