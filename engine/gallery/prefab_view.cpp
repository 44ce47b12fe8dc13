/*
 * Registers a scene whose builder sets up a camera and a portrait canvas, then asks the App's
 * Prefabs system to build one prefab under that canvas. If that fails, a text filling the canvas
 * lists the errors instead.
 */
#include "engine/gallery/prefab_view.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"

namespace eng::gallery {

void RegisterPrefabView(SceneManager& scenes, std::string prefabAddress) {
  // The address is captured by value because the builder runs on scene load, after this function
  // has returned.
  scenes.Register(SceneManager::AddressOf(kPrefabViewScene), [prefabAddress](Scene&) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(9.6f);
    cam->SetBackgroundColor(Color::Rgba8(232, 214, 186));
    if (FrameRenderer* r = FrameRenderer::Get()) r->clearColor = Color::Rgba8(232, 214, 186);

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    // 1 scales by height alone: a screen 2400 high gives 2400 / 1920 = 1.25, whatever its width.
    canvas->SetMatchWidthOrHeight(1);
    canvasGo->AddComponent<GraphicRaycaster>();

    Prefabs* prefabs = App::Current()->GetSystem<Prefabs>();
    PrefabErrors errors;
    // Success ends the builder here. A missing system and a failed build both fall through to the
    // notice, which tells them apart by testing prefabs again.
    if (prefabs && prefabs->Instantiate(prefabAddress, canvasGo->transform(), &errors)) return;
    GameObject* notice = GameObject::CreateWith<RectTransform>("Errors", canvasGo->transform());
    RectOf(notice)->Stretch();
    RectOf(notice)->SetOffsetMin({40, 40});
    RectOf(notice)->SetOffsetMax({-40, -40});
    auto* text = notice->AddComponent<Text>();
    text->SetColor(Color::Rgba8(180, 20, 20));
    text->SetFontSize(30);
    text->SetText(prefabs ? "Prefab " + prefabAddress + ":\n" + Describe(errors)
                          : std::string("No prefab system installed"));
  });
}

}  // namespace eng::gallery
