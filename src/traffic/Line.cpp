/*
 * Keeps a lane's vehicle list and passes a stop on to each vehicle in it.
 */
#include "traffic/Line.h"

#include "traffic/Car.h"
#include "traffic/Multiplier.h"

namespace scurry {

void Line::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("allCars", allCars);
    f("multi", multi);
}

void Line::RemoveCar(const Car& target) {
    std::vector<Ref<Car>> kept;
    kept.reserve(allCars.size());
    for (const Ref<Car>& car : allCars)
        if (car.Get() != &target) kept.push_back(car);
    // This invalidates iterators into allCars, so no loop over it may call RemoveCar.
    allCars = std::move(kept);
}

void Line::StopAllCar() {
    for (const Ref<Car>& car : allCars)
        if (car) car->StopSlowly();
}

}  // namespace scurry
