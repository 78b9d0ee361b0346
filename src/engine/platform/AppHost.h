// The platform side of the game: SDL start-up, the window (or the offscreen
// canvas of a headless run), the resolution policy, input, and the frame loop.
//
// Input mapping in a window: the left mouse button is the finger (touch id 0),
// Escape is the phone's back key, F11 toggles full screen, text typed while a
// text field has focus goes to it.
//
// The window is made once, hidden, with what its renderer needs, and shown
// when it is ready (SDL would otherwise unmap and rebuild a window that lacks
// the OpenGL flag). When the only OpenGL is a software rasterizer (Mesa's
// llvmpipe under Xvfb or a remote desktop), SDL's own software renderer draws
// instead: the same pictures at a fraction of the CPU.
//
// Full screen is a borderless window over the whole display rather than a
// request the window manager must carry out: with no window manager that
// request is never honoured while SDL believes it was, and the picture came
// out zoomed and cropped. The window's pixels always come from the window's
// real size, so the whole canvas shows in every case.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/WindowState.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace eng {

struct HostConfig {
  bool headless = false;
  int screenW = 1280;  // the device screen, pixels
  int screenH = 720;
  std::string title = "Billiards";
  // Windowed: the file the window's size and full-screen state are kept in
  // between launches; "" opens at the screen size and remembers nothing.
  std::string windowStateFile;
  // Windowed: the title bar's icon, a PNG; "" for none.
  std::string iconFile;
};

class AppHost {
 public:
  AppHost() = default;
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // Starts SDL and the text and picture libraries, opens the window (or the
  // offscreen canvas) and sets the Director's visible size by the resolution
  // policy. False with `error` filled when something cannot start.
  bool init(const HostConfig& config, std::string& error);
  void shutdown();

  bool headless() const { return config_.headless; }
  Renderer* renderer() const { return renderer_.get(); }
  const Resolution& resolution() const { return resolution_; }

  // One frame of game time: the native side's per-frame work, then the
  // Director's tick. An error thrown by a game callback is logged with its
  // message and the game goes on, as a script error would.
  void step(float dt);
  // Draws the running scene into the window or the offscreen canvas.
  void render();
  // Renders the current frame and writes it as a PNG of the window's pixel size.
  bool screenshot(const std::string& path);

  // Windowed: dispatches pending OS events; false once the window is closed.
  bool pollEvents();
  // The interactive loop: events, `beforeFrame` (a script's commands), one
  // step of the measured frame time, render; until the window closes or quit().
  // In a browser the page drives the frames instead: this returns at once,
  // and the host and everything `beforeFrame` uses must stay alive after it;
  // once the game ends the host shuts itself down.
  void runWindowed(const std::function<void()>& beforeFrame);
  // One frame of that loop; false once the game should end.
  bool windowedFrame();
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Frames stepped so far.
  uint64_t frames() const { return frames_; }

  // Windowed: full screen on or off (F11), remembered for the next launch.
  void setFullscreen(bool on);
  bool isFullscreen() const { return fullscreen_; }

 private:
  bool openWindow(std::string& error);
  void applyWindowSize();
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // The size and full-screen state to remember; written when it changed
  // (a resize once it has settled, at once for full screen, and at the end).
  void noteWindowChanged();
  void saveWindowStateIfDue(bool now);
  Vec2 windowToPixels(int x, int y) const;
#ifdef __EMSCRIPTEN__
  void endBrowserLoop();
  void syncBrowserTextInput();
  bool browserTextInput_ = false;
#endif

  HostConfig config_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Resolution resolution_;
  bool sdlStarted_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  bool minimized_ = false;
  uint64_t frames_ = 0;
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0;  // where the window was before full screen, screen pixels
  WindowState remembered_;             // windowed size and full screen, as last saved or to save
  bool stateDirty_ = false;
  uint64_t stateChangedAt_ = 0;        // SDL ticks (ms) of the last change not yet saved
  // The interactive loop's frame clock (performance-counter ticks).
  std::function<void()> beforeFrame_;
  uint64_t frameFreq_ = 1;
  uint64_t frameLast_ = 0;
  bool vsync_ = false;
};

// Whether an OpenGL driver of that GL_RENDERER name rasterizes on the CPU
// (Mesa's llvmpipe, softpipe and swrast, SwiftShader, Windows' fallbacks):
// then the window draws with SDL's software renderer instead.
bool isSoftwareRasterizer(const std::string& glRenderer);

// The longest frame the game logic is advanced by at once: after a stall
// (a dragged window, a breakpoint) actions and timers catch up in one
// 1/20 s step instead of leaping ahead.
constexpr float kMaxFrameTime = 1.0f / 20.0f;
// A headless frame, and the frame the physics is written for.
constexpr float kFixedFrameTime = 1.0f / 60.0f;

}  // namespace eng
