// Registers the UI component types, so that data can name them.
#pragma once

namespace scurry {

class ComponentRegistry;

/// Canvas, RectTransform, Image, Text, Button, Slider and WorldText.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace scurry
