/*
 * Tells the component registry how to fill the find levels' components from prefab data, pairing
 * each type with its prefab name and, where it has values to set, a reader. Inside a reader, Bind
 * and BindList connect references, Read copies plain values, ReadTemplate turns an address into a
 * template for copies built later, and GetText and GetSprite assign only when they return
 * something. The quoted keys are the contract with the prefabs: they are plain strings, so
 * renaming a C++ field does not rename its key, and a changed key must be changed in the prefabs
 * as well.
 */
#include "game/levels/find/find_prefab_types.h"

#include <string>

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/prefab/widget_readers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/guidance/tutorial_button.h"
#include "game/levels/find/crop_time.h"
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/find_common_cell_group.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/find/find_loading_view.h"
#include "game/levels/find/find_special_cell_item.h"
#include "game/levels/find/finger_touch.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/pinch_zoom.h"
#include "game/levels/find/scrap_item.h"
#include "game/levels/find/scroll_view_modified.h"
#include "game/levels/find/tack_picture_panel.h"
#include "game/levels/find/tap_effect.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/timers/count_down.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"

namespace find_prefab_types {

namespace {

using Com::Quenta::FindList::Grids::ScrollViewModified;

// A template property: the address of the prefab each copy is built from.
void ReadTemplate(eng::PropertyReader& r, std::string_view key, ObjectTemplate& field) {
  // The address goes into a local first, so when the key yields nothing the field keeps the
  // template it already had.
  std::string address;
  if (r.Read(key, address)) field = game_prefabs::Template(address);
}

// The types here nest: the panel refers to the scroll view, the scroll view builds its rows from
// two templates, and a common row refers to its two cells.
void RegisterList(eng::ComponentRegistry& registry) {
  // The reader leaves out _cellItemList, findModeList and beginnerGuidanceFinished. The first two
  // are run-time lists that follow the level configuration, and the last is a function, so none of
  // them is set from the prefab.
  registry.Register<FindListEnterManager>("FindListEnterManager",
                                          [](FindListEnterManager& m, eng::PropertyReader& r) {
                                            r.Bind("viewModified", m.viewModified);
                                            r.Bind("focusButton", m.focusButton);
                                            r.Bind("closeButton", m.closeButton);
                                            r.Bind("lockedHint", m.lockedHint);
                                            r.Bind("lockedHintBox", m.lockedHintBox);
                                            r.Bind("canvasGroup", m.canvasGroup);
                                            // The result is dereferenced only after the test;
                                            // without a text the field keeps what it had.
                                            if (auto t = r.GetText("lockedHintFormat"))
                                              m.lockedHintFormat = *t;
                                          });
  registry.Register<ScrollViewModified>("ScrollViewModified",
                                        [](ScrollViewModified& l, eng::PropertyReader& r) {
                                          // The settings common to recycling lists are read first
                                          // by the engine's own reader. The keys after it are what
                                          // this list adds: one template and one size for each
                                          // kind in FindListRowType, so a new row kind needs its
                                          // own pair here.
                                          eng::ReadRecyclingList(l, r);
                                          ReadTemplate(r, "commonRow", l.Parameters.commonRow);
                                          r.Read("commonRowSize", l.Parameters.commonRowSize);
                                          ReadTemplate(r, "speciaRow", l.Parameters.speciaRow);
                                          r.Read("speciaRowSize", l.Parameters.speciaRowSize);
                                        });
  // A row has two fixed cells because CommonItemModel holds two records. Five levels make three
  // rows, 1 and 2, 3 and 4, then 5 alone, so the last row of an odd count shows a single cell.
  registry.Register<FindCommonCellGroup>("FindCommonCellGroup",
                                         [](FindCommonCellGroup& g, eng::PropertyReader& r) {
                                           r.Bind("cellItem1", g.cellItem1);
                                           r.Bind("cellItem2", g.cellItem2);
                                           r.BindList("scaleTrans", g.scaleTrans);
                                         });
  registry.Register<FindCellItem>("FindCellItem", [](FindCellItem& c, eng::PropertyReader& r) {
    r.Bind("nameText", c.nameText);
    r.Bind("contentSprite", c.contentSprite);
    r.Bind("button", c.button);
    r.Bind("loadingTrans", c.loadingTrans);
    r.Bind("lockBadge", c.lockBadge);
    r.Bind("lockButton", c.lockButton);
    r.Read("aaPath", c.aaPath);
  });
  registry.Register<FindSpeciaCellItem>("FindSpeciaCellItem",
                                        [](FindSpeciaCellItem& c, eng::PropertyReader& r) {
                                          r.Bind("contentSprite", c.contentSprite);
                                          // Both buttons have to be bound before the cell wakes:
                                          // Awake attaches the click handlers to whatever is set
                                          // at that moment, and a button assigned later would get
                                          // none.
                                          r.Bind("ad_button", c.ad_button);
                                          r.Bind("play_button", c.play_button);
                                          r.Bind("loadingTrans", c.loadingTrans);
                                          // Init joins aaPath, the level name and .png with
                                          // nothing in between, so the value must carry its own
                                          // separator at the end. With Big/ and the name 3 the
                                          // picture is loaded from Big/3.png.
                                          r.Read("aaPath", c.aaPath);
                                          // UIAdaptation writes the same local scale to each
                                          // entry, replacing the scale stored in the prefab.
                                          // Listing both a parent and its child would apply the
                                          // factor twice to the child.
                                          r.BindList("scaleTrans", c.scaleTrans);
                                        });
  registry.Register<TutorialButton>("TutorialButton",
                                    [](TutorialButton& t, eng::PropertyReader& r) {
                                      r.Read("tutorialId", t.tutorialId);
                                      r.Bind("tran", t.tran);
                                      r.Bind("complete", t.complete);
                                    });
}

void RegisterResults(eng::ComponentRegistry& registry) {
  registry.Register<FinishPanel>("FinishPanel", [](FinishPanel& p, eng::PropertyReader& r) {
    // FinishPanel and TackPicturePanel start with the shared panel reader, so their own keys are
    // only what they add to it. GameTipsPanel and CropTime do not call it and get nothing but the
    // keys listed in their readers.
    panel_prefab_types::ReadBasePanel(p, r);
    r.Bind("winPanel", p.winPanel);
    r.Bind("failPanel", p.failPanel);
    r.Bind("reward", p.reward);
    r.Bind("rewardCount", p.rewardCount);
    r.Bind("winDes", p.winDes);
    r.Bind("finishParticle", p.finishParticle);
    r.Bind("nextAD", p.nextAD);
    r.Bind("nextButton", p.nextButton);
    r.Bind("tryAgainButton", p.tryAgainButton);
    r.Bind("closeButton", p.closeButton);
    r.Bind("saveButton", p.saveButton);
    r.Bind("shareButton", p.shareButton);
    r.Bind("photoNotice", p.photoNotice);
  });
  registry.Register<TackPicturePanel>("TackPicturePanel",
                                      [](TackPicturePanel& p, eng::PropertyReader& r) {
                                        panel_prefab_types::ReadBasePanel(p, r);
                                        r.Bind("picTackPanel", p.picTackPanel);
                                        r.Bind("viewfinder", p.viewfinder);
                                        r.Bind("flashImg", p.flashImg);
                                        r.Bind("picRawImage", p.picRawImage);
                                        r.Bind("tackPicButton", p.tackPicButton);
                                        r.Bind("shareButton", p.shareButton);
                                        r.Bind("saveButton", p.saveButton);
                                        r.Bind("closeButton", p.closeButton);
                                        r.Bind("doneButton", p.doneButton);
                                        r.Bind("picSharePanel", p.picSharePanel);
                                        r.Bind("shareRawImage", p.shareRawImage);
                                        r.Bind("QRRawImage", p.QRRawImage);
                                        r.Bind("notice", p.notice);
                                        // Read through GetText, like the displayed wordings, and
                                        // not as a plain value like aaPath; the field keeps its
                                        // earlier value when there is no text.
                                        if (auto t = r.GetText("QRUrl")) p.QRUrl = *t;
                                      });
  registry.Register<GameTipsPanel>("GameTipsPanel", [](GameTipsPanel& p, eng::PropertyReader& r) {
    r.Bind("icon", p.icon);
    r.Bind("text", p.text);
    r.Bind("back", p.back);
  });
  registry.Register<CropTime>("CropTime", [](CropTime& c, eng::PropertyReader& r) {
    r.Bind("nameText", c.nameText);
    r.Bind("timeText", c.timeText);
    r.Read("Speed", c.Speed);
  });
}

// These components reach each other through bound references: the level view holds the target
// strip's controller, that controller holds the finger and pinch handlers, and the pinch handler
// holds a finger handler too. A prefab that drops one of them leaves the matching reference
// unbound in the others.
void RegisterLevelView(eng::ComponentRegistry& registry) {
  registry.Register<GameViewController>("GameViewController",
                                        [](GameViewController& v, eng::PropertyReader& r) {
                                          r.Bind("ScrapParents", v.ScrapParents);
                                          r.Bind("topController", v.topController);
                                          // The tap marks and the pieces are given by address, not
                                          // by reference, because they are separate prefabs copied
                                          // while the level runs and do not sit in the canvas
                                          // prefab.
                                          ReadTemplate(r, "ClickCorrect", v.ClickCorrect);
                                          ReadTemplate(r, "ClickFailed", v.ClickFailed);
                                          ReadTemplate(r, "scrapTemplate", v.scrapTemplate);
                                          r.Bind("pivot", v.pivot);
                                          r.Bind("bottomText", v.bottomText);
                                          r.Bind("TopUI_rect", v.TopUI_rect);
                                          r.Bind("CenterBG_rect", v.CenterBG_rect);
                                          r.Bind("pictureArea", v.pictureArea);
                                          r.Bind("limitFrame", v.limitFrame);
                                          r.Read("tipSeconds", v.tipSeconds);
                                        });
  registry.Register<TopUIController>("TopUIController",
                                     [](TopUIController& s, eng::PropertyReader& r) {
                                       r.Bind("viewContent", s.viewContent);
                                       r.Bind("topScrollRect", s.topScrollRect);
                                       // A template for the same reason as scrapTemplate: the
                                       // strip's entries are copies, not objects bound in advance.
                                       ReadTemplate(r, "taskItem", s.taskItem);
                                       r.Bind("fingerTouch", s.fingerTouch);
                                       r.Bind("pinchZoom", s.pinchZoom);
                                       r.Bind("hintAd", s.hintAd);
                                       r.Bind("propNum", s.propNum);
                                       r.Bind("PropButton", s.PropButton);
                                       r.Bind("TipsUseProp", s.TipsUseProp);
                                       r.Bind("countDown", s.countDown);
                                       r.Bind("hintCD", s.hintCD);
                                       r.Bind("transferStation", s.transferStation);
                                       r.Bind("backButton", s.backButton);
                                       r.Bind("timeText", s.timeText);
                                       r.Bind("timerGroup", s.timerGroup);
                                     });
  registry.Register<CountDown>("CountDown", [](CountDown& c, eng::PropertyReader& r) {
    r.BindList("countDown_text", c.countDown_text);
  });
  registry.Register<FingerTouch>("FingerTouch", [](FingerTouch& f, eng::PropertyReader& r) {
    r.Bind("rt", f.rt);
    r.Bind("LimitContainer", f.LimitContainer);
    r.Bind("canvasRec", f.canvasRec);
  });
  registry.Register<PinchZoom>("PinchZoom", [](PinchZoom& p, eng::PropertyReader& r) {
    r.Bind("_t", p._t);
    // TopUIController binds a FingerTouch under the same key. The two references are read
    // separately, and nothing here ties them to one object.
    r.Bind("fingerTouch", p.fingerTouch);
    r.Read("MaxScale", p.MaxScale);
    r.Read("MinScale", p.MinScale);
  });
  registry.Register<ScrapItem>("ScrapItem", [](ScrapItem& s, eng::PropertyReader& r) {
    r.Bind("scrapImage", s.scrapImage);
    r.Bind("tipsAnimation", s.tipsAnimation);
  });
  // Registered by name alone, with no values taken from the prefab. A field that should be set
  // there would need a reader like the others.
  registry.Register<ScrapHighlight>("ScrapHighlight");
  registry.Register<TopScrapItem>("TopScrapItem", [](TopScrapItem& c, eng::PropertyReader& r) {
    r.Bind("itemImage", c.itemImage);
    r.Bind("itemName_text", c.itemName_text);
    r.Bind("background", c.background);
    // A sprite is an asset and not a component elsewhere in the prefab, so it is assigned instead
    // of bound; without one finishImage keeps its value.
    if (auto sprite = r.GetSprite("finishImage")) c.finishImage = *sprite;
  });
  registry.Register<TapEffect>("TapEffect", [](TapEffect& t, eng::PropertyReader& r) {
    // TapEffect::Start reads this once to time both the fade and the removal, so a later change
    // has no effect on a mark that has started. Left at its default of 0, the mark stays.
    r.Read("lifeSeconds", t.lifeSeconds);
  });
  registry.Register<FindLoadingView>("FindLoadingView",
                                     [](FindLoadingView& v, eng::PropertyReader& r) {
                                       r.Bind("label", v.label);
                                       r.Bind("spinner", v.spinner);
                                       // Only the words before the number belong in this text: the
                                       // view adds a space and the percentage itself on every
                                       // update, so Loading shows as Loading 43%.
                                       if (auto t = r.GetText("loadingText")) v.loadingText = *t;
                                       if (auto t = r.GetText("failedText")) v.failedText = *t;
                                     });
}

}  // namespace

// Runs the three groups on one registry. Each type name is registered once across them, so a new
// component belongs in just one group.
void Register(eng::ComponentRegistry& registry) {
  RegisterList(registry);
  RegisterResults(registry);
  RegisterLevelView(registry);
}

}  // namespace find_prefab_types
