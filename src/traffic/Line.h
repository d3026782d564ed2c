// One road lane: the list of its vehicles, so that they can be stopped together and the train
// warning can find the locomotive.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace scurry {

class Car;
class Multiplier;

class Line final : public Behaviour {
    SCURRY_COMPONENT(Line)

  public:
    /// A train lane: the locomotive first, then the wagons in order; otherwise by start distance.
    std::vector<Ref<Car>> allCars;
    /// The lane's "+N" pickup, or empty.
    Ref<Multiplier> multi;

    void Fields(FieldVisitor& f) override;

    /// Replaces `allCars` by a new list without `target`, the others in the same order.
    void RemoveCar(const Car& target);
    /// Every vehicle of the lane glides to a permanent halt.
    void StopAllCar();
};

}  // namespace scurry
