#include "platform/core/Fields.h"

#include "platform/core/Component.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace scurry {

namespace {

// Gathers fields in order onto a stack, so two values of one type can be walked side by side.
class FieldCollector : public FieldVisitor {
  public:
    explicit FieldCollector(std::vector<FieldRef>& into) : fields(into) {}
    void Field(std::string_view, const FieldRef& field) override { fields.push_back(field); }

  private:
    std::vector<FieldRef>& fields;
};

// Instantiating a template copies every field of every component, struct and list element, so the
// source's fields go onto one stack that nested structs extend and give back: once it has grown, a
// copy allocates nothing of its own.
thread_local std::vector<FieldRef> copyStack;

void CopyField(const FieldRef& destination, const FieldRef& source,
               std::vector<RefBase*>& sceneRefs);

// Copies into the fields of one visit those of another, gathered on the stack from `next` on, each
// as the visit reaches it (as loading writes them).
class FieldCopier : public FieldVisitor {
  public:
    FieldCopier(std::size_t first, std::vector<RefBase*>& refs) : next(first), sceneRefs(refs) {}
    void Field(std::string_view, const FieldRef& field) override {
        assert(next < copyStack.size());
        // By value: copying a nested struct grows the stack and may move its elements.
        const FieldRef from = copyStack[next++];
        CopyField(field, from, sceneRefs);
    }
    std::size_t Next() const { return next; }

  private:
    std::size_t next;
    std::vector<RefBase*>& sceneRefs;
};

// Copies field by field what `visit` lists for `source` into what it lists for `destination`.
template <class T, class Visit>
void CopyVisited(T& destination, T& source, Visit visit, std::vector<RefBase*>& sceneRefs) {
    const std::size_t base = copyStack.size();
    struct GiveBack {
        std::size_t size;
        ~GiveBack() { copyStack.resize(size); }
    } giveBack{base};
    FieldCollector collector(copyStack);
    visit(source, collector);
    FieldCopier copier(base, sceneRefs);
    visit(destination, copier);
    assert(copier.Next() == copyStack.size());
}

template <class T>
void CopyAs(const FieldRef& destination, const FieldRef& source) {
    *static_cast<T*>(destination.value) = *static_cast<const T*>(source.value);
}

void CopyField(const FieldRef& destination, const FieldRef& source,
               std::vector<RefBase*>& sceneRefs) {
    assert(destination.kind == source.kind);
    switch (source.kind) {
        case FieldKind::Bool:
            CopyAs<bool>(destination, source);
            break;
        case FieldKind::Int:
            CopyAs<int>(destination, source);
            break;
        case FieldKind::Float:
            CopyAs<float>(destination, source);
            break;
        case FieldKind::String:
            CopyAs<std::string>(destination, source);
            break;
        case FieldKind::Vec2:
            CopyAs<Vec2>(destination, source);
            break;
        case FieldKind::Vec3:
            CopyAs<Vec3>(destination, source);
            break;
        case FieldKind::Quat:
            CopyAs<Quat>(destination, source);
            break;
        case FieldKind::Rgba:
            CopyAs<Rgba>(destination, source);
            break;
        case FieldKind::Enum:
            destination.Enum().set(destination.value, source.Enum().get(source.value));
            break;
        case FieldKind::Ref: {
            const Object* target = source.AsRef().GetObject();
            RefAccess::Set(destination.AsRef(), target);
            // An asset is never part of a copied tree.
            if (target && source.RefType().target == RefTarget::SceneObject)
                sceneRefs.push_back(&destination.AsRef());
            break;
        }
        case FieldKind::Struct: {
            const StructInfo& info = source.Struct();
            CopyVisited(
                destination.value, source.value,
                [&info](void* value, FieldVisitor& visitor) { info.visit(value, visitor); },
                sceneRefs);
            break;
        }
        case FieldKind::List: {
            std::size_t size = source.List().size(source.value);
            destination.List().resize(destination.value, size);
            for (std::size_t i = 0; i < size; ++i)
                CopyField(destination.List().element(destination.value, i),
                          source.List().element(source.value, i), sceneRefs);
            break;
        }
    }
}

}  // namespace

void CopyFields(Component& destination, Component& source, std::vector<RefBase*>& sceneRefs) {
    assert(destination.TypeName() == source.TypeName());
    CopyVisited(
        destination, source,
        [](Component& component, FieldVisitor& visitor) { component.Fields(visitor); }, sceneRefs);
}

}  // namespace scurry
