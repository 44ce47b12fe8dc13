#include "game/player/watermark.h"

#include "game/player/game_data_manager.h"
#include "game/startup/click_binding.h"
#include "game/ui/mes_call_back.h"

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
