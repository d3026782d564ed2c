/*
 * Hands out equal slots for Bullet bodies, taking returned ones first and otherwise filling the
 * newest chunk in order. Chunks are kept until the pool goes, and a growing list of them does not
 * move the bodies.
 */
#include "platform/physics/detail/BodyPool.h"

#include <new>

namespace scurry {

void BodyPool::FreeChunk::operator()(std::byte* chunk) const {
    ::operator delete (chunk, std::align_val_t{kLine});
}

BodyPool::Body BodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    void* slot = TakeSlot();
    return Body(new (slot) btRigidBody(info), Return(this));
}

void* BodyPool::TakeSlot() {
    if (!returned.empty()) {
        void* slot = returned.back();
        returned.pop_back();
        return slot;
    }
    // The count starts at a full chunk, so the first call allocates one.
    if (usedInLast == kSlotsPerChunk) {
        chunks.emplace_back(static_cast<std::byte*>(
            ::operator new (kSlot* kSlotsPerChunk, std::align_val_t{kLine})));
        usedInLast = 0;
    }
    return chunks.back().get() + kSlot * usedInLast++;
}

void BodyPool::Release(btRigidBody* body) {
    body->~btRigidBody();
    returned.push_back(body);
}

}  // namespace scurry
