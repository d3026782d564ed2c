// A window on a machine without a sound card: one warning, and the game plays on in silence.
#include "flow/ScurryGame.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace scurry {
namespace {

TEST(NoAudioDeviceTest, AWindowWithoutASoundCardWarnsOnceAndPlaysOn) {
    if (!CanRenderOffscreen()) GTEST_SKIP() << "no offscreen OpenGL 3.3 context here";
    ScopedEnv display("DISPLAY", ":offscreen");
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    TempDir dir;
    LogCapture log;
    ScurryGame game;
    std::ostringstream out, err;
    ASSERT_EQ(RunApp({"--data", SCURRY_DATA_DIR, "--prefs", (dir.path / "prefs.sqlite").string(),
                      "--autoplay", "--seed", "1", "--frames", "90"},
                     game, out, err),
              0)
        << err.str();
    EXPECT_EQ(log.Count("no audio device"), 1);
    EXPECT_TRUE(log.Contains("level 1 started")) << "the game went on to play";
}

}  // namespace
}  // namespace scurry
