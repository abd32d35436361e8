#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

namespace qm {

// A one-line text entry. A click focuses it; while focused it takes the keyboard's text from the
// back end; Return or a press elsewhere ends the edit, and Return also submits it. Ctrl+A
// selects the whole text (what is typed or pasted then replaces it), Ctrl+C copies the
// selection, Ctrl+V pastes the clipboard's first line.
class InputField : public Component, public PointerHandler {
 public:
  using Listener = std::function<void(const std::string& text)>;

  std::vector<Listener> onValueChanged;
  std::vector<Listener> onEndEdit;
  std::vector<Listener> onSubmit;  // Return: after onEndEdit
  std::string placeholder;
  int characterLimit = 0;  // in characters; 0 for none
  TextStyle style{.size = 24, .color = Color::Hex(0x1A1D24FF), .align = TextAlign::Left};
  // The frame drawn when the node has no Image of its own.
  Color boxColor = Color::Hex(0xF7F8FAFF);
  Color boxBorderColor = Color::Hex(0x9AA3B2FF);
  Color boxFocusColor = Color::Hex(0xF2B233FF);
  float padding = 12;
  bool interactable = true;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit); listeners of onValueChanged hear a change.
  void SetText(const std::string& text, bool notify = true);
  bool focused() const { return Focused() == this; }
  bool allSelected() const { return allSelected_ && focused(); }
  bool Animating() const override { return focused(); }  // the caret blinks
  void Focus();
  // Ends the edit; onEndEdit hears the text.
  void EndEdit();

  // The back end's keyboard feed, for the focused field if any.
  static InputField* Focused();
  static void SendText(const std::string& utf8);
  static void SendBackspace();
  static void SendReturn();
  // Ctrl with a letter ('A', 'C', 'V'); false when no field edits or the letter means nothing.
  static bool SendShortcut(char letter);
  // Ends the focused field's edit when a press lands somewhere else.
  static void NotePress(const Node* pressed);

  // Properties: text, placeholder, limit, size, color, boxColor, interactable.
  void Configure(const Json& props);

  ~InputField() override;
  void OnDisabled() override;
  void OnDraw(RenderContext& context) override;
  bool BlocksPointer() const override { return true; }
  void OnPointerClick(PointerEvent&) override;
  bool HandlesClick() const override { return interactable; }
  void Describe(Json& out) const override;
  bool ApplyDriverInput(const std::string& op, const Json& value) override;

 private:
  void Insert(const std::string& utf8);
  void DrawBox(RenderContext& context, const Affine& world, Vec2 size) const;

  std::string text_;
  bool allSelected_ = false;
};

// UTF-8 helpers for character limits.
size_t Utf8Length(const std::string& text);
std::string Utf8Prefix(const std::string& text, size_t characters);
std::string Utf8DropLast(const std::string& text);

}  // namespace qm
