#pragma once
// Small scene-set-up components of the find level: tap marks, the download notice, a slow spin,
// and the pieces' highlight ring picture.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

// A tap mark: pops in where it was placed and fades; with a life it removes itself.
class TapEffect : public eng::Component {
 public:
  float lifeSeconds = 0;  // 0: stays until something else removes it

 protected:
  void Start() override;
};

// What the player sees while the level's package downloads.
class FindLoadingView : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  eng::Ref<eng::UiImage> spinner;

 protected:
  void Update() override;
};

// Turns its object slowly (the results panel's rays, the loading spinner).
class Spin : public eng::Component {
 public:
  float degreesPerSecond = 30;

 protected:
  void Update() override;
};

// A soft golden ring with a clear middle, drawn once per call.
std::shared_ptr<eng::Sprite> MakeHighlightRing(int size = 192);
