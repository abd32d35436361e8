/*
 * Connects template type names to the widget classes by filling the shared component registry. The
 * strings are what templates refer to, so changing one breaks the templates that use it.
 */
#include "engine/ui/UiComponents.h"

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

void RegisterUiComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  registry.RegisterConfigured<Text>("Text");
  registry.RegisterConfigured<Image>("Image");
  registry.RegisterConfigured<Button>("Button");
  registry.RegisterConfigured<Slider>("Slider");
  registry.RegisterConfigured<InputField>("InputField");
  registry.RegisterConfigured<ScrollView>("ScrollView");
  registry.RegisterConfigured<OpacityGroup>("OpacityGroup");
  registry.RegisterConfigured<Shadow>("Shadow");
  registry.RegisterConfigured<HorizontalLayout>("HorizontalLayout");
  registry.RegisterConfigured<VerticalLayout>("VerticalLayout");
  // These two go through plain Register, unlike the widgets above, such as Text and Slider, whose
  // Configure takes the template's properties.
  registry.Register<Animator>("Animator");
  registry.Register<EventSystem>("EventSystem");
}

}  // namespace qm
