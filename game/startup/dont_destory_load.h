#pragma once
// Marks the first object that carries it to survive scene loads; later copies destroy
// themselves.
#include "engine/core/component.h"

class DontDestoryLoad : public eng::Component {
 public:
  static inline bool isDontDestroyOnLoad = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool kept_ = false;
};
