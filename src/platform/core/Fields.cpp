#include "platform/core/Fields.h"

#include "platform/core/Component.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace scurry {

namespace {

// Gathers a component's fields in order, so two components of one type can be walked side by side.
class FieldCollector : public FieldVisitor {
  public:
    std::vector<FieldRef> fields;
    void Field(std::string_view, const FieldRef& field) override { fields.push_back(field); }
};

template <class T>
void CopyAs(const FieldRef& destination, const FieldRef& source) {
    *static_cast<T*>(destination.value) = *static_cast<const T*>(source.value);
}

}  // namespace

void CopyField(const FieldRef& destination, const FieldRef& source) {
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
        case FieldKind::Ref:
            RefAccess::Set(destination.AsRef(), source.AsRef().GetObject());
            break;
        case FieldKind::Struct: {
            FieldCollector to, from;
            destination.Struct().visit(destination.value, to);
            source.Struct().visit(source.value, from);
            for (std::size_t i = 0; i < to.fields.size(); ++i)
                CopyField(to.fields[i], from.fields[i]);
            break;
        }
        case FieldKind::List: {
            std::size_t size = source.List().size(source.value);
            destination.List().resize(destination.value, size);
            for (std::size_t i = 0; i < size; ++i)
                CopyField(destination.List().element(destination.value, i),
                          source.List().element(source.value, i));
            break;
        }
    }
}

void CopyFields(Component& destination, Component& source) {
    assert(destination.TypeName() == source.TypeName());
    FieldCollector to, from;
    destination.Fields(to);
    source.Fields(from);
    for (std::size_t i = 0; i < to.fields.size(); ++i)
        CopyField(to.fields[i], from.fields[i]);
}

void RefWalker::Field(std::string_view name, const FieldRef& field) {
    switch (field.kind) {
        case FieldKind::Ref:
            callback(context, field.AsRef(), field.RefType());
            break;
        case FieldKind::Struct:
            field.Struct().visit(field.value, *this);
            break;
        case FieldKind::List: {
            std::size_t size = field.List().size(field.value);
            for (std::size_t i = 0; i < size; ++i)
                Field(name, field.List().element(field.value, i));
            break;
        }
        default:
            break;
    }
}

}  // namespace scurry
