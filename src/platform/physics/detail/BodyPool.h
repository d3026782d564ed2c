// Bullet's rigid bodies side by side, in the order they were made.
//
// A step walks every body several times: to damp and move it, bound it, solve it and write it
// back. Bodies that lie in a row are read ahead by the processor, where bodies scattered over the
// heap among nodes and components each wait on memory.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace scurry {

class BodyPool {
  public:
    class Return {
      public:
        explicit Return(BodyPool* owner = nullptr) : pool(owner) {}
        void operator()(btRigidBody* body) const { pool->Release(body); }

      private:
        BodyPool* pool;
    };
    /// A body of the pool; the pool must outlive it.
    using Body = std::unique_ptr<btRigidBody, Return>;

    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    Body Make(const btRigidBody::btRigidBodyConstructionInfo& info);

  private:
    // Whole cache lines to a body, so that no two bodies share one, and an odd count of them, so
    // that one field of body after body falls into every set of the cache rather than a few.
    static constexpr std::size_t kLine = 64;
    static constexpr std::size_t kLines = (sizeof(btRigidBody) + kLine - 1) / kLine;
    static constexpr std::size_t kSlot = (kLines | 1) * kLine;
    static constexpr std::size_t kSlotsPerChunk = 128;

    struct FreeChunk {
        void operator()(std::byte* chunk) const;
    };

    void* TakeSlot();
    void Release(btRigidBody* body);

    std::vector<std::unique_ptr<std::byte, FreeChunk>> chunks;
    std::size_t usedInLast = kSlotsPerChunk;
    std::vector<void*> returned;  // slots given back, taken again last first
};

}  // namespace scurry
