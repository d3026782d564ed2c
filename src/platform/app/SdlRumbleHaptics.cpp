/*
 * Converts a haptic preset into SDL's rumble units and sends it to the first open controller. It
 * does nothing when the controller subsystem is not running, no controller is open or the preset
 * has no length.
 */
#include "platform/app/SdlRumbleHaptics.h"

#include "platform/store/Rumble.h"

#include <SDL.h>

#include <cmath>

namespace scurry {

namespace {

// The controller the window driver opened; SDL hands back only controllers that are open.
SDL_GameController* FirstOpenController() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        // The index is only a place in the list of connected devices; open controllers are looked
        // up by instance ID.
        SDL_GameController* controller =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        if (controller != nullptr) return controller;
    }
    return nullptr;
}

}  // namespace

void SdlRumbleHaptics::Play(HapticPreset preset) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    const Rumble rumble = RumbleFor(preset);
    SDL_GameController* controller = FirstOpenController();
    if (controller == nullptr || rumble.seconds <= 0) return;
    // SDL takes motor strength as 0 to 0xFFFF, so 0.5 becomes 32768.
    const auto strength = static_cast<Uint16>(std::lround(rumble.strength * 0xFFFF));
    const auto milliseconds = static_cast<Uint32>(std::lround(rumble.seconds * 1000));
    SDL_GameControllerRumble(controller, strength, strength, milliseconds);
}

}  // namespace scurry
