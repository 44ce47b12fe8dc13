#pragma once
// The waiters' panel: every waiter record in a row, the hired ones first (in hiring order), then
// the ones still for hire. Opened by the top bar's waiter button and by a tap on the cash desk.
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

class AssistantItem;

class AssistantPanel : public BasePanel {
 public:
  // Fills the rows from the café's owned and for-hire lists, then opens.
  void InitPanel();
  // Redraws every row from the lists and the player's stock as they are now.
  void RefreshRows();

  std::vector<eng::Ref<AssistantItem>> assistantItems;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
