// Plays the game in a window: SDL's events feed the input system (mouse, first finger, first
// game controller), the frame rate is held to the world's target, F11 toggles full screen, and
// closing the window or Escape quits.
#pragma once

#include "platform/render/Bitmap.h"

#include <memory>
#include <optional>
#include <string>

namespace scurry {

class GameSetup;
class InputFeed;
class PointerScript;
class World;

struct WindowRun {
    std::optional<int> frames;        ///< quit after this many; none: when the player quits
    PointerScript* script = nullptr;  ///< drives the pointer instead of the devices when set
};

class WindowDriver {
  public:
    static constexpr int kDefaultWidth = 540;  ///< window points, portrait like a phone
    static constexpr int kDefaultHeight = 960;

    /// Opens a resizable window with an OpenGL 3.3 core context and starts the game
    /// controllers. Throws RenderError with the reason when the window cannot be had.
    static std::unique_ptr<WindowDriver> Open(const std::string& fontFile);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    /// Runs frames until the player quits or `run.frames` have run, feeding input through
    /// `feed` (which must feed the world's input system) and drawing each frame.
    void Run(World& world, GameSetup& game, InputFeed& feed, const WindowRun& run);

    /// Shows `text` in a message box over the window until the player closes it.
    void ShowError(const std::string& title, const std::string& text);

    /// The last frame drawn, top row first; empty when none was.
    Bitmap Picture() const;

  private:
    struct Impl;
    explicit WindowDriver(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace scurry
