/*
 * Runs the game's frame loop around one SDL window. Open builds the view, looks up its window and
 * starts controller support. Run then repeats one order of steps: drain SDL's events, follow size
 * changes, let a script add its input, advance the world, draw, and end the frame with the pacer.
 * Events pass two handlers: one for the window and for controllers coming and going, which runs in
 * either mode, and one that turns play input into DeviceInput calls, which is skipped while a
 * script plays. The first sets a quit flag that the loop reads once the queue is empty.
 */
#include "platform/app/WindowDriver.h"

#include "platform/app/DeviceInput.h"
#include "platform/app/FramePacer.h"
#include "platform/app/GameView.h"
#include "platform/app/InputFeed.h"
#include "platform/app/PointerScript.h"
#include "platform/core/World.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace scurry {

namespace {

float StickShare(Sint16 value) {
    // The negative side of a stick reaches one step further than the positive: 32767 gives 1, but
    // -32768 gives about -1.00003, which the max brings back to -1.
    return std::max(static_cast<float>(value) / 32767.0f, -1.0f);
}

std::optional<NavigationKey> NavigationKeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return NavigationKey::Up;
        case SDLK_DOWN:
            return NavigationKey::Down;
        case SDLK_LEFT:
            return NavigationKey::Left;
        case SDLK_RIGHT:
            return NavigationKey::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return NavigationKey::Submit;
        default:
            // Keys without a navigation meaning give no value, and the caller then sends nothing.
            return std::nullopt;
    }
}

}  // namespace

struct WindowDriver::Impl {
    std::unique_ptr<GameView> view;
    SDL_Window* window = nullptr;
    SDL_GameController* controller = nullptr;
    // -1 while no controller is open; it matches no real device, so button and axis events are
    // ignored until OpenController sets it.
    SDL_JoystickID controllerId = -1;
    bool controllersStarted = false;
    bool live = true;  ///< the devices drive the game; false while a script does
    bool quit = false;
    glm::ivec2 points{0}, pixels{0};  ///< the sizes the game was last told
    glm::ivec2 windowedSize{WindowDriver::kDefaultWidth, WindowDriver::kDefaultHeight};
    glm::ivec2 windowedPosition{0};
    bool fullScreen = false;

    // This body runs before the members go, so the controller is closed and its subsystem released
    // while the view still exists. The subsystem is released only if its start succeeded, since
    // SDL counts the starts.
    ~Impl() {
        if (controller != nullptr) SDL_GameControllerClose(controller);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Pump(DeviceInput& devices) {
        SDL_Event event;
        // Takes everything queued, so the frame that follows sees all input up to now. An event
        // can matter to both handlers: a key press may toggle full screen and also reach the game.
        while (SDL_PollEvent(&event)) {
            HandleWindow(event, devices);
            if (live) HandleDevice(event, devices);
        }
    }

    void HandleWindow(const SDL_Event& event, DeviceInput& devices) {
        switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE) quit = true;
                // A held key sends repeated key-down events; without the repeat test, holding F11
                // would flip the window back and forth.
                if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) ToggleFullScreen();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowSize(devices);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In an added event `which` is a device index, the number SDL opens by; in a
                // removed event it is the instance id, hence the comparison with controllerId
                // below. Further controllers are left unopened while one is in use.
                if (controller == nullptr) OpenController(event.cdevice.which, devices);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (event.cdevice.which == controllerId) ReplaceController(devices);
                break;
        }
    }

    void HandleDevice(const SDL_Event& event, DeviceInput& devices) {
        switch (event.type) {
            case SDL_MOUSEMOTION:
                // Touches also arrive as made-up mouse events; the finger events count instead.
                if (event.motion.which != SDL_TOUCH_MOUSEID)
                    devices.MouseMoved(Vec2(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID &&
                    event.button.button == SDL_BUTTON_LEFT)
                    devices.MouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                                        Vec2(event.button.x, event.button.y));
                break;
            case SDL_FINGERDOWN:
                // SDL gives finger positions as shares of the window, 0 to 1, but mouse positions
                // in window points. Both go on unconverted, through separate DeviceInput calls.
                devices.FingerDown(event.tfinger.fingerId, Vec2(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                devices.FingerMoved(event.tfinger.fingerId, Vec2(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                devices.FingerUp(event.tfinger.fingerId);
                break;
            case SDL_WINDOWEVENT:
                // A key or button held at this moment may be let go over another window, with no
                // release event here.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) devices.FocusLost();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0) {
                    if (auto key = NavigationKeyOf(event.key.keysym.sym))
                        devices.Key(*key, event.type == SDL_KEYDOWN);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (event.cbutton.which == controllerId &&
                    event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                    devices.GamepadSouth(event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                // An axis event carries one axis, so X and Y reach DeviceInput separately. Y keeps
                // SDL's direction, in which positive is down.
                if (event.caxis.which != controllerId) break;
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    devices.LeftStickX(StickShare(event.caxis.value));
                if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    devices.LeftStickY(StickShare(event.caxis.value));
                break;
        }
    }

    // Without a window manager a size change may come with no event, so the sizes are read
    // every frame and the game is told whenever they differ from what it knows.
    void FollowSize(DeviceInput& devices) {
        glm::ivec2 nowPoints, nowPixels;
        SDL_GetWindowSize(window, &nowPoints.x, &nowPoints.y);
        SDL_GL_GetDrawableSize(window, &nowPixels.x, &nowPixels.y);
        // Both sizes are compared because the drawable can change alone, as when the window moves
        // to a display of another density. The stored sizes start at zero, so the first call for a
        // real window reports its size.
        if (nowPoints == points && nowPixels == pixels) return;
        points = nowPoints;
        pixels = nowPixels;
        devices.Resize(points, pixels);
    }

    // Full screen is a borderless window over the whole display: unlike the window manager's
    // full-screen state it behaves the same under a bare X server, where no manager would
    // resize the window and the picture would stay cropped.
    void ToggleFullScreen() {
        if (!fullScreen) {
            // The windowed place and size are saved before anything is changed, for the way back.
            SDL_GetWindowPosition(window, &windowedPosition.x, &windowedPosition.y);
            SDL_GetWindowSize(window, &windowedSize.x, &windowedSize.y);
            SDL_Rect display{};
            // Without display bounds nothing has been changed yet, so the window and the
            // fullScreen flag still agree after this return.
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
        } else {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowedSize.x, windowedSize.y);
            SDL_SetWindowPosition(window, windowedPosition.x, windowedPosition.y);
        }
        fullScreen = !fullScreen;
        SDL_RaiseWindow(window);
    }

    void OpenController(int deviceIndex, DeviceInput& devices) {
        controller = SDL_GameControllerOpen(deviceIndex);
        // On failure controllerId is still -1, because callers come here only with no controller
        // open; a later added event can then try again.
        if (controller == nullptr) return;
        controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (live) devices.GamepadConnected(true);
    }

    // The first controller went away: the next one still plugged in, if any, takes its place.
    void ReplaceController(DeviceInput& devices) {
        SDL_GameControllerClose(controller);
        // Cleared before the search: the loop runs only while controller is null, and a joystick
        // that fails to open leaves it null, so the next index is tried. The game hears of the
        // loss before it hears of the replacement.
        controller = nullptr;
        controllerId = -1;
        if (live) devices.GamepadConnected(false);
        for (int index = 0; index < SDL_NumJoysticks() && controller == nullptr; ++index)
            if (SDL_IsGameController(index)) OpenController(index, devices);
    }
};

WindowDriver::WindowDriver(std::unique_ptr<Impl> implementation)
    : impl(std::move(implementation)) {}
// Defined here because deleting Impl through the unique_ptr needs its full type, which the header
// lacks.
WindowDriver::~WindowDriver() = default;

std::unique_ptr<WindowDriver> WindowDriver::Open(const std::string& fontFile) {
    auto impl = std::make_unique<Impl>();
    impl->view = GameView::Open(
        {.width = kDefaultWidth, .height = kDefaultHeight, .visible = true, .vsync = false},
        fontFile);
    // The window is only looked up from the view's id and is not destroyed by Impl.
    impl->window = SDL_GetWindowFromID(impl->view->Context().WindowId());
    SDL_SetWindowResizable(impl->window, SDL_TRUE);
    // Without controllers the game still plays with the mouse or a finger.
    impl->controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<WindowDriver>(new WindowDriver(std::move(impl)));
}

void WindowDriver::Run(World& world, GameSetup& game, InputFeed& feed, const WindowRun& run) {
    DeviceInput devices(feed);
    // Must be set before the first Pump, which would otherwise pass real mouse and key input on
    // beside the script's.
    impl->live = run.script == nullptr;
    impl->FollowSize(devices);
    FramePacer pacer;
    // No frame has been timed yet, so the first one is given its ideal length: a target of 50
    // gives 0.02 seconds. Later frames use what the pacer returns. A target of zero or less falls
    // back to the default rate, which also avoids a division by zero.
    double seconds =
        1.0 / (world.targetFrameRate > 0 ? world.targetFrameRate : FramePacer::kDefaultFrameRate);
    // Without a frame count the loop ends only on quit; a count of 0 runs no frame.
    for (int frame = 0; !run.frames || frame < *run.frames; ++frame) {
        feed.BeginFrame(frame);
        impl->Pump(devices);
        // Checked before the world advances, so a quit request is not followed by one more frame.
        if (impl->quit) break;
        impl->FollowSize(devices);
        if (run.script != nullptr) run.script->BeforeFrame(seconds, feed);
        world.Frame(seconds);
        devices.FrameDone();
        impl->view->Draw(game);
        seconds = pacer.EndFrame(world.targetFrameRate);
    }
}

void WindowDriver::ShowError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), impl->window);
}

Bitmap WindowDriver::Picture() const {
    return impl->view->Picture();
}

}  // namespace scurry
