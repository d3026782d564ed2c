/*
 * Opens an SDL window with an OpenGL 3.3 core context and owns both until destruction. Create
 * checks the size, tries the offscreen driver first for a hidden window, then falls back to SDL's
 * own choice, carrying the first failure's reason into the exception if that fails too. Each
 * attempt runs StartVideo and then Impl::Open, and Impl::Close undoes it in reverse order.
 * Description asks GL directly, so it needs the context to be current.
 */
#include "platform/render/RenderContext.h"

#include "platform/render/RenderError.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

namespace scurry {

namespace {

// Create's error message spells this limit out as text, so the two must change together.
constexpr int kMaxSize = 8192;

// Starts SDL's video with `driver` (null: SDL's own choice, which honours SDL_VIDEODRIVER).
bool StartVideo(const char* driver) {
    if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL reads the hint while it starts video. Clearing it afterwards lets a later
    // StartVideo(nullptr) choose freely instead of getting the same driver again.
    if (driver != nullptr) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
}

// Must run before the window is created, because SDL uses these attributes to pick the window's
// pixel format as well as the context.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
}

// The GL driver's libraries, loaded by the context, stay loaded to the end of the process: the
// driver keeps allocations for good, and a leak checker can name (and be told to pass over)
// only frames whose library is still there.
int KeepLoaded(dl_phdr_info* info, std::size_t, void*) {
    const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
    for (const std::string_view driver : {"/dri/", "libgallium", "_mesa", "libLLVM", "libglapi"}) {
        if (name.find(driver) == std::string_view::npos) continue;
        // RTLD_NOLOAD matches only a library already in the process, and RTLD_NODELETE then pins
        // it there, so the returned handle need not be kept.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        break;
    }
    // A non-zero result would end dl_iterate_phdr before it had visited the remaining libraries.
    return 0;
}

}  // namespace

struct RenderContext::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    ~Impl() { Close(); }

    // One attempt under the video driver running now; false with SDL's error set on failure.
    bool Open(const RenderContextOptions& options) {
        RequestCoreContext();
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                             (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window == nullptr) return false;
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            // Both members are null again after a failed attempt, so Close has only the video
            // subsystem left to stop.
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        // Needs a current context, which SDL_GL_CreateContext has just provided on this thread.
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        dl_iterate_phdr(KeepLoaded, nullptr);
        return true;
    }

    void Close() {
        // The context goes before its window, and both before the video subsystem they depend on.
        // Resetting the members makes a second call harmless, as when Create closes a failed
        // attempt and the destructor runs later.
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        // SDL counts the starts of a subsystem, so this gives back only the one made here; video
        // that other code started keeps running.
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
};

RenderContext::RenderContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RenderContext::~RenderContext() = default;

std::unique_ptr<RenderContext> RenderContext::Create(const RenderContextOptions& options) {
    if (options.width < 1 || options.height < 1 || options.width > kMaxSize ||
        options.height > kMaxSize) {
        throw RenderError("window size must be from 1x1 to 8192x8192 pixels, got " +
                          std::to_string(options.width) + "x" + std::to_string(options.height));
    }
    auto impl = std::make_unique<Impl>();
    std::string reasons;
    // Once video is running its driver is fixed, so the offscreen attempt is made only if nothing
    // has started it and the environment names no driver.
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // A hidden window prefers the offscreen driver, which needs no display server at all.
    if (!options.visible && !video && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        impl->videoStarted = StartVideo("offscreen");
        if (impl->videoStarted && impl->Open(options)) {
            return std::unique_ptr<RenderContext>(new RenderContext(std::move(impl)));
        }
        // SDL's error text is copied before Close, whose own SDL calls could replace it.
        reasons = std::string("offscreen driver: ") + SDL_GetError() + "; ";
        impl->Close();
    }
    impl->videoStarted = StartVideo(nullptr);
    if (!impl->videoStarted) {
        throw RenderError("cannot start SDL video: " + reasons + SDL_GetError());
    }
    if (!impl->Open(options)) {
        // The message is complete before the throw unwinds impl, whose destructor then closes
        // whatever was opened.
        throw RenderError("cannot create an OpenGL 3.3 core context: " + reasons + SDL_GetError());
    }
    return std::unique_ptr<RenderContext>(new RenderContext(std::move(impl)));
}

void RenderContext::MakeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void RenderContext::Swap() {
    SDL_GL_SwapWindow(impl_->window);
}

int RenderContext::DrawableWidth() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    return width;
}

int RenderContext::DrawableHeight() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    return height;
}

std::uint32_t RenderContext::WindowId() const {
    return SDL_GetWindowID(impl_->window);
}

std::string RenderContext::Description() const {
    auto text = [](GLenum name) {
        // glGetString returns null when it fails, for example without a current context, and a
        // std::string cannot be built from null.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "?");
    };
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string(driver != nullptr ? driver : "?") + ", " + text(GL_RENDERER) + ", " +
           text(GL_VERSION);
}

}  // namespace scurry
