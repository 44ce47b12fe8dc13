/*
 * Keeps an editable string and mirrors it to a Text component. text_ is UTF-8 while caret_ counts
 * code points, so edits decode to UTF-32, change characters at the caret and encode back. While
 * focused, OnUpdateSelected turns key state into edits and caret moves; edits finish in Changed,
 * which refreshes the display before notifying listeners. Refresh shows text_ plus any pending
 * composition, and LateUpdate places the caret image against that same combined string.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace eng {

namespace {
// Drops carriage returns and control characters below 0x20, but keeps tabs. Newlines survive only
// in multi-line fields: "a\r\nb" becomes "a\nb" there and "ab" in a single line. Without the
// unsigned cast, bytes of non-ASCII characters could compare as negative and be dropped too.
std::string Clean(std::string_view s, bool singleLine) {
  std::string out;
  for (char c : s) {
    if (c == '\r' || (singleLine && c == '\n')) continue;
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') continue;
    out.push_back(c);
  }
  return out;
}
}  // namespace

void InputField::SetTextComponent(Text* t) {
  textComponent_ = Ref<Text>(t);
  // What the player types is shown as typed, "<" included; carets count the typed characters.
  if (t) t->SetRichText(false);
  Refresh();
}
void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = Ref<Graphic>(g);
  Refresh();
}

void InputField::SetTextWithoutNotify(std::string utf8) {
  utf8 = Clean(utf8, lineType == LineType::SingleLine);
  // The limit applies after cleaning, so removed characters do not use up room.
  if (characterLimit > 0) utf8 = Utf8Prefix(utf8, static_cast<size_t>(characterLimit));
  text_ = std::move(utf8);
  // The new text may be shorter than the old, and the caret must not point past its end.
  caret_ = std::min(caret_, Utf8Length(text_));
  Refresh();
}

// Compares the stored result rather than the argument, so a value that cleans or cuts down to the
// current text stays silent.
void InputField::SetText(std::string utf8) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(utf8));
  if (text_ != before) onValueChanged.Invoke(text_);
}

// Positions past the end land on the end; the Right key in OnUpdateSelected relies on this.
// Resetting blink_ restarts the visible half of the blink, so a moving caret stays in view.
void InputField::SetCaretPosition(size_t p) {
  caret_ = std::min(p, Utf8Length(text_));
  blink_ = 0;
  Refresh();
}

void InputField::Changed() {
  blink_ = 0;
  Refresh();
  onValueChanged.Invoke(text_);
}

// Cuts the addition, not the existing text: with a limit of 5 and "abcd" present, inserting "xyz"
// adds just "x" and the caret advances by one.
void InputField::Insert(const std::string& utf8) {
  if (readOnly) return;
  std::u32string add = DecodeUtf8(Clean(utf8, lineType == LineType::SingleLine));
  std::u32string cur = DecodeUtf8(text_);
  if (characterLimit > 0) {
    // Compared before subtracting because the sizes are unsigned: 7 characters against a limit of
    // 5 would wrap to a huge room.
    size_t room =
        cur.size() >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - cur.size();
    if (add.size() > room) add.resize(room);
  }
  if (add.empty()) return;
  caret_ = std::min(caret_, cur.size());
  cur.insert(caret_, add);
  caret_ += add.size();
  text_ = EncodeUtf8(cur);
  Changed();
}

// Removes the code point before the caret, so a letter followed by a combining mark loses the mark
// first.
void InputField::Backspace() {
  std::u32string cur = DecodeUtf8(text_);
  if (caret_ == 0 || cur.empty()) return;
  cur.erase(caret_ - 1, 1);
  --caret_;
  text_ = EncodeUtf8(cur);
  Changed();
}

void InputField::DeleteForward() {
  std::u32string cur = DecodeUtf8(text_);
  if (caret_ >= cur.size()) return;
  cur.erase(caret_, 1);
  text_ = EncodeUtf8(cur);
  Changed();
}

// Does nothing if already focused. focused_ is set before the selection changes, so a call that
// comes back here during selection returns at once.
void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  caret_ = Utf8Length(text_);
  blink_ = 0;
  if (Input* in = Input::Get()) {
    in->textInput().StartTextInput();
    if (RectTransform* rt = RectOf(this)) {
      Canvas* c = GetComponentInParent<Canvas>();
      in->textInput().SetTextInputRect(rt->ScreenRect(c ? c->eventCamera() : nullptr));
    }
  }
  if (EventSystem* es = EventSystem::current();
      es && es->currentSelectedGameObject() != gameObject())
    es->SetSelectedGameObject(gameObject());
  Refresh();
}

// The focused_ check makes onEndEdit fire once per focus, although Return, Escape, deselection and
// disabling can all lead here. A pending composition is discarded, not added to text_.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  if (Input* in = Input::Get()) in->textInput().StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsInteractable()) return;
  // Read before activation, which sets focused_ and moves the caret to the end; the first click
  // therefore leaves it there.
  bool was = focused_;
  ActivateInputField();
  // A tap into a focused field moves the caret.
  if (was)
    if (Text* t = textComponent_.get()) {
      Vec2 local;
      Canvas* c = GetComponentInParent<Canvas>();
      if (RectTransform::ScreenPointToLocalPointInRectangle(t->rectTransform(), e.position,
                                                            c ? c->eventCamera() : nullptr, &local))
        SetCaretPosition(t->IndexAt(local));
    }
}

void InputField::OnSelect() {}
void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  bool ctrl = Input::ctrl();
  const std::string& comp = Input::compositionString();
  if (comp != composition_) {
    composition_ = comp;
    Refresh();
  }
  // Ctrl blocks typed input so that a shortcut such as Ctrl+V does not also type its letter.
  if (!Input::inputString().empty() && !ctrl) Insert(Input::inputString());
  if (Input::GetKeyDown(Key::Backspace)) Backspace();
  if (Input::GetKeyDown(Key::Delete)) DeleteForward();
  // The caret is unsigned: 0 - 1 would wrap and then be clamped to the end of the text.
  if (Input::GetKeyDown(Key::Left) && caret_ > 0) SetCaretPosition(caret_ - 1);
  if (Input::GetKeyDown(Key::Right)) SetCaretPosition(caret_ + 1);
  if (Input::GetKeyDown(Key::Home)) SetCaretPosition(0);
  if (Input::GetKeyDown(Key::End)) SetCaretPosition(Utf8Length(text_));
  if (ctrl && Input::GetKeyDown(Key::V))
    if (Input* in = Input::Get()) Insert(in->textInput().GetClipboardText());
  if (ctrl && Input::GetKeyDown(Key::C))
    if (Input* in = Input::Get()) in->textInput().SetClipboardText(text_);
  if (Input::GetKeyDown(Key::Return)) {
    if (lineType == LineType::MultiLine && !ctrl)
      Insert("\n");
    else
      DeactivateInputField();
  }
  // Escape keeps what was typed; nothing is rolled back.
  if (Input::GetKeyDown(Key::Escape)) DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

// The composition is spliced into the displayed string only: text "ab", caret 1 and composition
// "x" show "axb" while text_ stays "ab".
void InputField::Refresh() {
  Text* t = textComponent_.get();
  if (t) {
    if (composition_.empty()) {
      t->SetText(text_);
    } else {
      std::u32string cur = DecodeUtf8(text_);
      cur.insert(std::min(caret_, cur.size()), DecodeUtf8(composition_));
      t->SetText(EncodeUtf8(cur));
    }
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && composition_.empty());
}

void InputField::LateUpdate() {
  Text* t = textComponent_.get();
  if (!t) return;
  if (!caretImage_ && focused_) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Caret", t->transform());
    auto* img = go->AddComponent<UiImage>();
    img->SetRaycastTarget(false);
    caretImage_ = Ref<UiImage>(img);
  }
  UiImage* caret = caretImage_.get();
  if (!caret) return;
  blink_ += Time::unscaledDeltaTime();
  // The fractional part is the blink phase, shown in its first half: at 0.85 blinks per second
  // that is about 0.59 s on, 0.59 s off. A rate of zero or less keeps the caret lit.
  bool show = focused_ && (caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f);
  caret->gameObject()->SetActive(show);
  if (!show) return;
  // Rebuild the text's layout now so the caret lands on the current characters.
  Canvas* c = t->canvas();
  t->GetMesh(c ? c->scaleFactor() : 1);
  // Skips past the composition, matching the string that Refresh displayed.
  Text::CaretPlace p = t->CaretAt(caret_ + Utf8Length(composition_));
  RectTransform* rt = caret->rectTransform();
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // The text's rect is relative to its pivot; the caret is placed in the same space.
  RectTransform* trt = t->rectTransform();
  // Converts from pivot-relative to centre-relative, as the caret is anchored at the centre. With
  // width 200 and pivot x 0 the shift is -100, so x = 0 becomes the left edge.
  Vec2 pivotShift = Vec2::Scale(trt->size(), trt->pivot() - Vec2{0.5f, 0.5f});
  rt->SetAnchoredPosition({p.x + pivotShift.x, (p.top + p.bottom) / 2 + pivotShift.y});
  rt->SetSizeDelta({caretWidth, p.top - p.bottom});
  caret->SetColor(caretColor);
}

}  // namespace eng
