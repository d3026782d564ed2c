/*
 * Keeps the table of types in the data folder's README in step with the code. One side is built by
 * creating an instance of each registered component and record and visiting its fields; the other
 * is cut from the README between two markers. The two are compared as whole strings, so order and
 * spacing count too.
 */
#include "flow/GameTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace scurry {
namespace {

// Collects a type's field names as the data pack writes them.
class FieldNames : public FieldVisitor {
  public:
    std::string list;
    void Field(std::string_view name, const FieldRef& field) override {
        list += (list.empty() ? "`" : ", `") + std::string(name) + "`";
        if (field.required) list += " (required)";
    }
};

std::string TypeTable() {
    std::string table = "| type | fields |\n|---|---|\n";
    ComponentRegistry components = GameComponents();
    for (const ComponentType& type : components.Types()) {
        FieldNames names;
        type.create()->Fields(names);
        table += "| `" + type.name + "` | " + names.list + " |\n";
    }
    RecordRegistry records = GameRecords();
    for (const RecordType& type : records.Types()) {
        FieldNames names;
        auto record = type.create();
        type.fields(*record, names);
        table += "| `" + type.name + "` (record) | " + names.list + " |\n";
    }
    return table;
}

std::string DocumentedTable() {
    std::ifstream in(std::string(SCURRY_DATA_DIR) + "/README.md");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string begin = "<!-- types -->\n", end = "<!-- /types -->";
    const auto from = text.find(begin);
    const auto to = text.find(end);
    // A README that cannot be opened reads as empty text and also ends here. The empty result then
    // fails the comparison, because the built table has at least its heading rows.
    if (from == std::string::npos || to == std::string::npos) return {};
    // The opening marker includes its line break, so the cut starts at the heading row and keeps
    // the line break after the last row, as the built table does.
    return text.substr(from + begin.size(), to - from - begin.size());
}

TEST(DataReferenceTest, TheDesignersReferenceListsEveryTypeAndFieldThePackMayName) {
    EXPECT_EQ(DocumentedTable(), TypeTable())
        << "data/README.md's table of types is out of date; put this between its markers:\n"
        << TypeTable();
}

}  // namespace
}  // namespace scurry
