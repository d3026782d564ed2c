// The scurry command: the game on the command line's drivers.
#include "flow/ScurryGame.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    scurry::ScurryGame game;
    return scurry::RunApp(argc, argv, game);
}
