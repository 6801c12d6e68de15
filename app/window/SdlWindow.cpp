// Opening the SDL window and its OpenGL context.
#include "app/window/SdlWindow.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"

namespace app {

namespace {

// One context version to try; the table's order is the order of preference.
struct ContextKind {
  int profile, major, minor;
  const char* name;
};
constexpr ContextKind kContexts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
                                     {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"}};

// SDL falls back to drivers that draw nowhere when it finds no display; they count as a display
// only when asked for by name (SDL_VIDEODRIVER=offscreen, say, for pictures without a screen).
bool IsStandIn(const char* driver) {
  if (!driver) return true;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // If SDL settles on "dummy" by itself, this is true; with SDL_VIDEODRIVER=dummy it is false and
  // the window may open.
  return !asked || name != asked;
}

}  // namespace

// Undoes Open in reverse order. Each step is tested, as Open may have failed halfway and leaves
// the cleaning up to this destructor.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool SdlWindow::Open(const WindowSettings& settings, std::string& error, bool& noDisplay) {
  noDisplay = false;
  // The game decides when the screen may sleep (ScreenSleep), not SDL.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noDisplay = true;
    error = std::string("there is no display to open the game's window on (") + SDL_GetError() + ")";
    return false;
  }
  sdlStarted_ = true;
  // Controllers are welcome, not needed: without them the game plays on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    eng::Log::Info(std::string("No game controllers: ") + SDL_GetError());
  if (IsStandIn(SDL_GetCurrentVideoDriver())) {
    noDisplay = true;
    error = "there is no display to open the game's window on";
    return false;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  filling_ = settings.fullscreen;
  windowed_ = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), settings.width,
               settings.height};
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContexts[0].profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kContexts[0].major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContexts[0].minor);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!window_) {
    error = std::string("cannot open the game's window (") + SDL_GetError() + ")";
    return false;
  }
  if (!CreateContext(error)) return false;
  SetVsync(settings.vsync);
  return true;
}

// Tries each kind until one works; the new context is then current on the calling thread. The
// failures are joined with semicolons, so the final message names each version with its own
// reason.
bool SdlWindow::CreateContext(std::string& error) {
  for (const ContextKind& kind : kContexts) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      Describe();
      return true;
    }
    error += (error.empty() ? "" : "; ") + std::string(kind.name) + ": " + SDL_GetError();
  }
  error = "cannot create an OpenGL context for the window (" + error + ")";
  return false;
}

// Full screen is a borderless window over the whole display, sized here rather than asked of a
// window manager: where none runs, a desktop-fullscreen request is taken (SDL then reports the
// display's size) while the window keeps its old size, and the layout comes out cropped.
void SdlWindow::ToggleFullscreen() {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) SDL_SetWindowFullscreen(window_, 0);
  SDL_Rect wanted = windowed_;
  if (!filling_) {
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &wanted) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  filling_ = !filling_;
  SDL_SetWindowBordered(window_, filling_ ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowSize(window_, wanted.w, wanted.h);
  SDL_SetWindowPosition(window_, wanted.x, wanted.y);
}

void SdlWindow::SetVsync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// Call on the thread that holds the context, which is the drawing thread while one runs.
void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::ReleaseContext() { SDL_GL_MakeCurrent(window_, nullptr); }

void SdlWindow::TakeContext() { SDL_GL_MakeCurrent(window_, context_); }

// In pixels, which can outnumber the points of windowSize on a high-density display.
eng::Vec2 SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return eng::Vec2{static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 SdlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return eng::Vec2{static_cast<float>(w), static_cast<float>(h)};
}

int SdlWindow::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // Falls back to 60 when the display or its mode cannot be read, or when SDL reports 0 for an
  // unknown rate.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

// Read while the context is new and current here: later it lives on the drawing thread.
void SdlWindow::Describe() {
  auto text = [](GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString may return null, from which a std::string must not be built.
    return std::string(s ? s : "?");
  };
  description_ = "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace app
