// The scurry command. The game scene and the window driver are not built yet; until they are, this
// runs the engine's frame loop headless and says so.
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("scurry %s\n", SCURRY_VERSION);
        return 0;
    }
    std::printf(
        "Scurry %s: the game itself is not built yet. Running the engine's frame loop headless "
        "for 60 frames.\n",
        SCURRY_VERSION);
    scurry::World world;
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60);
    std::printf("60 frames, %.2f s of game time.\n", world.GetClock().time);
    return 0;
}
