#include "game/ui/add_nums_text.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/text.h"
#include "engine/world/animation_player.h"
#include "game/base/mes_call_back.h"

void AddNumsText::Awake() {
  anima = GetComponent<eng::AnimationPlayer>();
}

void AddNumsText::AddNum(const std::string& num) {
  addNum.push_back(num);
  ShowAddNums();
}

void AddNumsText::ShowAddNums() {
  if (addNum.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (eng::Text* text = num_text.get()) text->SetText("+" + addNum.front());
  if (eng::AnimationPlayer* player = anima.get()) player->Play(kAnimation);
  addNum.erase(addNum.begin());
  // Delayed calls run while the pop is hidden, so every pop gets its redraw a second later even
  // when a newer pop hid this one's object meanwhile.
  Invoke("ShowAddNums", kShowSeconds, eng::WeakBind(this, [](AddNumsText& pop) {
           MesCallBack::Refresh();
           pop.ShowAddNums();
           pop.gameObject()->SetActive(false);
         }));
}
