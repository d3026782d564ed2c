/*
 * Runs the real game in a loop of fixed frames with an autoplayer at the controls, and gathers the
 * results through the analytics interface. The log opens an attempt when a level starts and closes
 * it on a finish or a timeout, adding it to the totals of its difficulty row. The loop stops once
 * enough attempts have closed, and the totals become the printed averages.
 */
#include "crowd/BalanceRun.h"

#include "crowd/CrowdAutoplay.h"
#include "flow/GameManager.h"
#include "platform/app/AppError.h"
#include "platform/app/GameSetup.h"
#include "platform/app/InputFeed.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SilentHaptics.h"
#include "platform/store/Stores.h"

#include <cstdio>
#include <map>

namespace scurry {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
/// Game time after which an attempt counts as lost and the level is dealt again.
constexpr double kMaxAttemptSeconds = 300;
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// Learns of each attempt from the game's own analytics reports.
class BalanceLog final : public AnalyticsSink {
  public:
    explicit BalanceLog(World& session) : world(session) {}

    void LevelStarted(std::string) override {
        // The row is noted at the start, so the attempt counts towards the row it began on even if
        // the progression has moved by the time it ends.
        row = GameManager::instance->progressionID;
        started = world.GetClock().time;
        playing = true;
    }
    void LevelFinished(bool success, float score, std::string) override {
        // An attempt that is already closed is not counted twice.
        if (!playing) return;
        Count(success, success ? static_cast<int>(score) : 0);
    }
    void GiveUp() { Count(false, 0); }

    bool Playing() const { return playing; }
    double Elapsed() const { return world.GetClock().time - started; }
    int Finished() const { return finished; }
    const std::map<int, BalanceRow>& Rows() const { return rows; }

  private:
    void Count(bool won, int survivors) {
        BalanceRow& entry = rows[row];
        entry.row = row;
        entry.firstLevel = GameManager::instance->allProgression.at(row)->level;
        ++entry.played;
        entry.won += won ? 1 : 0;
        entry.survivors += survivors;
        entry.seconds += Elapsed();
        playing = false;
        ++finished;
    }

    World& world;
    std::map<int, BalanceRow> rows;
    int row = 0;
    double started = 0;
    bool playing = false;
    int finished = 0;
};

}  // namespace

BalanceReport RunBalance(GameSetup& game, const std::filesystem::path& dataDir, int levels,
                         std::uint64_t seed) {
    Random::Seed(seed);
    World world;
    auto log = std::make_unique<BalanceLog>(world);
    // The log's ownership passes to the stores below, so this reference is kept for reading the
    // results.
    BalanceLog& attempts = *log;
    Stores& stores = world.Service<Stores>();
    // The stores are replaced before the pack and scene load, so that loading already works with
    // the in-memory preferences.
    stores.SetPreferences(std::make_unique<MemoryPreferenceStore>());
    stores.SetAnalytics(std::move(log));
    stores.SetHaptics(std::make_unique<SilentHaptics>());
    if (!game.Load(world, dataDir)) throw AppError(dataDir.string() + ": the pack has errors");
    world.LoadScene("Game");

    InputFeed feed(world);
    feed.SetScreenSize(kScreenWidth, kScreenHeight);
    CrowdAutoplay player;
    // Input is fed before the world advances, so each frame acts on its own input. With `levels`
    // at zero or below no frame runs and the report is empty.
    for (int frame = 0; attempts.Finished() < levels; ++frame) {
        feed.BeginFrame(frame);
        player.BeforeFrame(kFrameSeconds, feed);
        world.Frame(kFrameSeconds);
        if (attempts.Playing() && attempts.Elapsed() > kMaxAttemptSeconds) {
            // The attempt is closed before the reset, because a new level starting would overwrite
            // its row and start time.
            attempts.GiveUp();
            GameManager::instance->ResetForNewGame();
        }
    }
    BalanceReport report;
    for (const auto& [row, entry] : attempts.Rows())
        report.rows.push_back(entry);
    return report;
}

void PrintBalance(const BalanceReport& report, std::ostream& out) {
    out << "row  from level  played  won  avg survivors  avg seconds\n";
    for (const BalanceRow& row : report.rows) {
        char line[96];
        // Survivors are averaged over wins only, while seconds cover every attempt: wins with 10,
        // 12 and 14 members show 12.0 however many losses there were. A row without wins shows 0
        // instead of dividing by zero.
        const double survivors = row.won > 0 ? static_cast<double>(row.survivors) / row.won : 0;
        const double seconds = row.played > 0 ? row.seconds / row.played : 0;
        std::snprintf(line, sizeof line, "%3d  %10d  %6d  %3d  %13.1f  %11.1f\n", row.row,
                      row.firstLevel, row.played, row.won, survivors, seconds);
        out << line;
    }
}

}  // namespace scurry
