#pragma once

namespace qm {

// Makes the widgets and the event system available to templates under their class names
// ("Text", "Image", "Button", "Slider", "InputField", "ScrollView", "OpacityGroup", "Shadow",
// "Animator", "HorizontalLayout", "VerticalLayout", "EventSystem"). Safe to call again.
void RegisterUiComponents();

}  // namespace qm
