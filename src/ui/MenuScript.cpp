/*
 * Shows and hides a screen, and hands the UI selection to its first control a frame later.
 */
#include "ui/MenuScript.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace scurry {

void MenuScript::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("firstNavSelected", firstNavSelected);
}

void MenuScript::ShowMenu() {
    GetGameObject().SetActive(true);
    if (firstNavSelected) StartSequence(SetFirstSelected());
}

void MenuScript::HideMenu() {
    GetGameObject().SetActive(false);
}

Sequence MenuScript::SetFirstSelected() {
    co_await NextFrame();
    // Tested again because the control may have gone during the frame waited.
    if (!firstNavSelected) co_return;
    firstNavSelected->Select();
    EventSystem* events = EventSystem::Current();
    // Clearing first makes the next call a real change of selection.
    events->SetSelectedGameObject(nullptr);
    events->SetSelectedGameObject(&firstNavSelected->GetGameObject());
}

}  // namespace scurry
