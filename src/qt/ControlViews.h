#pragma once
// The widgets of a form's controls, built from the model and bound to it both ways: a model
// change updates its widget; the user's input goes to the model, which runs the handlers.
// Each widget's objectName is its control's name.

#include "qt/Binding.h"
#include "toolkit/Controls.h"

#include <QWidget>

namespace vantiro::qt {

// Builds the widgets of every control of `container`, and of the groups within, as children
// of `parent`, with their subscriptions added to `subscriptions`.
void buildControls(tk::Container& container, QWidget* parent, Subscriptions& subscriptions);

} // namespace vantiro::qt
