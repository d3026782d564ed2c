// What one durable preference write costs: a committed, synced SQLite transaction. The temp
// folder (TMPDIR) decides which disk is measured.
#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace scurry {
namespace {

// Owns a fresh folder for one benchmark run and deletes it with its contents at scope end. `path`
// stays empty when the folder could not be made, so users check it before building on it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "scurry-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, hence the mutable string, and
        // returns null on failure.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal there instead of throwing a
        // filesystem_error out of the destructor.
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

void DurableSetInt(benchmark::State& state) {
    const TempFolder folder;
    if (folder.path.empty()) return state.SkipWithError("cannot make a temp folder");
    // Declared after `folder`, so the store is destroyed before its files are removed.
    SqlitePreferenceStore store(folder.path / "prefs.sqlite");
    int level = 0;
    for (auto _ : state)
        store.SetInt("Level", ++level);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DurableSetInt)->Unit(benchmark::kMicrosecond);

void DurableSetFloat(benchmark::State& state) {
    const TempFolder folder;
    if (folder.path.empty()) return state.SkipWithError("cannot make a temp folder");
    SqlitePreferenceStore store(folder.path / "prefs.sqlite");
    float volume = 0;
    for (auto _ : state)
        store.SetFloat("SoundPower", volume += 0.001f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DurableSetFloat)->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
    const TempFolder folder;
    if (folder.path.empty()) return state.SkipWithError("cannot make a temp folder");
    SqlitePreferenceStore store(folder.path / "prefs.sqlite");
    // Written before timing starts, so the loop reads a key that exists.
    store.SetInt("Level", 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("Level", 1));
}
BENCHMARK(GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace scurry
