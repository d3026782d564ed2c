// A fixed ring of commands from one writer (the main thread) to one reader (the audio thread):
// no lock and no allocation on either side. A full ring drops the new command.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>

namespace scurry {

template <class T, std::size_t Capacity>
class CommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");

  public:
    /// Writer side. False when the ring is full and the command was dropped.
    bool Push(const T& command) {
        const std::size_t write = writeIndex.load(std::memory_order_relaxed);
        if (write - readIndex.load(std::memory_order_acquire) == Capacity) return false;
        slots[write % Capacity] = command;
        writeIndex.store(write + 1, std::memory_order_release);
        return true;
    }

    /// Reader side: the oldest command, if any.
    std::optional<T> Pop() {
        const std::size_t read = readIndex.load(std::memory_order_relaxed);
        if (read == writeIndex.load(std::memory_order_acquire)) return std::nullopt;
        T command = slots[read % Capacity];
        readIndex.store(read + 1, std::memory_order_release);
        return command;
    }

  private:
    std::array<T, Capacity> slots{};
    std::atomic<std::size_t> writeIndex{0};
    std::atomic<std::size_t> readIndex{0};
};

}  // namespace scurry
