/*
 * Keeps one book of sprite drawings for the whole program, which registration fills and lookups by
 * name read.
 */
#include "platform/ui/SpriteNames.h"

#include "platform/core/NamedBook.h"

#include <utility>

namespace scurry {

namespace {

struct SpriteBook : NamedBook<SpriteDrawing> {
    SpriteBook() {
        // The distance is negative at every point, so the shape covers the whole square.
        Add("white", {{{[](Vec2) { return -10.0f; }, 1, 1}}, 0});
    }
};

SpriteBook& TheBook() {
    // Built on first use, so "white" is in before another name.
    static SpriteBook book;
    return book;
}

}  // namespace

void RegisterSprite(std::string_view name, SpriteDrawing drawing) {
    TheBook().Add(name, std::move(drawing));
}

std::span<const std::string_view> SpriteNames() {
    return TheBook().Names();
}

bool IsSpriteName(std::string_view name) {
    return FindSprite(name) != nullptr;
}

const SpriteDrawing* FindSprite(std::string_view name) {
    return TheBook().Find(name);
}

}  // namespace scurry
