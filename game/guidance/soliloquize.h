#pragma once
// A short self-talk bubble over a home character: it pops in, shows its picture and line for
// three seconds, pops out and is gone.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Sprite;
class SpriteRenderer;
class WorldText;
}  // namespace eng

class Soliloquize : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kShownSeconds = 3;

  eng::Ref<eng::SpriteRenderer> icon;
  eng::Ref<eng::WorldText> text;

  void Init(std::string dialogue, std::shared_ptr<eng::Sprite> sprite);
  void Close();

 protected:
  void Awake() override;

 private:
  bool closing_ = false;
};
