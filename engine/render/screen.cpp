/*
 * Answers the static size and density queries from the current App's Screen, with the reference
 * values when there is none.
 */
#include "engine/render/screen.h"

namespace eng {

namespace {
const Screen* Current() {
  App* app = App::Current();
  return app ? app->GetSystem<Screen>() : nullptr;
}
}  // namespace

int Screen::width() {
  const Screen* s = Current();
  return s ? s->width_ : 1080;
}
int Screen::height() {
  const Screen* s = Current();
  return s ? s->height_ : 1920;
}
float Screen::dpi() {
  const Screen* s = Current();
  return s ? s->dpi_ : kReferenceDpi;
}

}  // namespace eng
