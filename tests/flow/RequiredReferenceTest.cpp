/*
 * Gathers the required fields of the components in the default pack and turns each one into a test
 * case. Collect walks the object trees of the scene and template files and asks a fresh component
 * of each known type which of its fields are required. Each resulting Blank then drives one run of
 * the parameterized test, which blanks that field in a copy of the pack and expects loading to
 * fail with a fault at that exact place. A separate test looks for one known reference in the
 * list, so a walk that finds too little does not pass unnoticed.
 */
#include "flow/GameTypes.h"
#include "platform/data/DataPack.h"
#include "platform/data/PackFileEdit.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace scurry {
namespace {

namespace fs = std::filesystem;

struct Blank {
    std::string file;     ///< in the pack's folder
    std::string pointer;  ///< the required field's value in it
    std::string name;     ///< "Managers_GameManager_hand", for the test's name
};

void PrintTo(const Blank& blank, std::ostream* os) {
    *os << blank.file << ": " << blank.pointer;
}

class RequiredNames : public FieldVisitor {
  public:
    std::vector<std::string> names;
    void Field(std::string_view name, const FieldRef& field) override {
        // Makes an owned string from the view, so the list does not depend on how long the visited
        // component lives.
        if (field.required) names.emplace_back(name);
    }
};

// Test names in gtest may hold only letters, digits and underscores, so any other character
// becomes '_': "Check point" would give "Check_point".
std::string Identifier(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !std::isalnum(c); }, '_');
    return text;
}

// Every required reference that an object at `object` of `edit` or its children set.
void Collect(const PackFileEdit& edit, const ComponentRegistry& types, const std::string& file,
             const std::string& object, std::vector<Blank>& found) {
    // A nameless object is called "root", which keeps the test name from starting with an
    // underscore.
    const std::string objectName = edit.String(object + "/name").value_or("root");
    for (std::size_t i = 0; i < edit.Size(object + "/components"); ++i) {
        const std::string component = object + "/components/" + std::to_string(i);
        const ComponentType* type = types.Find(edit.String(component + "/type").value_or(""));
        // A component whose type is missing or not registered is skipped, since there is nothing
        // to ask for its fields.
        if (type == nullptr) continue;
        RequiredNames required;
        // The component is created just to list its fields; no values from the file are read into
        // it.
        type->create()->Fields(required);
        for (const std::string& field : required.names)
            found.push_back({file, component + "/fields/" + field,
                             Identifier(objectName + "_" + type->name + "_" + field)});
    }
    for (std::size_t i = 0; i < edit.Size(object + "/children"); ++i)
        Collect(edit, types, file, object + "/children/" + std::to_string(i), found);
}

std::vector<Blank> RequiredReferencesOfTheDefaultPack() {
    const ComponentRegistry types = GameComponents();
    std::vector<Blank> found;
    for (const char* folder : {"scenes", "templates"}) {
        std::vector<fs::path> files = FilesIn(fs::path(SCURRY_DATA_DIR) / folder);
        for (const fs::path& file : files) {
            const PackFileEdit edit = PackFileEdit::Open(file);
            const std::string name = std::string(folder) + "/" + file.filename().string();
            // A file with an "/objects" list holds several trees. Otherwise the file is itself one
            // object, so the walk starts at the empty pointer and gives paths such as
            // "/components/0/fields/...".
            if (edit.Has("/objects")) {
                for (std::size_t i = 0; i < edit.Size("/objects"); ++i)
                    Collect(edit, types, name, "/objects/" + std::to_string(i), found);
            } else {
                Collect(edit, types, name, "", found);
            }
        }
    }
    return found;
}

TEST(RequiredReferenceTest, TheGameManagersHandIsAmongTheRequiredReferences) {
    const std::vector<Blank> all = RequiredReferencesOfTheDefaultPack();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [](const Blank& b) { return b.name == "Managers_GameManager_hand"; }));
}

class BlankedRequiredReference : public ::testing::TestWithParam<Blank> {};

TEST_P(BlankedRequiredReference, IsAFaultNamingItsPlaceAndThePackDoesNotLoad) {
    TempDir dir;
    // The edit is made in a copy, so the real pack stays intact for the other cases.
    fs::copy(SCURRY_DATA_DIR, dir.path, fs::copy_options::recursive);
    const fs::path file = dir.path / GetParam().file;
    PackFileEdit edit = PackFileEdit::Open(file);
    edit.SetNull(GetParam().pointer);
    edit.Save(file);
    const ComponentRegistry components = GameComponents();
    const RecordRegistry records = GameRecords();
    const DataPack::LoadResult result = DataPack::Load(dir.path, {components, records});
    EXPECT_FALSE(result.pack);
    std::vector<std::string> faults;
    for (const Fault& fault : result.faults)
        faults.push_back(fault.ToString());
    // Contains allows further faults, but this one must match in full: file, pointer and reason.
    EXPECT_THAT(faults,
                ::testing::Contains(GetParam().file + ": " + GetParam().pointer + ": required"));
}

// The list is built while gtest registers its tests, before any of them runs. The generated names
// must be unique, or gtest refuses the suite.
INSTANTIATE_TEST_SUITE_P(DefaultPack, BlankedRequiredReference,
                         ::testing::ValuesIn(RequiredReferencesOfTheDefaultPack()),
                         [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace scurry
