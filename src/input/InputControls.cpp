/*
 * Builds an input action asset from embedded JSON and keeps direct pointers to its one map and
 * four actions, so later reads need no lookup by name. The constructor does all of that resolving;
 * Player() then hands out a PlayerActions built on this object. Those pointers lead into the asset
 * that m_Asset owns, so they are good only as long as it lives. Both teardown paths therefore
 * detach the callbacks first and let the asset go afterwards. The two control schemes are looked
 * up on first request and remembered by index.
 */
#include "input/InputControls.h"

#include "platform/input/InputService.h"
#include "platform/input/InputSystem.h"

namespace scurry {

// The names in this text are keys: the constructor finds the map and its actions by them, and the
// scheme getters find "Gamepad" and "Mouse&Keyboard", so a rename here must be made there too.
// Each binding joins its action by "action" and its scheme by "groups", which matches a scheme's
// "bindingGroup". TapButton and MainInputDown share the same press controls and differ in their
// interaction, Tap against Press. Direction reads a position from a pointer but a deflection from
// the stick, and the stick feeds Delta as well. Everything between the json delimiters is data, so
// notes cannot go inside it.
const char* const InputControls::kAssetText = R"json(
{
    "name": "InputControls",
    "maps": [
        {
            "name": "Player",
            "id": "b6d7a4c2-3f1e-4a8b-9c5d-1e2f3a4b5c6d",
            "actions": [
                {
                    "name": "TapButton",
                    "type": "Button",
                    "id": "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Tap",
                    "initialStateCheck": false
                },
                {
                    "name": "MainInputDown",
                    "type": "Button",
                    "id": "1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "Direction",
                    "type": "Value",
                    "id": "2c3d4e5f-6a7b-4c8d-8e9f-1a2b3c4d5e6f",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "Delta",
                    "type": "Value",
                    "id": "3d4e5f6a-7b8c-4d9e-9f0a-2b3c4d5e6f7a",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "4e5f6a7b-8c9d-4e0f-8a1b-3c4d5e6f7a8b",
                    "path": "<Pointer>/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mouse&Keyboard",
                    "action": "TapButton",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5f6a7b8c-9d0e-4f1a-9b2c-4d5e6f7a8b9c",
                    "path": "<Gamepad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "TapButton",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6a7b8c9d-0e1f-4a2b-8c3d-5e6f7a8b9c0d",
                    "path": "<Pointer>/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mouse&Keyboard",
                    "action": "MainInputDown",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "7b8c9d0e-1f2a-4b3c-9d4e-6f7a8b9c0d1e",
                    "path": "<Gamepad>/buttonSouth",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "MainInputDown",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "8c9d0e1f-2a3b-4c4d-8e5f-7a8b9c0d1e2f",
                    "path": "<Pointer>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mouse&Keyboard",
                    "action": "Direction",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "9d0e1f2a-3b4c-4d5e-9f6a-8b9c0d1e2f3a",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Direction",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "0e1f2a3b-4c5d-4e6f-8a7b-9c0d1e2f3a4b",
                    "path": "<Pointer>/delta",
                    "interactions": "",
                    "processors": "",
                    "groups": "Mouse&Keyboard",
                    "action": "Delta",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1f2a3b4c-5d6e-4f7a-9b8c-0d1e2f3a4b5c",
                    "path": "<Gamepad>/leftStick",
                    "interactions": "",
                    "processors": "",
                    "groups": "Gamepad",
                    "action": "Delta",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": [
        {
            "name": "Gamepad",
            "bindingGroup": "Gamepad",
            "devices": []
        },
        {
            "name": "Mouse&Keyboard",
            "bindingGroup": "Mouse&Keyboard",
            "devices": []
        }
    ]
})json";

// Members are initialised in the order the class declares them, whatever the order written here:
// m_Asset comes before m_Player, and m_Player before the four action pointers. Each step
// dereferences the one before, so moving these declarations in the header would read a pointer
// that is not set yet. The stored addresses are of objects reached through the asset, not copies.
InputControls::InputControls(InputSystem& system)
    : m_Asset(InputActionAsset::FromJson(kAssetText, system)),
      m_Player(&m_Asset->FindActionMap("Player")),
      m_Player_TapButton(&m_Player->FindAction("TapButton")),
      m_Player_MainInputDown(&m_Player->FindAction("MainInputDown")),
      m_Player_Direction(&m_Player->FindAction("Direction")),
      m_Player_Delta(&m_Player->FindAction("Delta")) {}

// Delegates to the constructor above, so both forms resolve the same names.
InputControls::InputControls() : InputControls(InputService::Current()) {}

// Runs before the members are destroyed, so the callbacks are detached while the asset's action
// events still exist.
InputControls::~InputControls() {
    Player().SetCallbacks(nullptr);
}

// Releases the asset ahead of the destructor. Detaching comes first because the callback tokens
// are stored with pointers to action events. Afterwards m_Asset is null and the cached map and
// action pointers dangle, so the accessors that go through them must not be used again.
void InputControls::Dispose() {
    Player().SetCallbacks(nullptr);
    m_Asset.reset();
}

// Returns a reference into the asset's own list, so it must not outlive the asset.
const InputControlScheme& InputControls::GamepadScheme() {
    // -1 means not looked up yet; later calls skip the search by name.
    if (m_GamepadSchemeIndex == -1)
        m_GamepadSchemeIndex = m_Asset->FindControlSchemeIndex("Gamepad");
    // at() checks the range, so an index outside the list throws instead of reading past it.
    return m_Asset->ControlSchemes().at(m_GamepadSchemeIndex);
}

// Works as GamepadScheme does, with an index of its own, so asking for one scheme does not look up
// the other.
const InputControlScheme& InputControls::MouseKeyboardScheme() {
    if (m_MouseKeyboardSchemeIndex == -1)
        m_MouseKeyboardSchemeIndex = m_Asset->FindControlSchemeIndex("Mouse&Keyboard");
    return m_Asset->ControlSchemes().at(m_MouseKeyboardSchemeIndex);
}

}  // namespace scurry
