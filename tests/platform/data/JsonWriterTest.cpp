/*
 * Drives JsonWriter through chained calls into a string stream and compares the exact text, then
 * reads numbers back with PackFileEdit to show that none lost its value. The last test makes calls
 * in orders the writer must reject: keys and values have to alternate inside an object, each
 * container has to be closed by its own kind, and Finish needs exactly one complete value.
 */
#include "platform/data/JsonWriter.h"

#include "platform/data/PackFileEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace scurry {
namespace {

// Finish is called here, after the callback, so callbacks must leave a complete document and not
// finish it themselves.
std::string Written(const std::function<void(JsonWriter&)>& write) {
    std::ostringstream out;
    JsonWriter writer(out);
    write(writer);
    writer.Finish();
    return out.str();
}

void WriteLayout(JsonWriter& w) {
    w.BeginObject();
    w.Key("level").Number(3);
    // The largest 64-bit value; passing through a double would round it up to
    // 18446744073709551616.
    w.Key("seed").Number(std::uint64_t{18446744073709551615u});
    // The space after \x01 matters: a hex escape takes every hex digit that follows, so it would
    // swallow the letters c, a and f.
    w.Key("name").String("Road \"7\"\n\\ \x01 café");
    w.Key("lanes").BeginArray();
    // 0.1f must come out as 0.1, the shortest text for the float, not as the digits of its double
    // value, 0.10000000149.
    w.BeginObject().Key("kind").String("Road").Key("z").Number(0.1f).Key("speed").Number(-2.5);
    w.Key("start").Value(Vec3(1, -0.5f, 1e-7f)).Key("train").Bool(false).Key("skin").Null();
    w.EndObject();
    w.BeginArray().EndArray();
    w.BeginObject().EndObject();
    w.EndArray();
    w.Key("third").Number(1.0 / 3);
    w.EndObject();
}

TEST(JsonWriterTest, WritesThePacksLayoutWithKeysInTheOrderGiven) {
    EXPECT_EQ(Written(WriteLayout), R"({
  "level": 3,
  "seed": 18446744073709551615,
  "name": "Road \"7\"\n\\ \u0001 café",
  "lanes": [
    {
      "kind": "Road",
      "z": 0.1,
      "speed": -2.5,
      "start": [1, -0.5, 1e-07],
      "train": false,
      "skin": null
    },
    [],
    {}
  ],
  "third": 0.3333333333333333
}
)");
}

TEST(JsonWriterTest, TheSameCallsGiveTheSameBytes) {
    EXPECT_EQ(Written(WriteLayout), Written(WriteLayout));
}

TEST(JsonWriterTest, NumbersReadBackAsTheSameValue) {
    // Includes edge cases: 1e-38f lies below the smallest normal float, and 3.4e38f is close to
    // the largest.
    const float floats[] = {0.1f, 1e-38f, 3.4e38f, -0.0f, 16777216.0f, 0.3f * 3};
    // 16777217 is 2^24 + 1, which a float cannot hold, so it shows that doubles are not narrowed
    // on the way out.
    const double doubles[] = {1.0 / 3, 16777217.0, 1e300, 0.1};
    const std::string text = Written([&](JsonWriter& w) {
        w.BeginObject().Key("f").BeginArray();
        for (float f : floats)
            w.Number(f);
        w.EndArray().Key("d").BeginArray();
        for (double d : doubles)
            w.Number(d);
        w.EndArray().EndObject();
    });
    const PackFileEdit read(text, "written.json");
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(static_cast<float>(*read.Number("/f/" + std::to_string(i))), floats[i]) << i;
    for (std::size_t i = 0; i < std::size(doubles); ++i)
        EXPECT_EQ(*read.Number("/d/" + std::to_string(i)), doubles[i]) << i;
}

// JSON has no NaN or infinity; writing null keeps the array at two elements.
TEST(JsonWriterTest, ValuesJsonCannotHoldAreWrittenAsNull) {
    EXPECT_EQ(
        Written([](JsonWriter& w) {
            w.BeginArray().Number(std::nanf("")).Number(std::numeric_limits<double>::infinity());
            w.EndArray();
        }),
        "[\n  null,\n  null\n]\n");
}

TEST(JsonWriterTest, MisuseIsRefusedAtOnce) {
    const std::function<void(JsonWriter&)> misuses[] = {
        [](JsonWriter& w) { w.BeginObject().Number(1); },
        [](JsonWriter& w) { w.BeginArray().Key("a"); },
        [](JsonWriter& w) { w.BeginObject().Key("a").Key("b"); },
        [](JsonWriter& w) { w.BeginObject().Key("a").EndObject(); },
        [](JsonWriter& w) { w.BeginObject().EndArray(); },
        [](JsonWriter& w) { w.Number(1).Number(2); },
        [](JsonWriter& w) { w.BeginArray().Finish(); },
        [](JsonWriter& w) { w.Finish(); },
    };
    for (std::size_t i = 0; i < std::size(misuses); ++i) {
        // Each misuse gets a fresh writer, since the one before it was left in the middle of a
        // document.
        std::ostringstream out;
        JsonWriter writer(out);
        EXPECT_THROW(misuses[i](writer), std::logic_error) << "misuse " << i;
    }
}

}  // namespace
}  // namespace scurry
