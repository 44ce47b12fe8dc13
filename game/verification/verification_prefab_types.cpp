/*
 * Teaches the component registry how to fill three component types from prefab properties.
 * Register hands over one reader per type. The panel's reader binds its references by property
 * name, then hooks the buttons listed under a handler key to the matching panel method. The masked
 * text borrows the reader of "Text", so that type has to be in the registry before Register runs.
 */
#include "game/verification/verification_prefab_types.h"

#include <functional>
#include <utility>

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/closing_notice.h"
#include "game/verification/masked_text.h"

namespace verification_prefab_types {

namespace {

using Handler = void (CertifictionPanel::*)();

// Each key names the handler its buttons call.
constexpr std::pair<const char*, Handler> kHandlers[] = {
    {"NonFinishTipConfirm", &CertifictionPanel::NonFinishTipConfirm},
    {"OnClickDetailInfo", &CertifictionPanel::OnClickDetailInfo},
    {"ChildQuit", &CertifictionPanel::ChildQuit},
    {"FirstConfirm", &CertifictionPanel::FirstConfirm},
    {"SecondConfirm", &CertifictionPanel::SecondConfirm},
    {"HideNameWindow", &CertifictionPanel::HideNameWindow},
    {"HideIDWindow", &CertifictionPanel::HideIDWindow},
    {"HideUnavailableTip", &CertifictionPanel::HideUnavailableTip},
};

void ReadPanel(CertifictionPanel& p, eng::PropertyReader& r) {
  r.Bind("CertifictionWindow", p.CertifictionWindow);
  r.Bind("NonFinishTip", p.NonFinishTip);
  r.Bind("NonAdultTip", p.NonAdultTip);
  r.Bind("firstTip", p.firstTip);
  r.Bind("SecondTip", p.SecondTip);
  r.Bind("NameNotCorrectWindow", p.NameNotCorrectWindow);
  r.Bind("IDNotCorrectWindow", p.IDNotCorrectWindow);
  r.Bind("UnavailableTip", p.UnavailableTip);
  r.Bind("nameInput", p.nameInput);
  r.Bind("idInput", p.idInput);
  r.Bind("SubmitBtn", p.SubmitBtn);
  for (const auto& [key, handler] : kHandlers) {
    // Before C++20 a lambda cannot capture a structured binding, so the member pointer is copied
    // into a plain local first.
    Handler h = handler;
    r.BindEach<eng::Button>(key, std::function<void(eng::Button*)>([&p, h](eng::Button* b) {
                              // The click handler keeps a Ref instead of the reference p and looks
                              // it up at the moment of the click, so the call is skipped when the
                              // Ref no longer yields a panel.
                              eng::Ref<CertifictionPanel> ref(&p);
                              b->onClick.Add([ref, h] {
                                if (auto* panel = ref.get()) (panel->*h)();
                              });
                            }));
  }
}

}  // namespace

void Register(eng::ComponentRegistry& registry) {
  registry.Register<CertifictionPanel>("CertifictionPanel", ReadPanel);
  // A Text in every property; only what the automation dump shows of it differs.
  const eng::ComponentType* text = registry.Find("Text");
  // Fetched once, here: if "Text" is not registered yet, MaskedText is still registered but reads
  // no properties.
  auto readText = text ? text->read : nullptr;
  registry.Register<MaskedText>("MaskedText", [readText](MaskedText& t, eng::PropertyReader& r) {
    if (readText) readText(t, r);
  });
  registry.Register<ClosingNotice>(
      "ClosingNotice", [](ClosingNotice& n, eng::PropertyReader& r) { r.Bind("label", n.label); });
}

}  // namespace verification_prefab_types
