#pragma once
// Types a text out one character (code point, not byte) at a time on the UI text or world text
// of its own object. An empty text is finished at once; Finish() shows the rest immediately (the
// first tap on a line being typed).
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
class WorldText;
}  // namespace eng

class Typewriter : public eng::Component {
 public:
  static constexpr float kFastest = 0.05f;

  // Seconds per character, despite the name; never less than kFastest.
  float charsPerSecond = 0.2f;
  std::string words;
  bool isActive = false;
  float timer = 0;
  int currentPos = 0;

  void StartEffect(std::string s);
  // Shows all of `words` and stops typing.
  void Finish();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Show(const std::string& s);

  eng::Ref<eng::Text> uiText_;
  eng::Ref<eng::WorldText> worldText_;
  size_t length_ = 0;  // characters of `words`
  bool effectStarted_ = false;
};
