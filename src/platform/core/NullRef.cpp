// What the game says when it meets a reference that should have been there.
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace scurry {

namespace {

// Falls back to the raw type name when demangling fails. A name with a '<' before its last "::" is
// left whole, because the cut would land inside the template arguments: "Box<scurry::Bell>" must
// not become "Bell>".
std::string Readable(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string text = status == 0 ? name.get() : type.name();
    // "scurry::(anonymous namespace)::Bell" reads "Bell", as data names it.
    if (const auto last = text.rfind("::"); last != std::string::npos && text.find('<') > last)
        text.erase(0, last + 2);
    return text;
}

// Finds the field of a component that is `ref` itself, inside lists and structs too.
class FieldFinder : public FieldVisitor {
  public:
    explicit FieldFinder(const RefBase& sought) : ref(&sought) {}

    void Field(std::string_view name, const FieldRef& field) override {
        // The component goes on visiting its remaining fields after a match, so they are passed
        // over here and the first path stands.
        if (!found.empty()) return;
        Look(std::string(name), field);
    }

    std::string found;

  private:
    void Look(const std::string& path, const FieldRef& field) {
        if (!found.empty()) return;
        switch (field.kind) {
            case FieldKind::Ref:
                // Compares the address of the reference itself, not its target: every empty Ref
                // has the same null target.
                if (&field.AsRef() == ref) found = path;
                break;
            case FieldKind::Struct: {
                // Sends each inner field back to Look with the path so far, so nesting can go to
                // any depth: a Ref `target` in the third struct of the list `doors` is found as
                // "doors[2].target".
                struct Inner : FieldVisitor {
                    FieldFinder* outer;
                    std::string prefix;
                    void Field(std::string_view name, const FieldRef& f) override {
                        outer->Look(prefix + "." + std::string(name), f);
                    }
                } inner;
                inner.outer = this;
                inner.prefix = path;
                field.Struct().visit(field.value, inner);
                break;
            }
            case FieldKind::List:
                for (std::size_t i = 0; i < field.List().size(field.value); ++i)
                    Look(path + "[" + std::to_string(i) + "]",
                         field.List().element(field.value, i));
                break;
            default:
                break;
        }
    }

    const RefBase* ref;
};

std::string Holder(const GameObject& object, const RefBase& ref) {
    for (const std::unique_ptr<Component>& component : object.Components()) {
        FieldFinder finder(ref);
        // The visit is not purely a read: Node::Fields also forgets the kept world poses. That
        // costs nothing here, as the process is about to stop.
        component->Fields(finder);
        if (!finder.found.empty())
            return std::string(component->TypeName()) + "." + finder.found + " of object '" +
                   object.name + "'";
    }
    // Depth first: the object's own components are searched before its children.
    for (Node* child : object.GetNode().Children()) {
        std::string holder = Holder(child->GetGameObject(), ref);
        if (!holder.empty()) return holder;
    }
    return {};
}

std::string Holder(const RefBase& ref) {
    // With no world there is no scene to search, and the message does without a holder.
    if (!World::Exists()) return {};
    for (GameObject* root : World::Current().ActiveScene().Roots()) {
        std::string holder = Holder(*root, ref);
        if (!holder.empty()) return holder;
    }
    return {};
}

}  // namespace

void NullRefDereferenced(const RefBase& ref, const std::type_info& type) {
    std::string holder = Holder(ref);
    // Reached for a Ref in a local variable, for instance, or one held by an object outside the
    // active scene.
    if (holder.empty()) holder = "a reference that is no component's field";
    Log::Error("null Ref<" + Readable(type) + "> dereferenced: " + holder +
               " is empty (never set, or its target was destroyed)");
    // The function is declared noreturn, and returning would let Ref's operator* bind a reference
    // to null.
    std::abort();
}

}  // namespace scurry
