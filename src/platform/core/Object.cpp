#include "platform/core/Object.h"

namespace scurry {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), life(std::make_shared<ObjectLife>()) {
    life->target = this;
}

Object::~Object() {
    life->target = nullptr;
}

}  // namespace scurry
