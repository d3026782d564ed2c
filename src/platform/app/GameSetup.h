// What the game gives the command line: its own options, checking and loading a content pack,
// and the picture of a frame. The drivers own the window, the frame loop and the input devices.
#pragma once

#include "platform/app/Autoplay.h"
#include "platform/app/CommandLine.h"
#include "platform/app/PointerScript.h"
#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

namespace scurry {

class GlRenderer;
class World;

class GameSetup {
  public:
    virtual ~GameSetup() = default;

    /// The game's own options, appended to the engine's in one table before anything is parsed:
    /// --help lists them, and a bad value exits with status 2 like an engine option's. A rule's
    /// `apply` keeps the value in the game (read it in Load or SessionEnded); a rule with a
    /// `command` runs instead of a session. Called once per run.
    virtual void AddOptions(std::vector<OptionRule>& /*rules*/) {}

    /// --check-data: reports every fault of the pack in `folder` to `out`, runs nothing, and
    /// returns the exit status (0 for a sound pack, 2 otherwise).
    virtual int CheckData(const std::filesystem::path& folder, std::ostream& out) = 0;

    /// Loads the pack in `folder` into `world`, whose stores are already in place, and sets its
    /// build list; the app then opens the first scene of the list (or the one --scene names).
    /// Returns false once every fault has been reported; the app then exits with status 2
    /// before running a frame.
    virtual bool Load(World& world, const std::filesystem::path& folder) = 0;

    /// After the session's last frame, before the screenshot is taken: the place to write what
    /// the game's options asked for. Throwing AppError ends the run with status 2.
    virtual void SessionEnded(World& /*world*/) {}

    /// --autoplay: the player that plays the session, drawing its own choices from `seed`. The
    /// engine's simple one holds and releases at random; a game can offer one that watches play.
    virtual std::unique_ptr<PointerScript> MakeAutoplay(std::uint64_t seed) {
        return std::make_unique<Autoplay>(seed);
    }

    /// False when the game's options ask for a session whose progress stays in memory (a chosen
    /// level, say), unless --prefs names a file. A window session played by hand otherwise keeps
    /// the player's save.
    virtual bool KeepsProgress() const { return true; }

    /// The picture of the world as it stands after the latest frame, `width` × `height` pixels.
    /// `renderer` uploads the meshes the picture needs; it lives as long as the window.
    virtual RenderFrame BuildFrame(GlRenderer& renderer, int width, int height) = 0;
};

}  // namespace scurry
