/*
 * Edits one small hand-written JSON text through PackFileEdit and compares the whole result, so a
 * change to spacing, key order or number spelling outside the edited value fails. Values are
 * addressed by JSON Pointer: setters replace a value that already exists, and readers return an
 * empty result when the kind does not match. The last test takes the same edits through a file on
 * disk.
 */
#include "platform/data/PackFileEdit.h"

#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::HasSubstr;

// A file in a designer's own hand: odd spacing, inline objects, numbers written their way.
constexpr const char* kTweens = R"([
  {
    "type": "TweenInfos",   "name": "Bank",
    "fields": { "from": [ 0, 12.50 ,3 ], "time": 0.10, "ease": "OutBack",
      "a/b": 1E2, "loop": false }
  },
  {"type":"TweenInfos","name":"Reload","fields":{"from":[1,2,3],"time":2}}
]
)";

TEST(PackFileEditTest, AChangedValueIsTheOnlyChangeInTheText) {
    PackFileEdit edit(kTweens, "tweens.json");
    edit.SetNumber("/0/fields/from/1", 40.25f);
    // Has to be written as 0.3, though the float widened to double is about 0.3000000119.
    edit.SetNumber("/1/fields/time", 0.3f);
    edit.SetString("/0/fields/ease", "In\"Out");
    edit.SetBool("/0/fields/loop", true);
    std::string expected = kTweens;
    // Each pair replaces the first match in the text. A bare 2 would hit 12.50 first, so the key
    // is included, and without a space after the colon it matches the second record only.
    for (auto [from, to] : {std::pair{"12.50", "40.25"},
                            {"\"time\":2", "\"time\":0.3"},
                            {"\"OutBack\"", "\"In\\\"Out\""},
                            {"false", "true"}})
        expected.replace(expected.find(from), std::string_view(from).size(), to);
    EXPECT_EQ(edit.Text(), expected);
    EXPECT_TRUE(edit.Changed());
    EXPECT_EQ(edit.String("/0/fields/ease"), "In\"Out") << "the spans follow the new text";
    // This array lies after the edited boolean, and true is one character shorter than false, so
    // it now starts one place earlier than in the original text.
    edit.SetNull("/1/fields/from");
    expected.replace(expected.find("[1,2,3]"), 7, "null");
    EXPECT_EQ(edit.Text(), expected);
}

TEST(PackFileEditTest, AnEqualValueKeepsItsOwnSpelling) {
    PackFileEdit edit(kTweens, "tweens.json");
    edit.SetNumber("/0/fields/from/1", 12.5);
    // Widened to double, 0.1f is about 0.1000000015 and differs from 0.10, so equality has to be
    // judged at float precision.
    edit.SetNumber("/0/fields/time", 0.1f);  // a float read from "0.10" and written back
    // In a JSON Pointer ~1 stands for a slash inside a key, so this names "a/b", whose 1E2 equals
    // 100.
    edit.SetNumber("/0/fields/a~1b", 100);
    edit.SetString("/0/fields/ease", "OutBack");
    edit.SetBool("/0/fields/loop", false);
    EXPECT_EQ(edit.Text(), kTweens);
    EXPECT_FALSE(edit.Changed());
}

TEST(PackFileEditTest, ReadsValuesByPointer) {
    const PackFileEdit edit(kTweens, "tweens.json");
    // The empty pointer names the whole document, here an array of two records.
    EXPECT_EQ(edit.Size(""), 2u);
    // Keys come in file order; sorted, "fields" would be first.
    EXPECT_EQ(edit.Keys("/0"), (std::vector<std::string>{"type", "name", "fields"}));
    EXPECT_EQ(edit.Keys("/0/fields"),
              (std::vector<std::string>{"from", "time", "ease", "a/b", "loop"}));
    EXPECT_EQ(edit.Size("/1/fields/from"), 3u);
    EXPECT_EQ(edit.Number("/0/fields/from/1"), 12.5);
    EXPECT_EQ(edit.Number("/0/fields/a~1b"), 100);
    EXPECT_EQ(edit.String("/1/name"), "Reload");
    EXPECT_EQ(edit.Bool("/0/fields/loop"), false);
    EXPECT_FALSE(edit.Number("/1/name")) << "a string is not a number";
    EXPECT_FALSE(edit.Has("/2"));
    EXPECT_FALSE(edit.Has("/0/fields/from/3"));
}

TEST(PackFileEditTest, AChangeWithNowhereToGoNamesThePointer) {
    PackFileEdit edit(kTweens, "tweens.json");
    try {
        // The record has no such key, and a setter does not add one.
        edit.SetNumber("/0/fields/speed", 1);
        FAIL() << "accepted";
    } catch (const PackFileError& error) {
        EXPECT_STREQ(error.what(), "tweens.json: /0/fields/speed: no such value");
    }
    EXPECT_THROW(edit.SetNumber("/0/name", 1), PackFileError) << "a string stays a string";
    EXPECT_THROW(edit.SetString("/0/fields/time", "x"), PackFileError);
    EXPECT_THROW(edit.SetNull("/3"), PackFileError);
    // None of the refused edits above left a trace in the text.
    EXPECT_EQ(edit.Text(), kTweens);
}

TEST(PackFileEditTest, TextThatIsNotJsonIsRefusedWithItsPlace) {
    // A trailing comma, a repeated key and an empty text; the repeated key is refused too, though
    // many parsers accept it.
    for (const char* text : {"{\n  \"a\": 1,\n}", "{\"a\": 1, \"a\": 2}", ""}) {
        try {
            PackFileEdit edit(text, "bad.json");
            FAIL() << "accepted " << text;
        } catch (const PackFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr("bad.json: ")) << text;
        }
    }
}

TEST(PackFileEditTest, SaveReplacesTheFileAndAFailedSaveLeavesNothing) {
    TempDir dir;
    const auto file = dir.path / "tweens.json";
    WriteFile(file, kTweens);
    PackFileEdit edit = PackFileEdit::Open(file);
    edit.SetNumber("/1/fields/time", 4);
    edit.Save(file);
    // Opened again from disk, so this checks the saved file and not the text in memory.
    EXPECT_EQ(PackFileEdit::Open(file).Number("/1/fields/time"), 4);
    EXPECT_EQ(FilesIn(dir.path).size(), 1u) << "no temporary file is left";
    // The folder "no" does not exist, and Save fails instead of creating it.
    EXPECT_THROW(edit.Save(dir.path / "no" / "tweens.json"), PackFileError);
    EXPECT_THROW(PackFileEdit::Open(dir.path / "none.json"), PackFileError);
}

}  // namespace
}  // namespace scurry
