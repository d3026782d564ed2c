#include "platform/app/Autoplay.h"

#include "platform/app/InputFeed.h"

namespace scurry {

Autoplay::Autoplay(std::uint64_t seed) : engine(seed) {
    remaining = Uniform(kMinRelease, kMaxRelease);
}

void Autoplay::BeforeFrame(double seconds, InputFeed& feed) {
    if (remaining <= 0) {
        holding = !holding;
        if (holding) {
            feed.Apply(PointerAction::Down, PressPoint(feed.ScreenSize()));
            remaining = Uniform(kMinHold, kMaxHold);
        } else {
            feed.Apply(PointerAction::Up);
            remaining = Uniform(kMinRelease, kMaxRelease);
        }
    }
    remaining -= seconds;
}

// The standard distributions differ between libraries; this mapping keeps a seed's play the same
// on every one.
float Autoplay::Uniform(float min, float max) {
    const double unit = static_cast<double>(engine() >> 11) * 0x1.0p-53;
    return static_cast<float>(min + (max - min) * unit);
}

// Where a thumb rests on a phone held upright: low on the screen, about the middle.
Vec2 Autoplay::PressPoint(Vec2 screenSize) {
    return {screenSize.x * Uniform(0.4f, 0.6f), screenSize.y * Uniform(0.1f, 0.25f)};
}

}  // namespace scurry
