#include "traffic/Car.h"

#include "haptics/HapticManager.h"
#include "traffic/Line.h"

namespace scurry {

namespace {
constexpr float kExplosionPerKilogram = 1000;
constexpr float kExplosionRadius = 10;
// The blast comes from under the point of impact, so the wreck flies up as well as away.
constexpr Vec3 kExplosionBelow{0, -1, 0};
}  // namespace

void Car::Fields(FieldVisitor& f) {
    PathFollowerPhysicalized::Fields(f);
    f("parentScript", parentScript);
}

void Car::CarDestroyed(Vec3 origin) {
    followedPath = nullptr;
    rigid->SetUseGravity(true);
    rigid->RemoveAllConstraints();
    rigid->AddExplosionForce(rigid->Mass() * kExplosionPerKilogram, origin + kExplosionBelow,
                             kExplosionRadius, 0, ForceMode::Force);
    if (HapticManager::instance) HapticManager::instance->Haptic(HapticForce::Light);
    if (parentScript) {
        parentScript->RemoveCar(*this);
        parentScript = nullptr;
    }
}

}  // namespace scurry
