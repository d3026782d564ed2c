/*
 * Turns a scene's lighting fields into frame values. Enabling a component claims the shared active
 * slot unless another one holds it, and disabling the holder frees it. Apply writes the fields
 * into a frame, with a fresh RenderFrame supplying the fallback for values that are not finite.
 * Fog and shadows are switched off when their distances are unusable.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>
#include <string>

namespace scurry {

namespace {

float Checked(float value, float min, float max, float fallback) {
    return UiChecks::Finite(value) ? Clamp(value, min, max) : fallback;
}

float CheckedNonNegative(float value, float fallback) {
    // A negative value becomes 0, which for the sun means off; there is no upper limit.
    return UiChecks::Finite(value) ? std::max(value, 0.0f) : fallback;
}

Rgba Checked(const Rgba& colour, const Rgba& fallback) {
    return UiChecks::Finite(colour) ? UiChecks::ClampColor(colour) : fallback;
}

}  // namespace

void SceneLighting::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("sunColour", sunColour);
    f("sunIntensity", sunIntensity);
    f("ambientColour", ambientColour);
    f("skyColour", skyColour);
    f("fog", fog);
    f("fogColour", fogColour);
    f("fogStart", fogStart);
    f("fogEnd", fogEnd);
    f("shadows", shadows);
    f("shadowRadius", shadowRadius);
    f("shadowStrength", shadowStrength);
}

void SceneLighting::OnEnable() {
    // The slot is claimed only here, so a component turned away does not take over when the holder
    // is disabled; it has to be enabled again.
    if (active && active.Get() != this) {
        Log::Warning("SceneLighting on '" + GetGameObject().name + "': the one on '" +
                     active->GetGameObject().name +
                     "' already lights the scene; this one is unused");
        return;
    }
    active = this;
}

void SceneLighting::OnDisable() {
    // Disabling a component that was turned away must not clear the slot of the one in use.
    if (active.Get() == this) active = nullptr;
}

void SceneLighting::Report(const char* what) const {
    Log::Warning("SceneLighting on '" + GetGameObject().name + "': " + what);
}

void SceneLighting::Apply(RenderFrame& frame) const {
    const RenderFrame defaults;
    frame.sun.direction = GetNode().Forward();
    frame.sun.colour = Checked(sunColour, defaults.sun.colour);
    frame.sun.intensity = CheckedNonNegative(sunIntensity, defaults.sun.intensity);
    frame.ambient = Checked(ambientColour, defaults.ambient);
    frame.clearColour = Checked(skyColour, defaults.clearColour);

    frame.fog.colour = Checked(fogColour, defaults.fog.colour);
    // The comparison is false for NaN as well, which must not reach the fog's division either.
    const bool fogInRange = UiChecks::Finite(fogStart) && fogEnd > fogStart;
    frame.fog.enabled = fog && fogInRange;
    // Start 30 with end 90 passes, while 30 with 30 does not; the frame then keeps the distances
    // it came with.
    if (fogInRange) {
        frame.fog.start = fogStart;
        frame.fog.end = fogEnd;
    }
    if (fog && !fogInRange && !reportedFog) {
        Report("fogEnd must lie beyond fogStart; fog switched off");
        // Apply is const and may run every frame, so a mutable flag limits the warning to one per
        // component.
        reportedFog = true;
    }

    // A strength of 1.5 becomes 1, while NaN gives the default 0.65.
    frame.shadow.strength = Checked(shadowStrength, 0, 1, defaults.shadow.strength);
    const bool radiusPositive = UiChecks::Finite(shadowRadius) && shadowRadius > 0;
    frame.shadow.enabled = shadows && radiusPositive;
    if (radiusPositive) frame.shadow.radius = shadowRadius;
    if (shadows && !radiusPositive && !reportedShadows) {
        Report("shadowRadius must be positive; shadows switched off");
        reportedShadows = true;
    }
}

}  // namespace scurry
