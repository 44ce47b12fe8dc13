/*
 * Shows a picture and a line for a while and then destroys its own game object, so each bubble
 * serves a single Init. Init's pop-in callback fills in the contents and schedules Close, which
 * pops the bubble out and destroys it.
 */
#include "game/guidance/soliloquize.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/ui/sa_util.h"

void Soliloquize::Awake() {
  // Searched for only when unset, so references assigned beforehand stay.
  if (!icon) icon = GetComponentInChildren<eng::SpriteRenderer>();
  if (!text) text = GetComponentInChildren<eng::WorldText>();
}

void Soliloquize::Init(std::string dialogue, std::shared_ptr<eng::Sprite> sprite) {
  eng::Ref<Soliloquize> self(this);
  SAUtil::WindowScaleShow(
      transform(), kPopSeconds,
      [self, dialogue = std::move(dialogue), sprite = std::move(sprite)]() mutable {
        Soliloquize* me = self.get();
        if (!me) return;
        if (eng::SpriteRenderer* i = me->icon.get()) i->SetSprite(std::move(sprite));
        if (eng::WorldText* t = me->text.get()) t->SetText(std::move(dialogue));
        me->Invoke("Close", kShownSeconds, [self] {
          if (Soliloquize* s = self.get()) s->Close();
        });
      });
}

void Soliloquize::Close() {
  // Close can come from the timer or from a caller. The flag is never reset, so only the first
  // call starts a pop-out and its Destroy.
  if (closing_) return;
  closing_ = true;
  CancelInvoke("Close");
  eng::Ref<Soliloquize> self(this);
  SAUtil::HideWindowScale(transform(), kPopSeconds, [self] {
    if (Soliloquize* me = self.get()) eng::GameObject::Destroy(me->gameObject());
  });
}
