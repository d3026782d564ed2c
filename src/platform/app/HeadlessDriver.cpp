/*
 * Steps a world through a fixed number of frames with no waiting between them, logging a line
 * before and after. In each frame the feed learns the frame number, then the script feeds its
 * events, then the world advances.
 */
#include "platform/app/HeadlessDriver.h"

#include "platform/app/InputFeed.h"
#include "platform/app/PointerScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdio>
#include <string>

namespace scurry {

namespace {

std::string Summary(const World& world, int frames) {
    char text[96];
    std::snprintf(text, sizeof text, "headless: %d frames done, %.2f s of game time", frames,
                  world.GetClock().time);
    return text;
}

}  // namespace

void RunHeadless(World& world, InputFeed& feed, const HeadlessRun& run) {
    Log::Info("headless: running " + std::to_string(run.frames) + " frames");
    feed.SetScreenSize(run.screenSize.x, run.screenSize.y);
    for (int frame = 0; frame < run.frames; ++frame) {
        // Must precede the script, which reads the number through feed.Frame() to know what is
        // due.
        feed.BeginFrame(frame);
        if (run.script != nullptr) run.script->BeforeFrame(run.frameSeconds, feed);
        world.Frame(run.frameSeconds);
    }
    Log::Info(Summary(world, run.frames));
}

}  // namespace scurry
