// A list that the copies of a record share, as designer records share their arrays: an element
// changed through one copy is seen by every copy, while a copy given a whole new list keeps it to
// itself. A new list is empty, never absent.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace scurry {

template <class T>
class SharedList {
  public:
    SharedList() : items(std::make_shared<std::vector<T>>()) {}
    SharedList(std::initializer_list<T> values) : items(std::make_shared<std::vector<T>>(values)) {}
    /// A new list for this copy only; the others keep the one they share.
    SharedList& operator=(std::initializer_list<T> values) {
        items = std::make_shared<std::vector<T>>(values);
        return *this;
    }

    std::size_t size() const { return items->size(); }
    bool empty() const { return items->empty(); }
    T& operator[](std::size_t i) { return (*items)[i]; }
    const T& operator[](std::size_t i) const { return (*items)[i]; }
    auto begin() const { return items->cbegin(); }
    auto end() const { return items->cend(); }
    /// Grows or shrinks the list that every copy shares, as a loader filling a new record does.
    void resize(std::size_t count) { items->resize(count); }

  private:
    std::shared_ptr<std::vector<T>> items;
};

}  // namespace scurry
