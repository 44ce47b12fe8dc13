/*
 * Registers the puzzle's components under their prefab names, each with a function that fills a
 * component's fields from prefab properties. Objects and lists are bound to fields, plain values
 * are read, and button paths are tied to click methods through BindClicks. Register is the single
 * entry point and runs the three groups in turn. The quoted names and keys are separate from the
 * C++ names: renaming a field leaves its key valid, but a key changed here must change in the
 * prefab data too.
 */
#include "game/levels/puzzle/puzzle_prefab_types.h"

#include <string>

#include "engine/core/weak_bind.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/puzzle/ecptoma_manager.h"
#include "game/levels/puzzle/finish_panel_ui.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/loading_canvas.h"
#include "game/levels/puzzle/progess_ui.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "game/levels/puzzle/puzzle_network_error_panel.h"
#include "game/timers/count_down.h"
#include "game/ui/game_prefabs.h"

namespace puzzle_prefab_types {

namespace {

// Every button at the paths in `key` calls `method` on `self` (while `self` lives).
template <class C>
void BindClicks(eng::PropertyReader& r, std::string_view key, C* self, void (C::*method)()) {
  // The component is passed as the owner of the click handler, and the weak binding keeps a click
  // from reaching a component that has been destroyed.
  r.BindEach<eng::Button>(
      key, [self, method](eng::Button* b) { b->onClick.Add(self, eng::WeakBind(self, method)); });
}

void ReadPuzzleTemplate(eng::PropertyReader& r, std::string_view key, ObjectTemplate& field) {
  std::string address;
  // The field takes a template only if the key could be read; otherwise it keeps what it had.
  if (r.Read(key, address)) field = game_prefabs::Template(address);
}

void RegisterView(eng::ComponentRegistry& registry) {
  registry.Register<GamePuzzelController>(
      "GamePuzzelController", [](GamePuzzelController& c, eng::PropertyReader& r) {
        r.Bind("puzzleParent", c.puzzleParent);
        r.Bind("CenterBG_rect", c.CenterBG_rect);
        r.Bind("CenterBGOutline_rect", c.CenterBGOutline_rect);
        r.BindList("adaptaTransArray", c.adaptaTransArray);
        ReadPuzzleTemplate(r, "pieceTemplate", c.pieceTemplate);
        ReadPuzzleTemplate(r, "overlayTemplate", c.overlayTemplate);
        r.Bind("exit_rect", c.exit_rect);
        r.Bind("hint_rect", c.hint_rect);
        r.Bind("countDown", c.countDown);
        r.Bind("tipsButton", c.tipsButton);
        r.Bind("adIcon", c.adIcon);
        r.Bind("TipsUseProp", c.TipsUseProp);
        r.Bind("tipsPanel", c.tipsPanel);
        // Here the key names the buttons to listen to, not a field: the controller keeps no
        // reference to them from this line.
        BindClicks(r, "OnExitButton", &c, &GamePuzzelController::OnExitButton);
      });
  registry.Register<ProgessUI>("ProgessUI", [](ProgessUI& p, eng::PropertyReader& r) {
    r.Bind("progessNum", p.progessNum);
    r.Bind("progessImg", p.progessImg);
  });
  registry.Register<EcptomaManager>("EcptomaManager",
                                    [](EcptomaManager& e, eng::PropertyReader& r) {
                                      r.Bind("button", e.button);
                                      r.Bind("rectTransform", e.rectTransform);
                                    });
}

void RegisterPieces(eng::ComponentRegistry& registry) {
  registry.Register<LoadingCanvas>("LoadingCanvas", [](LoadingCanvas& l, eng::PropertyReader& r) {
    r.Bind("Slider", l.Slider);
    r.Read("isStart", l.isStart);
  });
  registry.Register<PuzzleItem>("PuzzleItem", [](PuzzleItem& p, eng::PropertyReader& r) {
    // The list from the template is only a starting value: PuzzleItem::InitData replaces it when
    // the second part of the piece's own name is "x".
    if (auto names = r.GetTexts("nameArray")) p.nameArray = *names;
    // The three tints follow the piece's state: default for a loose piece, line for a loose line
    // piece, and puzzle once it is placed. PuzzleItem::Update reads the chosen one every frame.
    r.Read("defaultTint", p.defaultMaterial.tint);
    r.Read("puzzleTint", p.puzzleMaterial.tint);
    r.Read("lineTint", p.lineMaterial.tint);
  });
}

// The results card and the error notice: closed until something calls their opening.
void RegisterCards(eng::ComponentRegistry& registry) {
  registry.Register<FinishPanelUI>("FinishPanelUI", [](FinishPanelUI& f, eng::PropertyReader& r) {
    r.BindList("starArray", f.starArray);
    r.Bind("reward1Text", f.reward1Text);
    r.Bind("reward2Text", f.reward2Text);
    r.Bind("doubleBtn", f.doubleBtn);
    r.Bind("hasBtn", f.hasBtn);
    r.Bind("transCenter", f.transCenter);
    r.Bind("maskImage", f.maskImage);
    // These three keys connect buttons to methods, while doubleBtn and hasBtn above only fill
    // fields; binding a field does not make a button clickable.
    BindClicks(r, "OnCloseButton", &f, &FinishPanelUI::OnCloseButton);
    BindClicks(r, "OnClickNextButton", &f, &FinishPanelUI::OnClickNextButton);
    BindClicks(r, "OnClickDoubleButton", &f, &FinishPanelUI::OnClickDoubleButton);
  });
  // Only two fields are bound, because the panel's Awake looks up its OK button and text itself
  // and adds the click handler there. Binding OnClickOKBtn here as well would make one click run
  // it twice.
  registry.Register<PuzzleNetworkErrorPanel>(
      "PuzzleNetworkErrorPanel", [](PuzzleNetworkErrorPanel& p, eng::PropertyReader& r) {
        r.Bind("BG", p.BG);
        r.Bind("NetUITrans", p.NetUITrans);
      });
}

}  // namespace

void Register(eng::ComponentRegistry& registry) {
  RegisterView(registry);
  RegisterPieces(registry);
  RegisterCards(registry);
}

}  // namespace puzzle_prefab_types
