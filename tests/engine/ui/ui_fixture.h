#pragma once
// A headless App with the UI installed, a 1080 x 1920 screen (canvas units are pixels) and
// helpers to build elements and press fingers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace eng::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() { InstallUi(h.app()); }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }
  // A rect placed by its centre in the parent's centre-origin space.
  RectTransform* Node(Transform* parent, const std::string& name, Vec2 centre, Vec2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectOf(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }
  UiImage* Img(Transform* parent, const std::string& name, Vec2 centre, Vec2 size) {
    return Node(parent, name, centre, size)->gameObject()->AddComponent<UiImage>();
  }
  // Screen point of a canvas-centre-relative point (the canvas covers the 1080 x 1920 screen).
  static Vec2 S(Vec2 p) { return {540 + p.x, 960 + p.y}; }

  Input& in() { return *h.app().GetSystem<Input>(); }
  void Down(Vec2 p, int slot = 0) {
    in().PushScriptPointer(slot, TouchPhase::Began, p);
    h.Step();
  }
  void Move(Vec2 p, int slot = 0) {
    in().PushScriptPointer(slot, TouchPhase::Moved, p);
    h.Step();
  }
  void Up(Vec2 p, int slot = 0) {
    in().PushScriptPointer(slot, TouchPhase::Ended, p);
    h.Step();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  // Press, move in `steps` frames, release.
  void Drag(Vec2 a, Vec2 b, int steps = 6) {
    Down(a);
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(a, b, static_cast<float>(i) / steps));
    Up(b);
  }

  Harness h;
};

}  // namespace eng::testing
