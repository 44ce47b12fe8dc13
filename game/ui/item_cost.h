#pragma once
// A small price label used by panels: setting the cost writes it into the label.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

class ItemCost : public eng::Component {
 public:
  eng::Ref<eng::Text> costText;

  int cost() const { return cost_; }
  void SetCost(int value) {
    cost_ = value;
    if (eng::Text* text = costText.get()) text->SetText(std::to_string(value));
  }

 private:
  int cost_ = 0;
};
