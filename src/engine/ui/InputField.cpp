/*
 * Edits one line of UTF-8 text for whichever field holds the focus. A single shared pointer names
 * that field; the static Send functions pass keyboard input to it and do nothing without one.
 * Typed and pasted text goes through Insert and then SetText, which applies the character limit
 * and tells the listeners. EndEdit gives up the focus, whether Return, a press elsewhere, another
 * field's Focus or disabling caused it.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/input/Clipboard.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"

namespace qm {

namespace {

InputField*& FocusedField() {
  static InputField* field = nullptr;
  return field;
}

const Color kSelectionColor = Color::Hex(0x9CC4FFFF);

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A one-line field takes a pasted text up to its first line break, without control characters.
std::string FirstLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\n' || c == '\r') break;
    // The cast keeps the bytes of non-ASCII characters, which would compare as negative where char
    // is signed and be dropped.
    if (static_cast<unsigned char>(c) >= ' ' && c != 0x7f) line += c;
  }
  return line;
}

void Notify(const std::vector<InputField::Listener>& listeners, const std::string& text) {
  // A listener may add or remove listeners while the copy is being walked.
  std::vector<InputField::Listener> copy = listeners;
  for (const auto& listener : copy) listener(text);
}

}  // namespace

size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  for (char c : text) count += !IsContinuation(c);
  return count;
}

std::string Utf8Prefix(const std::string& text, size_t characters) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // Cuts at the first byte of the character after the last one kept, so no character is split:
    // "aéb" with a limit of 2 stops at byte 3 and gives "aé".
    if (seen++ == characters) return text.substr(0, i);
  }
  return text;
}

// Steps back over the continuation bytes, then drops the lead byte as well, so "aé" loses two
// bytes and becomes "a". Empty text stays empty.
std::string Utf8DropLast(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsContinuation(text[end - 1])) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

InputField::~InputField() {
  // Clears the shared pointer directly instead of calling EndEdit, so no listener runs during
  // destruction.
  if (FocusedField() == this) FocusedField() = nullptr;
}

void InputField::SetText(const std::string& text, bool notify) {
  std::string limited = characterLimit > 0 ? Utf8Prefix(text, characterLimit) : text;
  // Compared after the cut, so text that differs only beyond the limit does not count as a change.
  if (limited == text_) return;
  text_ = std::move(limited);
  if (notify) Notify(onValueChanged, text_);
}

void InputField::Focus() {
  if (!interactable) return;
  // The other field's onEndEdit listeners run before this field takes the focus.
  if (InputField* other = Focused(); other && other != this) other->EndEdit();
  // Focusing the field that is already focused keeps its selection.
  if (FocusedField() != this) allSelected_ = false;
  FocusedField() = this;
}

void InputField::EndEdit() {
  if (FocusedField() != this) return;
  // Focus goes before the listeners run, so a listener that calls EndEdit again returns at once
  // instead of recursing.
  FocusedField() = nullptr;
  allSelected_ = false;
  Notify(onEndEdit, text_);
}

InputField* InputField::Focused() {
  return FocusedField();
}

void InputField::SendText(const std::string& utf8) {
  if (InputField* field = Focused()) field->Insert(utf8);
}

void InputField::SendBackspace() {
  InputField* field = Focused();
  if (!field || field->text_.empty()) return;
  const bool all = std::exchange(field->allSelected_, false);
  field->SetText(all ? std::string() : Utf8DropLast(field->text_));
}

void InputField::SendReturn() {
  InputField* field = Focused();
  if (!field) return;
  field->EndEdit();
  Notify(field->onSubmit, field->text_);
}

bool InputField::SendShortcut(char letter) {
  InputField* field = Focused();
  if (!field) return false;
  switch (letter) {
    case 'A':
      field->allSelected_ = !field->text_.empty();
      return true;
    case 'C':
      // Without a selection nothing is copied and the clipboard keeps its content, yet the
      // shortcut still counts as handled.
      if (field->allSelected_) clipboard::SetText(field->text_);
      return true;
    case 'V':
      field->Insert(FirstLine(clipboard::Text()));
      return true;
    default:
      return false;
  }
}

void InputField::NotePress(const Node* pressed) {
  InputField* field = Focused();
  // A null press, one that hit no node, ends the edit too.
  if (field && (!pressed || &field->node() != pressed)) field->EndEdit();
}

void InputField::Insert(const std::string& utf8) {
  // Replacing the selection is one SetText call, so listeners hear one change and not an empty
  // text in between.
  if (std::exchange(allSelected_, false)) {
    SetText(utf8);
    return;
  }
  bool full = characterLimit > 0 && Utf8Length(text_) >= size_t(characterLimit);
  // Text that only partly fits is cut by SetText: with a limit of 5, adding "xyz" to "abcd" gives
  // "abcdx".
  if (!full) SetText(text_ + utf8);
}

void InputField::Configure(const Json& props) {
  // Written directly, so configuring a field does not call onValueChanged.
  text_ = props.value("text", text_);
  placeholder = props.value("placeholder", placeholder);
  characterLimit = props.value("limit", characterLimit);
  style.size = props.value("size", style.size);
  style.color = ColorProp(props, "color", style.color);
  boxColor = ColorProp(props, "boxColor", boxColor);
  interactable = props.value("interactable", interactable);
}

void InputField::OnDisabled() {
  EndEdit();
}

void InputField::OnPointerClick(PointerEvent&) {
  Focus();
}

void InputField::OnDraw(RenderContext& context) {
  Affine world = node().localToWorld();
  Vec2 size = node().size();
  if (!node().GetComponent<Image>()) DrawBox(context, world, size);
  Vec2 inner{std::max(0.f, size.x - 2 * padding), size.y};
  bool showPlaceholder = text_.empty();
  TextStyle look = style;
  if (showPlaceholder) look.color.a *= 0.5f;
  // Long text scrolls left so that its end (where the caret sits) stays in view.
  float width = context.MeasureText(text_, style.size, style.bold).x;
  // With an inner width of 176 and text 300 wide, shift is -128 and the caret lands at 86, just
  // inside the right edge at 88. The spare 4 points make room for the caret.
  float shift = std::min(0.f, inner.x - width - 4);
  context.PushClip(BoundsOf(world, size));
  // Drawn before the text so that it lies behind the letters.
  if (allSelected()) {
    float left = -inner.x / 2 + shift;
    context.FillRect(world * Affine::TRS({left + width / 2, 0}, 0, {1, 1}),
                     {width + 4, style.size * 1.3f}, kSelectionColor);
  }
  context.DrawText(showPlaceholder ? placeholder : text_,
                   world * Affine::TRS({shift, 0}, 0, {1, 1}), inner, look);
  bool caretOn = std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5;
  if (focused() && caretOn) {
    float x = -inner.x / 2 + width + shift + 2;
    context.FillRect(world * Affine::TRS({x, 0}, 0, {1, 1}), {2, style.size * 1.2f}, style.color);
  }
  context.PopClip();
}

// The field's own frame, for fields without an image: a light box, ringed while focused.
void InputField::DrawBox(RenderContext& context, const Affine& world, Vec2 size) const {
  float radius = std::min(12.f, size.y / 2);
  Color ring = focused() ? boxFocusColor : boxBorderColor;
  // The ring is the full box in the ring colour with a box 4 points smaller on top, which leaves 2
  // points showing on each side.
  context.FillRoundedRect(world, size, radius, ring);
  Vec2 inside{std::max(0.f, size.x - 4), std::max(0.f, size.y - 4)};
  context.FillRoundedRect(world, inside, std::max(0.f, radius - 2), boxColor);
}

void InputField::Describe(Json& out) const {
  out["text"] = text_;
  out["placeholder"] = placeholder;
  out["interactable"] = interactable;
}

bool InputField::ApplyDriverInput(const std::string& op, const Json& value) {
  if (op != "type" || !value.is_string() || !interactable) return false;
  // Runs a whole edit, so the value replaces the old text and change and end listeners hear it as
  // they would a user's; onSubmit is not called.
  Focus();
  SetText(value.get<std::string>());
  EndEdit();
  return true;
}

}  // namespace qm
