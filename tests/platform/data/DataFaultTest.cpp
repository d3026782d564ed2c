/*
 * Loads small data packs, broken in one way or another, and compares the faults that come back. A
 * fault is rendered as a file name, usually a pointer to the place in that file's JSON, and a
 * message. kBase is a pack that loads without faults; the tables and many of the single tests
 * overwrite or add files in a temporary copy of it, so whatever is reported stems from that
 * change. Errors leave the result without a pack, while warnings alone are listed beside a loaded
 * one.
 */
#include "DataTestTypes.h"
#include "TempPack.h"

#include "platform/data/DataPack.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace scurry {
namespace {

using test::TempPack;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Turns faults into text so that one matcher can check wording, count and order together, and so
// that a failed match prints readable lines.
std::vector<std::string> Lines(const std::vector<Fault>& faults) {
    std::vector<std::string> lines;
    for (const Fault& fault : faults)
        lines.push_back(fault.ToString());
    return lines;
}

class DataFaultTest : public ::testing::Test {
  protected:
    test::TestTypes types;

    // Hands the fixture's types to the loader, which has to know them to accept a component such
    // as Gadget or a record such as Lane.
    DataPack::LoadResult Load(const std::filesystem::path& folder) const {
        return DataPack::Load(folder, types.Types());
    }
};

TEST_F(DataFaultTest, ThreeFaultsAreReportedExactlyWithTheirPointers) {
    DataPack::LoadResult result = Load(SCURRY_DATA_FIXTURES "/three_faults");
    EXPECT_FALSE(result.pack);
    // ElementsAre is strict about order: the template's fault comes first, then the record's, then
    // the scene's. A name such as 'Bus' can be judged missing only once the templates have been
    // read.
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("templates/Bike.json: /components/0/fields/speed: expected a number, "
                            "got a string",
                            "records.json: /0/fields/widht: Lane has no field 'widht'",
                            "Game.json: /objects/0/components/0/fields/prefab: no asset named "
                            "'Bus'"));
}

// A small pack that loads cleanly; each case below breaks one file of it.
const std::map<std::string, std::string> kBase{
    {"pack.json",
     R"({"buildList": ["Game"], "layers": ["Default", "Crowd"], "templates": ["templates"],
         "records": ["records"], "scenes": ["scenes"]})"},
    {"templates/Car.json", R"({"name": "Car"})"},
    {"records/lanes.json", R"([{"type": "Lane", "name": "Road"}])"},
    {"scenes/Game.json",
     R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget"}]}]})"},
};

// Splices the argument in as raw JSON, so it must be a complete value, braces included. The tail
// closes, from the inside out, the component, its list, object A, the object list and the scene;
// the fields thus lie at /objects/0/components/0/fields, which kPath spells out.
std::string GameWith(const std::string& gadgetFields) {
    return R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget", "fields": )" +
           gadgetFields + "}]}]}";
}

// One row of the table: file is the path in the pack that is overwritten, or added if kBase lacks
// it, and text is its new content. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct FaultCase {
    std::string name;
    std::string file;
    std::string text;
    std::string fault;  ///< the one fault expected, or its start
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter; without it a failure would dump the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FaultTable : public DataFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, ReportsTheOneFaultAndLoadsNoPack) {
    const FaultCase& c = GetParam();
    TempPack folder(kBase);
    // Replaces or adds a single file, so the rest of the pack stays as it is in kBase.
    folder.Write(c.file, c.text);
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    // Exactly one: a mistake must not bring follow-up faults in its train. ASSERT also ends the
    // test before faults[0] is read from an empty list.
    ASSERT_EQ(result.faults.size(), 1u) << ::testing::PrintToString(Lines(result.faults));
    EXPECT_EQ(result.faults[0].severity, Severity::Error);
    // Only the start is compared, so a row may leave off the end of a long message.
    EXPECT_THAT(result.faults[0].ToString(), StartsWith(c.fault));
}

// JSON pointer to the fields of the first component of the first object, which is where GameWith
// puts its argument; a row adds the rest, such as /count.
const std::string kPath = "/objects/0/components/0/fields";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, FaultTable,
    ::testing::Values(
        FaultCase{"InvalidJson", "scenes/Game.json", "{\n  \"name\": \"Game\",\n}",
                  "scenes/Game.json: invalid JSON at line 3, column 1: syntax error"},
        FaultCase{"NestedAMillionDeep", "scenes/Game.json",
                  "{\"name\": \"Game\", \"objects\":\n" + std::string(1'000'000, '['),
                  "scenes/Game.json: invalid JSON at line 2, column 512: nested deeper than 512 "
                  "levels"},
        FaultCase{"NumberBeyondADouble", "scenes/Game.json", "{\n  \"name\": 1e999}",
                  "scenes/Game.json: invalid JSON at line 2, column 15: number overflow"},
        FaultCase{
            "KeyWrittenTwice", "scenes/Game.json",
            R"({"name": "Game", "objects": [{}, {"components": [{"type": "Journal"}, {"type": "Gadget",
                      "fields": {"speed": 1, "speed": 2}}]}]})",
            "scenes/Game.json: /objects/1/components/1/fields/speed: key 'speed' is "
            "written twice in this object"},
        FaultCase{"UnknownComponentType", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"components": [{"type": "Gizmo"}]}]})",
                  "scenes/Game.json: /objects/0/components/0/type: unknown component type "
                  "'Gizmo'"},
        FaultCase{"UnknownField", "scenes/Game.json", GameWith(R"({"sped": 1})"),
                  "scenes/Game.json: " + kPath + "/sped: Gadget has no field 'sped'"},
        FaultCase{"UnknownFieldOfANestedChild", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"name": "A", "children": [{}, {"name": "B",
                      "children": [{"components": [{"type": "Gadget", "fields": {"sped": 1}}]}]}]}]})",
                  "scenes/Game.json: /objects/0/children/1/children/0/components/0/fields/sped: "
                  "Gadget has no field 'sped'"},
        FaultCase{"UnknownFieldOfAStruct", "scenes/Game.json",
                  GameWith(R"({"tweens": [{}, {"ease": 1}]})"),
                  "scenes/Game.json: " + kPath + "/tweens/1/ease: tweens has no field 'ease'"},
        FaultCase{"KeyEscapedInPointer", "scenes/Game.json", GameWith(R"({"a/b~c": 1})"),
                  "scenes/Game.json: " + kPath + "/a~1b~0c: Gadget has no field 'a/b~c'"},
        FaultCase{"MissingRecordName", "records/lanes.json", R"([{"type": "Lane"}])",
                  "records/lanes.json: /0/name: missing: a name is required here"},
        FaultCase{"MissingTemplateName", "templates/Car.json", R"({"tag": "Death"})",
                  "templates/Car.json: /name: missing: a name is required here"},
        FaultCase{"WrongTypeStringForFloat", "scenes/Game.json", GameWith(R"({"speed": "2"})"),
                  "scenes/Game.json: " + kPath + "/speed: expected a number, got a string"},
        FaultCase{"FractionForInteger", "scenes/Game.json", GameWith(R"({"count": 1.5})"),
                  "scenes/Game.json: " + kPath + "/count: expected an integer, got a number"},
        FaultCase{"IntegerOutOfRange", "scenes/Game.json", GameWith(R"({"count": 3000000000})"),
                  "scenes/Game.json: " + kPath + "/count: integer out of range"},
        FaultCase{"FloatOutOfRange", "scenes/Game.json", GameWith(R"({"speed": 1e300})"),
                  "scenes/Game.json: " + kPath + "/speed: number out of range for a float"},
        FaultCase{
            "ShortVector", "scenes/Game.json", GameWith(R"({"offset": [1, 2]})"),
            "scenes/Game.json: " + kPath + "/offset: expected an array of 3 numbers, got an array"},
        FaultCase{"ColourChannelOutOfRange", "scenes/Game.json", GameWith(R"({"tint": [1, 2, 0]})"),
                  "scenes/Game.json: " + kPath + "/tint/1: a colour channel lies in [0, 1]"},
        FaultCase{"BadHexColour", "scenes/Game.json", GameWith(R"({"tint": "#ff00zz"})"),
                  "scenes/Game.json: " + kPath +
                      "/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got '#ff00zz'"},
        FaultCase{"UnknownEnumName", "scenes/Game.json", GameWith(R"({"loop": "Lop"})"),
                  "scenes/Game.json: " + kPath +
                      "/loop: unknown value 'Lop' (one of: Restart, Yoyo, Incremental)"},
        FaultCase{"EnumNumberOutOfRange", "scenes/Game.json", GameWith(R"({"loop": 7})"),
                  "scenes/Game.json: " + kPath + "/loop: no value numbered 7"},
        FaultCase{"PathLeadsNowhere", "scenes/Game.json", GameWith(R"({"target": "A/Nose"})"),
                  "scenes/Game.json: " + kPath + "/target: no object at 'A/Nose' in scene 'Game'"},
        FaultCase{"AssetLeadsNowhere", "scenes/Game.json", GameWith(R"({"lane": "Rode"})"),
                  "scenes/Game.json: " + kPath + "/lane: no asset named 'Rode'"},
        FaultCase{"AssetReferenceMisspelt", "scenes/Game.json",
                  GameWith(R"({"lane": {"name": "Road"}})"),
                  "scenes/Game.json: " + kPath +
                      "/lane: expected the name of a Lane (\"Name\" or {\"asset\": \"Name\"}), "
                      "got an object"},
        FaultCase{"ObjectReferenceMisspelt", "scenes/Game.json",
                  GameWith(R"({"partner": {"object": "A", "type": "Gadget"}})"),
                  "scenes/Game.json: " + kPath + "/partner: expected a path to a Gadget"},
        FaultCase{"AssetOfTheWrongType", "scenes/Game.json", GameWith(R"({"lane": "Car"})"),
                  "scenes/Game.json: " + kPath + "/lane: 'Car' is a Template, expected a Lane"},
        FaultCase{"ComponentOfTheWrongType", "scenes/Game.json",
                  GameWith(R"({"partner": {"object": "A", "component": "Node"}})"),
                  "scenes/Game.json: " + kPath + "/partner: the Node of 'A' is not a Gadget"},
        FaultCase{"ObjectWithoutTheComponent", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget",
                      "fields": {"partner": "B"}}]}, {"name": "B"}]})",
                  "scenes/Game.json: " + kPath + "/partner: 'B' has no component that is a Gadget"},
        FaultCase{
            "TemplateRefersOutsideItself", "templates/Car.json",
            R"({"name": "Car", "components": [{"type": "Gadget", "fields": {"target": "A"}}]})",
            "templates/Car.json: /components/0/fields/target: no object at 'A' in template "
            "'Car'"},
        FaultCase{"DuplicateTemplateName", "templates/Van.json", R"({"name": "Car"})",
                  "templates/Van.json: /name: another template is named 'Car' (in "
                  "templates/Car.json)"},
        FaultCase{"DuplicateRecordName", "records/more.json", R"({"type": "Note", "name": "Road"})",
                  "records/more.json: /name: another record is named 'Road' (in "
                  "records/lanes.json)"},
        FaultCase{"UnknownRecordType", "records/lanes.json", R"({"type": "Lain", "name": "R"})",
                  "records/lanes.json: /type: unknown record type 'Lain'"},
        FaultCase{"RecordOwnCheck", "records/lanes.json",
                  R"({"type": "Lane", "name": "Road", "fields": {"isTrain": true,
                      "vehicles": ["Car"]}})",
                  "records/lanes.json: /fields/vehicles: a train needs a locomotive and a wagon"},
        FaultCase{"MeshOwnCheck", "records/lanes.json",
                  R"([{"type": "Lane", "name": "Road"}, {"type": "Mesh", "name": "Ball",
                      "fields": {"shape": "sphere", "radius": 0}}])",
                  "records/lanes.json: /1/fields/radius: must be positive for this shape"},
        FaultCase{"RequiredReferenceLeftOut", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget"},
                      {"type": "Leash", "fields": {"spare": "A"}}]}]})",
                  "scenes/Game.json: /objects/0/components/1/fields/gadget: required"},
        FaultCase{"RequiredReferenceNull", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"components": [{"type": "Gadget"},
                      {"type": "Leash", "fields": {"gadget": null}}]}]})",
                  "scenes/Game.json: /objects/0/components/1/fields/gadget: required"},
        FaultCase{"RequiredReferenceWithoutAnyFields", "templates/Car.json",
                  R"({"name": "Car", "components": [{"type": "Leash"}]})",
                  "templates/Car.json: /components/0/fields/gadget: required"},
        FaultCase{"UnknownObjectKey", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                  "scenes/Game.json: /objects/0/postion: unknown key 'postion'"},
        FaultCase{"NodeAsAComponent", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"components": [{"type": "Node"}]}]})",
                  "scenes/Game.json: /objects/0/components/0/type: an object's Node is set by its "
                  "position, rotation and scale"},
        FaultCase{"UnknownLayer", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"layer": "Water"}]})",
                  "scenes/Game.json: /objects/0/layer: no layer named 'Water' in pack.json"},
        FaultCase{"LayerNumberOutOfRange", "scenes/Game.json",
                  R"({"name": "Game", "objects": [{"layer": 2}]})",
                  "scenes/Game.json: /objects/0/layer: no layer numbered 2 (the pack has 2)"},
        FaultCase{"SceneMissingFromTheBuildList", "pack.json",
                  R"({"buildList": ["Gmae"], "scenes": ["scenes"]})",
                  "pack.json: /buildList/0: no scene named 'Gmae' in the pack's scenes"},
        FaultCase{"NoBuildList", "pack.json", R"({"scenes": ["scenes"]})",
                  "pack.json: /buildList: expected the names of the scenes to load"},
        FaultCase{"PathUpAndOut", "pack.json",
                  R"({"buildList": ["Game"], "scenes": ["scenes"], "templates": ["../x"]})",
                  "pack.json: /templates/0: path ../x must not leave the pack's folder"},
        FaultCase{"AbsolutePath", "pack.json",
                  R"({"buildList": ["Game"], "scenes": ["scenes"], "records": ["/etc"]})",
                  "pack.json: /records/0: path /etc must be relative to the pack's folder"},
        FaultCase{"MissingFile", "pack.json",
                  R"({"buildList": ["Game"], "scenes": ["scenes", "more.json"]})",
                  "pack.json: /scenes/1: no .json file or folder at more.json"},
        FaultCase{"RecordRefersToAnObject", "records/lanes.json",
                  R"({"type": "Lane", "name": "Road", "fields": {"vehicles": [{"object": "A"}]}})",
                  "records/lanes.json: /fields/vehicles/0: expected the name of a Template"}),
    [](const ::testing::TestParamInfo<FaultCase>& testInfo) { return testInfo.param.name; });

// Breaks a template, a record and a scene at once. All five faults must come from one load, so an
// error in one file may not stop the reading of the next.
TEST_F(DataFaultTest, FaultsOfEveryFileComeInOnePass) {
    TempPack folder(kBase);
    folder.Write("templates/Car.json", R"({"name": "Car", "tag": 1})");
    // Valid JSON, but fields has to be an object, so the fault points at fields itself and not at
    // a member.
    folder.Write("records/lanes.json", R"({"type": "Lane", "name": "Road", "fields": 3})");
    // Three faults in one component, expected in the order in which the fields are written.
    folder.Write("scenes/Game.json", GameWith(R"({"flag": 1, "label": false, "lanes": ["X"]})"));
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("templates/Car.json: /tag: expected a string, got a number",
                            "records/lanes.json: /fields: expected an object of fields, got a "
                            "number",
                            "scenes/Game.json: " + kPath +
                                "/flag: expected true or false, got a "
                                "number",
                            "scenes/Game.json: " + kPath +
                                "/label: expected a string, got a "
                                "boolean",
                            "scenes/Game.json: " + kPath + "/lanes/0: no asset named 'X'"));
}

// The scene refers to a Car that exists as a file but could not be parsed, and reporting prefab as
// well would only repeat the first mistake. The wrong lane name has nothing to do with it and must
// still be reported, so the scene cannot simply be skipped.
TEST_F(DataFaultTest, BrokenTemplateIsNotReportedAgainWhereItIsUsed) {
    TempPack folder(kBase);
    // The text ends after the comma, so it is not JSON; it takes the place of kBase's readable
    // Car.
    folder.Write("templates/Car.json", R"({"name": "Car",)");
    folder.Write("scenes/Game.json", GameWith(R"({"prefab": "Car", "lane": "Rode"})"));
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    ASSERT_EQ(result.faults.size(), 2u) << ::testing::PrintToString(Lines(result.faults));
    EXPECT_THAT(result.faults[0].ToString(), StartsWith("templates/Car.json: invalid JSON"));
    EXPECT_EQ(result.faults[1].ToString(),
              "scenes/Game.json: " + kPath + "/lane: no asset named 'Rode'");
}

// B carries a component of unknown type, which may have been meant as the Gadget that partner
// looks for, so only the type itself is reported. When B has no components at all, as in the row
// ObjectWithoutTheComponent, the failed search is an error.
TEST_F(DataFaultTest, UnknownComponentIsNotReportedAgainWhereItIsLookedFor) {
    TempPack folder(kBase);
    folder.Write("scenes/Game.json",
                 R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget",
                     "fields": {"partner": "B"}}]}, {"name": "B", "components": [{"type": "Gizmo"}]}]})");
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("scenes/Game.json: /objects/1/components/0/type: unknown component "
                            "type 'Gizmo'"));
}

// Leash is given its required gadget but not spare, the optional one. The path A leads to the
// object that holds both components, and the reference takes the Gadget from it.
TEST_F(DataFaultTest, ARequiredReferenceThatIsSetLoadsAndAnOptionalOneMayStayEmpty) {
    TempPack folder(kBase);
    folder.Write("scenes/Game.json", R"({"name": "Game", "objects": [{"name": "A", "components":
        [{"type": "Gadget"}, {"type": "Leash", "fields": {"gadget": "A"}}]}]})");
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_TRUE(result.pack) << ::testing::PrintToString(Lines(result.faults));
}

TEST_F(DataFaultTest, WarningsAreReportedAndThePackStillLoads) {
    TempPack folder(kBase);
    // The folder scenes already holds Game.json, so the second entry names it again; the expected
    // warning points at that entry, /scenes/1, and the file is read once.
    folder.Write("pack.json", R"({"buildList": ["Game"], "templates": ["templates"],
        "records": ["records"], "scenes": ["scenes", "scenes/Game.json"]})");
    // Two objects named B make the path ambiguous, which is settled by taking the first one.
    folder.Write("scenes/Game.json",
                 R"({"name": "Game", "objects": [{"name": "A", "components": [{"type": "Gadget",
                     "fields": {"target": "B"}}]}, {"name": "B"}, {"name": "B"}]})");
    // Menu is in the pack but not in buildList, which is worth a warning but no error.
    folder.Write("scenes/Menu.json", R"({"name": "Menu"})");
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_TRUE(result.pack);
    // The order is manifest, then build list, then references, which is why Menu.json comes before
    // Game.json.
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("pack.json: /scenes/1: warning: 'scenes/Game.json' is listed more than "
                            "once; it is read once",
                            "scenes/Menu.json: /name: warning: scene 'Menu' is not in the build "
                            "list; it never loads",
                            "scenes/Game.json: " + kPath +
                                "/target: warning: path 'B' is "
                                "ambiguous: 2 objects there are named "
                                "'B'; the first is used"));
}

// The path linked is relative and has no .. in it, so its text gives no ground for the refusals
// that ../x and /etc meet. Only following the link shows that it ends in another folder.
TEST_F(DataFaultTest, LinkLeadingOutOfThePackIsRefused) {
    // A second pack folder, apart from the first, plays the target; its template is well formed,
    // so only its place can be at fault.
    TempPack outside(std::map<std::string, std::string>{{"Stolen.json", R"({"name": "Stolen"})"}});
    TempPack folder(kBase);
    std::filesystem::create_directory_symlink(outside.Root(), folder.Root() / "linked");
    folder.Write("pack.json",
                 R"({"buildList": ["Game"], "scenes": ["scenes"], "templates": ["linked"]})");
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("pack.json: /templates/0: path linked leads outside the pack's "
                            "folder"));
}

// One row for each kind of bad entry. make puts the entry into the pack's templates folder and may
// use outside as a link target; fault is the message without the common start, pack.json:
// /templates/0: , which the test adds.
struct HostileEntry {
    std::string name;
    std::function<void(const std::filesystem::path& templates, const TempPack& outside)> make;
    std::string fault;
};

void PrintTo(const HostileEntry& c, std::ostream* out) {
    *out << c.name;
}

class HostileEntryTable : public DataFaultTest,
                          public ::testing::WithParamInterface<HostileEntry> {};

// The pointer leads to the entry templates in pack.json, since something found in a folder has no
// JSON place of its own; the message therefore has to name the offending file. The whole list is
// compared, so Car.json beside it must bring no fault.
TEST_P(HostileEntryTable, IsAFaultNamingTheEntry) {
    namespace fs = std::filesystem;
    TempPack outside(std::map<std::string, std::string>{{"Stolen.json", R"({"name": "Stolen"})"}});
    TempPack folder(kBase);
    // Runs before Load, so that the loader meets the entry when it goes through the folder.
    GetParam().make(folder.Root() / "templates", outside);
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    EXPECT_THAT(Lines(result.faults), ElementsAre("pack.json: /templates/0: " + GetParam().fault));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, HostileEntryTable,
    ::testing::Values(
        HostileEntry{"LinkToAFileOutside",
                     [](const auto& templates, const TempPack& outside) {
                         // The name ends in .json and the content is a valid template, so it is
                         // refused for where it leads.
                         std::filesystem::create_symlink(outside.Root() / "Stolen.json",
                                                         templates / "Stolen.json");
                     },
                     "templates/Stolen.json is a link that leads outside the pack's folder"},
        HostileEntry{"LinkToAFolderOutside",
                     [](const auto& templates, const TempPack& outside) {
                         // A link to a folder counts as well, though its name has no .json ending.
                         std::filesystem::create_directory_symlink(outside.Root(),
                                                                   templates / "more");
                     },
                     "templates/more is a link that leads outside the pack's folder"},
        HostileEntry{"LinkToADevice",
                     [](const auto& templates, const TempPack&) {
                         // Reading this device has no end, so the link must be refused before its
                         // content is read.
                         std::filesystem::create_symlink("/dev/zero", templates / "Zero.json");
                     },
                     "templates/Zero.json is a link that leads outside the pack's folder"},
        HostileEntry{"LinkLoop",
                     [](const auto& templates, const TempPack&) {
                         // The link names itself as its target, so following it cannot arrive
                         // anywhere.
                         std::filesystem::create_symlink(templates / "a.json",
                                                         templates / "a.json");
                     },
                     "templates/a.json is a link that leads nowhere (dangling or a loop)"},
        HostileEntry{"DanglingLink",
                     [](const auto& templates, const TempPack&) {
                         // gone.json is not created. The target would lie inside the pack, so the
                         // message is about a link to nowhere and not about leaving the folder.
                         std::filesystem::create_symlink(templates / "gone.json",
                                                         templates / "Bus.json");
                     },
                     "templates/Bus.json is a link that leads nowhere (dangling or a loop)"},
        HostileEntry{"Fifo",
                     [](const auto& templates, const TempPack&) {
                         // Opening a pipe for reading normally blocks until someone opens it for
                         // writing, so the loader has to look at the kind of entry before opening
                         // it, or the test would hang.
                         mkfifo((templates / "Pipe.json").c_str(), 0600);
                     },
                     "templates/Pipe.json is a special file, not a file or a folder"}));

TEST_F(DataFaultTest, AListedFileThatIsAFolderIsAnError) {
    TempPack folder(kBase);
    // A folder whose name ends in .json: the ending alone does not make it a file.
    std::filesystem::create_directories(folder.Root() / "more.json");
    folder.Write("pack.json", R"({"buildList": ["Game"], "scenes": ["scenes", "more.json"]})");
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_FALSE(result.pack);
    EXPECT_THAT(Lines(result.faults),
                ElementsAre("pack.json: /scenes/1: more.json is a folder, not a .json file"));
}

// No folder is there at all, and the load still returns one fault, about the manifest, instead of
// throwing.
TEST_F(DataFaultTest, MissingPackReportsItsManifest) {
    DataPack::LoadResult result = Load("/nonexistent/scurry-pack");
    EXPECT_FALSE(result.pack);
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_THAT(result.faults[0].ToString(), StartsWith("pack.json: cannot read the file"));
}

// Backs up the other tests: if kBase itself had a fault or a warning, their counts would be off by
// it.
TEST_F(DataFaultTest, CleanPackHasNoFaults) {
    TempPack folder(kBase);
    DataPack::LoadResult result = Load(folder.Root());
    EXPECT_TRUE(result.pack);
    EXPECT_THAT(result.faults, IsEmpty());
}

}  // namespace
}  // namespace scurry
