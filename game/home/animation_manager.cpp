/*
 * Keeps a map from a name to the ring object now playing for it. PlayAnimtion clears the old
 * entry, builds a new ring from the template, records it and starts its clip with the caller's
 * action as completion. The end of the clip does not clear the entry here, so the holder stops it
 * afterwards under the same name.
 */
#include "game/home/animation_manager.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/world/animation_clip.h"
#include "engine/world/animation_player.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/home_sprites.h"

namespace {

constexpr const char* kRingSprite = "Assets/ProjectRes/UI/highlight_ring.png";
// Over every piece of furniture and the area signs.
constexpr int kRingOrder = 1100;

}  // namespace

ObjectTemplate AnimationManager::DefaultHoldTemplate() {
  return {"HoldAnimation", [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create("HoldAnimation", parent);
            auto* ring = go->AddComponent<eng::SpriteRenderer>();
            ring->SetSprite(home_sprites::Get(kRingSprite));
            ring->SetSortingOrder(kRingOrder);
            auto clip = std::make_shared<eng::AnimationClip>(kHoldClip);
            // Both axes share this curve, so the ring keeps its proportions while it grows from
            // 0.3 at time 0 to full scale at 0.6 seconds.
            auto grow = eng::AnimationCurve({{0, 0.3f}, {kHoldSeconds, 1.0f}},
                                            eng::CurveInterpolation::Smooth);
            clip->AddCurve(eng::AnimatedProperty::ScaleX, grow);
            clip->AddCurve(eng::AnimatedProperty::ScaleY, grow);
            go->AddComponent<eng::AnimationPlayer>()->AddClip(clip);
            return go;
          }};
}

void AnimationManager::PlayAnimtion(const std::string& name, eng::Transform* parent,
                                    std::function<void()> action) {
  // Goes first because storing the new ring below overwrites the entry, the only handle kept here
  // on the old one.
  StopAnimtion(name);
  if (!holdTemplate) holdTemplate = DefaultHoldTemplate();
  eng::GameObject* go = holdTemplate.build(parent);
  if (!go) return;
  // Recorded before playing, so that the failure path below can find the ring and destroy it.
  running_[name] = go;
  auto* player = go->GetComponent<eng::AnimationPlayer>();
  if (!player || !player->Play(kHoldClip, std::move(action))) {
    // Without its clip the ring cannot tell when the hold is over.
    StopAnimtion(name);
  }
}

void AnimationManager::StopAnimtion(const std::string& name) {
  auto it = running_.find(name);
  if (it == running_.end()) return;
  // The ring may have gone already, for instance along with its parent; the entry is erased either
  // way.
  if (eng::GameObject* go = it->second.get()) {
    if (auto* player = go->GetComponent<eng::AnimationPlayer>()) player->Stop();
    eng::GameObject::Destroy(go);
  }
  running_.erase(it);
}

// An unknown name and an entry whose object is gone both give nullptr.
eng::GameObject* AnimationManager::Running(const std::string& name) const {
  auto it = running_.find(name);
  return it == running_.end() ? nullptr : it->second.get();
}
