#include "platform/ui/SpriteNames.h"

#include <algorithm>
#include <deque>
#include <string>

namespace scurry {

namespace {

struct Book {
    // A deque keeps each name where it is, so the views in `names` stay valid.
    std::deque<std::pair<std::string, SpriteDrawing>> sprites;
    std::vector<std::string_view> names;

    Book() {
        Add("white", {{{[](Vec2) { return -10.0f; }, 1, 1}}, 0});
    }

    void Add(std::string_view name, SpriteDrawing drawing) {
        for (auto& [known, existing] : sprites) {
            if (known == name) {
                existing = std::move(drawing);
                return;
            }
        }
        sprites.emplace_back(std::string(name), std::move(drawing));
        names.push_back(sprites.back().first);
    }
};

Book& TheBook() {
    static Book book;
    return book;
}

}  // namespace

void RegisterSprite(std::string_view name, SpriteDrawing drawing) {
    TheBook().Add(name, std::move(drawing));
}

std::span<const std::string_view> SpriteNames() {
    return TheBook().names;
}

bool IsSpriteName(std::string_view name) {
    return FindSprite(name) != nullptr;
}

const SpriteDrawing* FindSprite(std::string_view name) {
    for (const auto& [known, drawing] : TheBook().sprites)
        if (known == name) return &drawing;
    return nullptr;
}

}  // namespace scurry
