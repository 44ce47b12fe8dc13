#pragma once
// A UI text that takes its words from the language file by `key`. SetLocalized waits until the
// file is read (or could not be); a key the file lacks leaves the scene's own words in place.
// Enabling the component does not start it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {
class Text;
}

class LocalizedText : public eng::Component {
 public:
  std::string key;
  // The text on this object (found when the component is made, if not set).
  eng::Ref<eng::Text> selfText;

  void SetLocalized();

 protected:
  void Awake() override;

 private:
  eng::Routine Localize();
};
