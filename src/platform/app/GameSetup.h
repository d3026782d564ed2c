// What the game gives the command line: checking and loading a content pack, and the picture
// of a frame. The drivers own the window, the frame loop and the input devices.
#pragma once

#include "platform/render/RenderFrame.h"

#include <filesystem>
#include <ostream>

namespace scurry {

class GlRenderer;
class World;

class GameSetup {
  public:
    virtual ~GameSetup() = default;

    /// --check-data: reports every fault of the pack in `folder` to `out`, runs nothing, and
    /// returns the exit status (0 for a sound pack, 2 otherwise).
    virtual int CheckData(const std::filesystem::path& folder, std::ostream& out) = 0;

    /// Loads the pack in `folder` into `world`, whose stores are already in place: its build
    /// list and its first scene. Returns false once every fault has been reported; the app then
    /// exits with status 2 before running a frame.
    virtual bool Load(World& world, const std::filesystem::path& folder) = 0;

    /// The picture of the world as it stands after the latest frame, `width` × `height` pixels.
    /// `renderer` uploads the meshes the picture needs; it lives as long as the window.
    virtual RenderFrame BuildFrame(GlRenderer& renderer, int width, int height) = 0;
};

}  // namespace scurry
