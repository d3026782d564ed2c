// A process killed at any moment keeps every set that had returned: the guarantee the game's
// "persisted at once" writes (the next level on a win) rely on.
#include "platform/store/SqlitePreferenceStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace scurry {
namespace {

// The child sets "k<i>" = i for ever, from first on, and writes each i to report once the set
// has returned.
[[noreturn]] void SetForever(const std::filesystem::path& file, int first, int report) {
    SqlitePreferenceStore store(file);
    for (int i = first;; ++i) {
        store.SetInt("k" + std::to_string(i), i);
        if (write(report, &i, sizeof i) != sizeof i) _exit(1);
    }
}

// Every int the child reported, read until the pipe is closed.
std::vector<int> ReadReports(int report) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = read(report, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    std::vector<int> values(bytes.size() / sizeof(int));
    // A child killed before its first report sent nothing; memcpy must not see a null buffer.
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(int));
    return values;
}

TEST(SqlitePreferenceStoreDurabilityTest, EverySetThatReturnedSurvivesAKill) {
    constexpr int kRounds = 5;
    const TempDir dir;
    const auto file = dir.path / "prefs.sqlite";
    // A fixed seed, so a failing run's kill times can be played again exactly.
    constexpr unsigned seed = 1224;
    SCOPED_TRACE("kill times from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 50'000);

    std::vector<int> reported;
    for (int round = 0; round < kRounds; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const int first = reported.empty() ? 0 : reported.back() + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SetForever(file, first, report[1]);
        }
        close(report[1]);

        // Wait for the first committed set, so the kill lands while the child is writing.
        int firstReport = -1;
        ASSERT_EQ(read(report[0], &firstReport, sizeof firstReport),
                  static_cast<ssize_t>(sizeof firstReport));
        reported.push_back(firstReport);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, nullptr, 0), child);
        const auto rest = ReadReports(report[0]);
        close(report[0]);
        reported.insert(reported.end(), rest.begin(), rest.end());

        std::vector<std::string> warnings;
        const SqlitePreferenceStore store(
            file, [&warnings](std::string_view line) { warnings.emplace_back(line); });
        for (const int i : reported) {
            ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i) << "round " << round;
        }
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    EXPECT_GT(reported.size(), static_cast<size_t>(kRounds));
}

}  // namespace
}  // namespace scurry
