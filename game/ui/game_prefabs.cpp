/*
 * Connects the game's component types and content to the engine's prefab system. Install is the
 * central step: it fills the global component registry, creates the Prefabs system, then loads the
 * theme and the texts into it. Current reaches Install through the running App, and Template
 * builds objects through Current, so the first template built can trigger the whole setup. Content
 * that fails to load is logged and leaves the prefab system usable.
 */
#include "game/ui/game_prefabs.h"

#include <memory>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/prefab/widget_readers.h"
#include "engine/ui/button.h"
#include "game/base/game_settings.h"
#include "game/base/game_text.h"
#include "game/daily/daily_prefab_types.h"
#include "game/events/event_scene_setup.h"
#include "game/guidance/guidance_prefab_types.h"
#include "game/guidance/lanaguage_manager.h"
#include "game/home/home_panels.h"
#include "game/levels/find/find_prefab_types.h"
#include "game/levels/imagination/imagination_prefab_types.h"
#include "game/levels/puzzle/puzzle_prefab_types.h"
#include "game/levels/special/special_prefab_types.h"
#include "game/npc/assistant_panels.h"
#include "game/npc/cat_panels.h"
#include "game/npc/merchant_panels.h"
#include "game/treasures/treasure_panels.h"
#include "game/ui/animation_button.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/shell_prefab_types.h"
#include "game/ui/sound_component.h"
#include "game/verification/verification_prefab_types.h"

namespace game_prefabs {

namespace {

constexpr const char* kSoundKey = "sound";

// Reads the JSON text at an address and passes it to `load`. Read failures, bad JSON and the
// loader's own complaints all end up in the log, and the caller gets no result. With no asset
// system it returns silently.
void LoadInto(eng::Addressables* assets, const char* address,
              bool (*load)(eng::Prefabs&, const eng::PrefabJson&, eng::PrefabErrors&),
              eng::Prefabs& prefabs) {
  std::string why;
  std::optional<std::string> text = assets ? assets->LoadTextNow(address, &why) : std::nullopt;
  if (!text) {
    if (assets) eng::LogError(std::string("Cannot read ") + address + ": " + why);
    return;
  }
  // Passing false turns parser exceptions off, so malformed text comes back as a discarded value
  // that is checked below.
  eng::PrefabJson doc = eng::PrefabJson::parse(*text, nullptr, false);
  eng::PrefabErrors errors;
  if (doc.is_discarded())
    errors.push_back({address, "", "not valid JSON"});
  else
    load(prefabs, doc, errors);
  for (const eng::PrefabError& e : errors) eng::LogError(e.ToString());
}

}  // namespace

// Has to run before prefabs using these types are built. SoundComponent is described by hand
// because it needs a get-or-add step; the other types here go through Register or their own
// module's function.
void RegisterComponents(eng::ComponentRegistry& registry) {
  eng::ComponentType sound;
  sound.name = "SoundComponent";
  sound.type = typeid(SoundComponent);
  // One per object: a button's own default and an explicit entry must not play twice.
  sound.add = [](eng::GameObject& go) -> eng::Component* {
    return go.GetOrAddComponent<SoundComponent>();
  };
  sound.find = [](eng::GameObject& go) -> eng::Component* {
    return go.GetComponent<SoundComponent>();
  };
  sound.read = [](eng::Component& c, eng::PropertyReader& r) {
    r.ReadEnum("soundKind", static_cast<SoundComponent&>(c).soundKind, kSoundEffectNames);
  };
  registry.Add(std::move(sound));

  registry.Register<AnimationButton>("AnimationButton",
                                     [](AnimationButton& b, eng::PropertyReader& r) {
                                       eng::ReadSelectable(b, r);
                                       r.Read("buttonType", b.buttonType);
                                       r.Bind("target", b.target);
                                       r.Read("m_FirstTime", b.m_FirstTime);
                                       r.Read("m_SecondTime", b.m_SecondTime);
                                       r.Read("Size", b.Size);
                                     });

  panel_prefab_types::Register(registry);
  find_prefab_types::Register(registry);
  puzzle_prefab_types::Register(registry);
  imagination_prefab_types::Register(registry);
  daily_prefab_types::Register(registry);
  shell_prefab_types::Register(registry);
  verification_prefab_types::Register(registry);
  special_prefab_types::Register(registry);
  home_panels::RegisterTypes(registry);
  event_scene_setup::RegisterTypes(registry);
  merchant_panels::RegisterTypes(registry);
  treasure_panels::RegisterTypes(registry);
  assistant_panels::RegisterTypes(registry);
  cat_panels::RegisterTypes(registry);
  guidance_prefab_types::Register(registry);

  // Clearing the key first keeps a repeated registration from leaving two sound defaults on a
  // button.
  registry.RemoveDefaults(kSoundKey);
  // Chooses the button's sound from its optional "sound" entry. A missing entry or true gives
  // UIClick, a known effect name gives that effect, and false adds nothing. A number or an unknown
  // name reports an error and also adds nothing.
  registry.AddDefault<eng::Button>(kSoundKey, [](eng::Button& b, eng::PropertyReader& r) {
    SoundEffect kind = SoundEffect::UIClick;
    bool named = false;
    if (const eng::PrefabJson* v = r.Raw(kSoundKey)) {
      std::optional<SoundEffect> effect =
          v->is_string() ? kSoundEffectNames.Parse(v->get<std::string>()) : std::nullopt;
      // Leaves before a component is added; one the prefab lists itself is not removed by this.
      if (v->is_boolean() && !v->get<bool>()) return;
      if (effect) {
        kind = *effect;
        named = true;
      } else if (!v->is_boolean()) {
        r.Error(kSoundKey, "expected false or one of " + kSoundEffectNames.List());
        return;
      }
    }
    // A SoundComponent the prefab lists itself (before or after the button) keeps its own choice.
    if (auto* existing = b.gameObject()->GetComponent<SoundComponent>()) {
      // Only an effect named on the button overrides the listed component. A plain default must
      // not, or UIClick would replace the choice made there.
      if (named) existing->soundKind = kind;
      return;
    }
    b.gameObject()->AddComponent<SoundComponent>()->soundKind = kind;
  });
}

// The early return makes repeated calls cheap and keeps registration and loading to one pass per
// App.
eng::Prefabs* Install(eng::App& app) {
  if (auto* existing = app.GetSystem<eng::Prefabs>()) return existing;
  // The types go in before the Prefabs system exists, so it never works with a registry lacking
  // the game's components.
  RegisterComponents(eng::ComponentRegistry::Global());
  auto* assets = app.GetSystem<eng::Addressables>();
  auto* prefabs = app.AddSystem(std::make_unique<eng::Prefabs>(assets));
  LoadInto(
      assets, kThemeAddress,
      [](eng::Prefabs& p, const eng::PrefabJson& doc, eng::PrefabErrors& errors) {
        return p.theme().Load(doc, kThemeAddress, &errors);
      },
      *prefabs);
  // The language is read from the settings at this moment; since later calls return early,
  // changing the setting does not reload the table through here.
  LanaguageManager::LoadInto(assets, TextsAddress(app), prefabs->texts());
  return prefabs;
}

// An empty language name is passed when there are no platform services, leaving the choice of file
// to LanguageAddress.
std::string TextsAddress(eng::App& app) {
  auto* platform = app.GetSystem<eng::PlatformServices>();
  return LanaguageManager::LanguageAddress(
      platform ? std::string_view(platform->settings().Text(game_settings::kLanguage))
               : std::string_view());
}

eng::Prefabs* Current() {
  eng::App* app = eng::App::Current();
  return app ? Install(*app) : nullptr;
}

std::string Text(std::string_view key, std::string_view fallback) {
  return GameText(key, fallback);
}

// The prefab is not loaded here. The lambda keeps its own copy of the address and looks up the
// current App's prefabs on every build, so a template can be created before any App is running and
// then returns nullptr until there is one.
ObjectTemplate Template(std::string address) {
  // Takes what follows the last slash: "ui/items/Chest" gives "Chest". Without a slash,
  // find_last_of returns npos, and npos + 1 wraps to 0, so the whole address becomes the name.
  std::string name = address.substr(address.find_last_of('/') + 1);
  return {std::move(name), [address](eng::Transform* parent) -> eng::GameObject* {
            eng::Prefabs* prefabs = Current();
            return prefabs ? prefabs->Instantiate(address, parent) : nullptr;
          }};
}

}  // namespace game_prefabs
