/*
 * Registers a scene whose builder makes one object, whose component shifts the SDL clear colour on
 * each update.
 */
#include "game/scenes/placeholder_scene.h"

#include <cmath>

#include "engine/backend/sdl_backend.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

class Breathing : public eng::Component {
 protected:
  void Update() override {
    auto* sdl = dynamic_cast<eng::SdlBackend*>(&eng::App::Current()->backend());
    if (!sdl) return;
    // Maps the sine to 0…1, one cycle taking about 3.14 s; at time 0, k is 0.5 and green is 0.425.
    float k = 0.5f + 0.5f * std::sin(static_cast<float>(eng::Time::time()) * 2.0f);
    sdl->SetClearColor({0.18f + 0.1f * k, 0.35f + 0.15f * k, 0.3f, 1});
  }
};

}  // namespace

void RegisterPlaceholderScene(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf("placeholder"), [](eng::Scene&) {
    eng::GameObject::Create("Breathing")->AddComponent<Breathing>();
  });
}
