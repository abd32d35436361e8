#include "engine/ui/UiComponents.h"

#include <memory>

#include "engine/input/EventSystem.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {

template <class T>
void RegisterConfigured(ComponentRegistry& registry, const char* type) {
  registry.Register(type, [](const Json& fields) {
    auto component = std::make_unique<T>();
    component->Configure(fields);
    return component;
  });
}

}  // namespace

void RegisterUiComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  RegisterConfigured<Text>(registry, "Text");
  RegisterConfigured<Image>(registry, "Image");
  RegisterConfigured<Button>(registry, "Button");
  RegisterConfigured<Slider>(registry, "Slider");
  RegisterConfigured<InputField>(registry, "InputField");
  RegisterConfigured<ScrollView>(registry, "ScrollView");
  RegisterConfigured<OpacityGroup>(registry, "OpacityGroup");
  RegisterConfigured<Shadow>(registry, "Shadow");
  RegisterConfigured<HorizontalLayout>(registry, "HorizontalLayout");
  RegisterConfigured<VerticalLayout>(registry, "VerticalLayout");
  registry.Register<Animator>("Animator");
  registry.Register<EventSystem>("EventSystem");
}

}  // namespace qm
