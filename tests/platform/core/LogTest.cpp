/*
 * Checks that a LogCapture collects log lines and decides whether they also reach stderr, which
 * the tests capture and compare.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace scurry {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

TEST(LogTest, AnEchoingCaptureCollectsTheLinesAndLetsThemThroughToStderr) {
    CaptureStderr();
    std::string collected;
    {
        const LogCapture capture(LogCapture::Echo::On);
        Log::Error("pack.json: invalid JSON");
        ASSERT_EQ(capture.Lines().size(), 1u);
        // Copied out, because the capture ends with this block.
        collected = capture.Lines().front().text;
    }
    EXPECT_EQ(collected, "pack.json: invalid JSON");
    EXPECT_EQ(GetCapturedStderr(), "error: pack.json: invalid JSON\n");
}

TEST(LogTest, AQuietCaptureKeepsLinesFromStderrEvenBesideAnEchoingOne) {
    CaptureStderr();
    // Declared in the outer scope, so it is live throughout the echoing one; one quiet capture is
    // enough to silence stderr.
    const LogCapture quiet;
    {
        const LogCapture echoing(LogCapture::Echo::On);
        Log::Warning("tile template missing");
        EXPECT_TRUE(echoing.Contains("tile template missing"));
    }
    EXPECT_TRUE(quiet.Contains("tile template missing"));
    EXPECT_EQ(GetCapturedStderr(), "");
}

}  // namespace
}  // namespace scurry
