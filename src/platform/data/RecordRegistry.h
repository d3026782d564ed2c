// Record types by name, for loading designer records from data. A record is an Asset with a
// field list (`void Fields(FieldVisitor&)`, as components have) and, if it has checks of its own,
// `void Validate(Faults&) const`, which the loader calls once every record of the pack is loaded
// and its references are resolved. Records are shared by reference and never written at run time.
#pragma once

#include "platform/core/Fields.h"
#include "platform/data/Faults.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

template <class T>
concept RecordWithChecks = requires(const T& record, Faults& faults) {
    record.Validate(faults);
};

struct RecordType {
    std::string name;
    std::function<std::unique_ptr<Asset>()> create;
    void (*fields)(Asset& record, FieldVisitor& visitor);
    /// Null when the type has no checks of its own.
    void (*validate)(const Asset& record, Faults& faults) = nullptr;
};

class RecordRegistry {
  public:
    /// Registers T under T::kTypeName.
    template <class T>
    requires std::derived_from<T, Asset> && HasFields<T> && HasTypeName<T>
    void Register() {
        RecordType type{std::string(T::kTypeName), [] { return std::make_unique<T>(); },
                        [](Asset& record, FieldVisitor& f) { static_cast<T&>(record).Fields(f); }};
        if constexpr (RecordWithChecks<T>)
            type.validate = [](const Asset& record, Faults& faults) {
                static_cast<const T&>(record).Validate(faults);
            };
        Add(std::move(type));
    }
    /// Registers a type; a second type with the same name is a programming error (it throws).
    void Add(RecordType type);
    const RecordType* Find(std::string_view name) const;
    const std::vector<RecordType>& Types() const { return types; }

    /// A registry holding the records the engine itself reads: "Material" and "Mesh".
    static RecordRegistry WithEngineRecords();

  private:
    std::vector<RecordType> types;
};

}  // namespace scurry
