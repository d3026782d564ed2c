// Behaviour every preference back end shares, run against each of them.
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace scurry {
namespace {

// One store implementation under test. name becomes the last part of the generated test names, and
// open builds a new store for each test; a back end without a file or warnings ignores both
// arguments.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& folder,
                                                   std::vector<std::string>& warnings)>
        open;
};

const Backend kBackends[] = {
    {"Memory", [](const auto&, auto&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite",
     [](const auto& folder, auto& warnings) {
         // The sink keeps a reference to the caller's vector, so that vector has to outlive the
         // store.
         return std::make_unique<SqlitePreferenceStore>(
             folder / "prefs.sqlite",
             [&warnings](std::string_view line) { warnings.emplace_back(line); });
     }},
};

class PreferenceStoreTest : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { store = GetParam().open(dir.path, warnings); }
    // Runs while the store is still open, so a warning raised only by its destructor would not be
    // seen. front() is evaluated only when the check fails, which means the vector has an element.
    void TearDown() override { EXPECT_TRUE(warnings.empty()) << warnings.front(); }

    // Order matters: members are destroyed in reverse, so the store closes before the vector its
    // sink writes to and the folder its file lies in go away.
    TempDir dir;
    std::vector<std::string> warnings;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("Bank", 0), 0);
    EXPECT_EQ(store->GetFloat("SoundPower", 1.0f), 1.0f);
}

TEST_P(PreferenceStoreTest, IntsReadBackExactly) {
    const int values[] = {
        0, 1, -1, 8, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (const int value : values) {
        store->SetInt("Level", value);
        // The default 42 is not among the values, so a lost set cannot pass for a stored one.
        EXPECT_EQ(store->GetInt("Level", 42), value);
    }
}

TEST_P(PreferenceStoreTest, FloatsReadBackBitForBit) {
    // EXPECT_EQ allows no tolerance. 0.1f and 1/3 have no short decimal form, so a store that
    // rounded them through text would fail here.
    const float values[] = {0.0f,
                            0.1f,
                            -2.5f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        store->SetFloat("SoundPower", value);
        EXPECT_EQ(store->GetFloat("SoundPower", 42.0f), value);
    }
}

TEST_P(PreferenceStoreTest, AKeyHoldsOneValueWithItsType) {
    store->SetInt("Haptic", 1);
    EXPECT_TRUE(store->HasKey("Haptic"));
    // An int is present, yet a float is asked for: the caller's 0.5 comes back, not 1 converted to
    // 1.0.
    EXPECT_EQ(store->GetFloat("Haptic", 0.5f), 0.5f);

    store->SetFloat("Haptic", 0.25f);
    // The float has replaced the int under the same key, so the int read falls back to 7.
    EXPECT_EQ(store->GetInt("Haptic", 7), 7);
    EXPECT_EQ(store->GetFloat("Haptic", 0.5f), 0.25f);
}

TEST_P(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("Level", 5);
    store->SetInt("Bank", 300);
    store->DeleteKey("Level");
    // Deleting a key that was never set has to pass quietly; TearDown fails the test on a warning.
    store->DeleteKey("NeverSet");

    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("Bank", 0), 300);
}

TEST_P(PreferenceStoreTest, KeysAreExactTextAndNeverSql) {
    // Neighbours differ only in case, in a trailing space or after an embedded NUL. The explicit
    // length 3 keeps that NUL; without it both of the last two keys would be just "a".
    const std::vector<std::string> keys = {"Level",
                                           "level",
                                           "Level ",
                                           "",
                                           "it's",
                                           "'; DROP TABLE preference; --",
                                           "ключ",
                                           std::string("a\0b", 3),
                                           std::string("a\0c", 3)};
    // Every key is written before any is read, so keys that collapse into one are caught: if
    // "Level" and "level" were the same, key #0 would read 1.
    for (size_t i = 0; i < keys.size(); ++i)
        store->SetInt(keys[i], static_cast<int>(i));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreTest, testing::ValuesIn(kBackends),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace scurry
