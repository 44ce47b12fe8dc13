/*
 * Lets the automation driver read the home's state and move its camera. Register adds a state
 * section, whose callback builds fresh JSON from the camera and from the panels PanelManager
 * holds, and a focus command that goes through CameraMove::Instance. Unregister takes the section
 * away again. Nothing is cached between reads, and missing objects show up as null, empty or
 * absent values.
 */
#include "game/home/home_view_state.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/data/furniture_item_data.h"
#include "game/home/area_unlock.h"
#include "game/home/camera_move.h"
#include "game/home/camera_move_out.h"
#include "game/home/furniture_data.h"
#include "game/home/replace_grid_item.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/home/unlock_room_panel.h"
#include "game/startup/panel_manager.h"

namespace home_view_state {

namespace {

using Json = nlohmann::ordered_json;

// Gives an empty name for a null slot or one without a record, so callers need no checks of their
// own.
std::string SlotName(const FurnitureData* slot) {
  return slot && slot->furnitureSlotItemData ? slot->furnitureSlotItemData->itemName : "";
}

// Null means there is no panel manager; a single missing panel just leaves its key out of the
// object.
Json Panels() {
  PanelManager* panels = PanelManager::Instance.get();
  if (!panels) return nullptr;
  Json out = Json::object();
  if (UnlockRoomPanel* room = panels->unlockRoom_panel.get())
    out["unlockRoom"] = {{"open", room->IsShown()},
                         {"area", room->areaUnlock && room->areaUnlock->areaItemData
                                      ? room->areaUnlock->areaItemData->area
                                      : 0}};
  if (UnlockItemUIPanel* sale = panels->unlockItemUI_panel.get())
    out["unlockItem"] = {{"open", sale->IsShown()},
                         {"slot", SlotName(sale->furnitureData.get())},
                         {"item", sale->furnitureItemData ? sale->furnitureItemData->saveId : ""}};
  if (ReplacePanel* replace = panels->replace_panel.get()) {
    // Rows are read from the container's children, not from allChildGridItem, so they come in
    // on-screen order with owned rows moved to the front. Children without a row component or a
    // piece are skipped.
    Json rows = Json::array();
    if (replace->parentTrans)
      for (eng::Transform* t : replace->parentTrans->children())
        if (auto* row = t->gameObject()->GetComponent<ReplaceGridItem>())
          if (row->skinItem)
            rows.push_back({{"item", row->skinItem->saveId}, {"owned", row->isUnlock}});
    out["replace"] = {{"open", replace->IsOpen()},
                      {"slot", SlotName(replace->furnitureData.get())},
                      {"page", replace->index ? replace->index->text() : ""},
                      {"rows", rows}};
  }
  return out;
}

}  // namespace

void Register(CameraMove& camera) {
  eng::AutomationDriver* d = eng::AutomationDriver::Get();
  if (!d) return;
  // The callback holds a Ref rather than the reference itself, so a read after the camera is gone
  // yields null.
  eng::Ref<CameraMove> ref = &camera;
  d->AddStateSection(kSection, [ref] {
    CameraMove* move = ref.get();
    if (!move) return Json(nullptr);
    auto* cam = move->GetComponent<eng::Camera>();
    const eng::Vec3 at = move->transform()->position();
    Json view = {{"x", at.x}, {"y", at.y}, {"z", at.z}};
    // The size key is left out when there is no camera component, while the aspect below is then
    // written as 0.
    if (cam) view["size"] = cam->orthographicSize();
    if (CameraMoveOut* f = move->follower.get()) {
      const eng::Rect b = f->sceneBounds();
      view["requestedZoom"] = f->MinimumZoom;
      view["bounds"] = {b.x, b.y, b.width, b.height};
    }
    view["aspect"] = cam ? cam->aspect() : 0.f;
    return Json{{"camera", view}, {"panels", Panels()}};
  });
  d->Register("homefocus", "homefocus <x> <y>", [](const auto& a, bool& failed) -> std::string {
    CameraMove* move = CameraMove::Instance.get();
    // The first entry is the command word, so "homefocus 3 -2" arrives as three entries and moves
    // to x 3, y -2.
    if (!move || a.size() != 3) {
      failed = true;
      return move ? "usage: homefocus <x> <y>" : "no home camera";
    }
    // std::stof throws on text that is no number and on values out of range; both become a failed
    // command.
    try {
      move->VoluntarilyMove({std::stof(a[1]), std::stof(a[2]), 0}, {});
    } catch (const std::exception&) {
      failed = true;
      return "not numbers: " + a[1] + " " + a[2];
    }
    return a[1] + " " + a[2];
  });
}

void Unregister() {
  if (auto* d = eng::AutomationDriver::Get()) d->RemoveStateSection(kSection);
}

}  // namespace home_view_state
