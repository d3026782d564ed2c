/*
 * Resolves the actions and the map through the wrapper on each call, so a view keeps no copy of
 * them. SetCallbacks stores the receiver and its tokens in the wrapper too, which lets one view
 * undo what another view of the same InputControls bound.
 */
#include "input/PlayerActions.h"

#include "input/InputControls.h"

namespace scurry {

InputAction& PlayerActions::TapButton() const {
    return *m_Wrapper->m_Player_TapButton;
}
InputAction& PlayerActions::MainInputDown() const {
    return *m_Wrapper->m_Player_MainInputDown;
}
InputAction& PlayerActions::Direction() const {
    return *m_Wrapper->m_Player_Direction;
}
InputAction& PlayerActions::Delta() const {
    return *m_Wrapper->m_Player_Delta;
}
InputActionMap& PlayerActions::Get() const {
    return *m_Wrapper->m_Player;
}

void PlayerActions::SetCallbacks(IPlayerActions* receiver) const {
    InputControls& wrapper = *m_Wrapper;
    if (wrapper.m_PlayerActionsCallbackInterface) {
        // Each token is paired with its own event, so unbinding needs neither the old receiver nor
        // its actions.
        for (auto& [event, token] : wrapper.m_PlayerCallbackTokens)
            event->Unsubscribe(token);
        wrapper.m_PlayerCallbackTokens.clear();
    }
    wrapper.m_PlayerActionsCallbackInterface = receiver;
    if (!receiver || !wrapper.m_Asset) return;
    auto bind = [&](InputAction& action, void (IPlayerActions::*handler)(const CallbackContext&)) {
        // The lambda below keeps the raw receiver, which must outlive the binding: call
        // SetCallbacks(nullptr) before destroying it.
        for (ActionEvent* event : {&action.started, &action.performed, &action.canceled}) {
            CallbackToken token = event->Subscribe(
                [receiver, handler](const CallbackContext& c) { (receiver->*handler)(c); });
            wrapper.m_PlayerCallbackTokens.emplace_back(event, token);
        }
    };
    bind(TapButton(), &IPlayerActions::OnTapButton);
    bind(MainInputDown(), &IPlayerActions::OnMainInputDown);
    bind(Direction(), &IPlayerActions::OnDirection);
    bind(Delta(), &IPlayerActions::OnDelta);
}

}  // namespace scurry
