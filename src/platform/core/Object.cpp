#include "platform/core/Object.h"

namespace scurry {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++) {}

Object::~Object() {
    if (life) life->target = nullptr;
}

void Object::MakeLife() const {
    life = std::make_shared<ObjectLife>();
    // A Ref to a const object still reaches it as an Object; constness is the Ref's to keep.
    life->target = const_cast<Object*>(this);
}

}  // namespace scurry
