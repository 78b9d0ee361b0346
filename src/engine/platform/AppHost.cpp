#include "engine/platform/AppHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/Label.h"
#include "engine/ui/TextField.h"

namespace eng {

namespace {

// A resize is written to the window file once the size has stayed for this
// long (milliseconds): dragging a window's edge sends many sizes.
constexpr uint64_t kWindowStateSettleMs = 700;

// In a browser the canvas's WebGL is the only way to draw and is never
// swapped for the software renderer, so its name is not asked.
#ifdef __EMSCRIPTEN__
constexpr bool kProbeOpenGl = false;
#else
constexpr bool kProbeOpenGl = true;
#endif

// The GL_RENDERER string of the OpenGL the window would draw with, or ""
// when no context can be made. A context is made on the hidden window and
// thrown away again.
std::string openGlRendererName(SDL_Window* window) {
  SDL_GLContext ctx = SDL_GL_CreateContext(window);
  if (!ctx) return "";
  std::string name;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
    if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
  SDL_GL_MakeCurrent(window, nullptr);
  SDL_GL_DeleteContext(ctx);
  return name;
}

}  // namespace

bool isSoftwareRasterizer(const std::string& glRenderer) {
  std::string n = glRenderer;
  for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
                           "basic render"})
    if (n.find(word) != std::string::npos) return true;
  return false;
}

AppHost::~AppHost() { shutdown(); }

bool AppHost::init(const HostConfig& config, std::string& error) {
  config_ = config;
  // Headless runs never touch a display or an audio device.
  Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
  if (!config_.headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    error = std::string("cannot start the font library: ") + TTF_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);

  resolution_ = computeResolution(config_.screenW, config_.screenH);
  Director::getInstance().setVisibleSize(resolution_.visible);

  if (config_.headless) {
    renderer_ = Renderer::createOffscreen(config_.screenW, config_.screenH);
    if (!renderer_) {
      error = std::string("cannot create a renderer: ") + SDL_GetError();
      return false;
    }
    renderer_->setResolution(resolution_);
    return true;
  }
  return openWindow(error);
}

bool AppHost::openWindow(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  remembered_ = WindowState{config_.screenW, config_.screenH, false};
  if (!config_.windowStateFile.empty())
    if (auto s = loadWindowState(config_.windowStateFile)) remembered_ = *s;
  // A size remembered on a larger display still fits this one.
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    remembered_.width = std::min(remembered_.width, usable.w);
    remembered_.height = std::min(remembered_.height, usable.h);
  }

  // Hidden until the renderer is chosen and made, so the window is mapped once.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
#ifdef __EMSCRIPTEN__
  // In a browser the window is the page's canvas, sized in CSS pixels; its
  // drawing buffer has the device's pixel ratio, so a 3x phone gets 3x pixels.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  auto create = [&](Uint32 extra) {
    return SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, remembered_.width,
                            remembered_.height, flags | extra);
  };
  window_ = create(SDL_WINDOW_OPENGL);
  if (!window_) window_ = create(0);  // no OpenGL at all: the software renderer draws
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError() +
            " (is a display available? --headless runs without one)";
    return false;
  }

  // SDL_RENDER_DRIVER, when the person set it, decides; otherwise a software
  // OpenGL gives way to SDL's software renderer, cheaper for the same picture.
  bool software = (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) == 0;
  if (const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER); forced && *forced) {
    software = std::strcmp(forced, "software") == 0;
  } else if (!software && kProbeOpenGl) {
    const std::string gl = openGlRendererName(window_);
    if (isSoftwareRasterizer(gl)) {
      log("window: OpenGL here is \"%s\", a software rasterizer; drawing with SDL's software renderer", gl.c_str());
      software = true;
    }
  }
  renderer_ = Renderer::createForWindow(window_, software);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_->setResolution(resolution_);

  if (!config_.iconFile.empty()) {
    if (SDL_Surface* icon = IMG_Load(config_.iconFile.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      log("window: no icon (%s)", IMG_GetError());
    }
  }
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  if (remembered_.fullscreen) setFullscreen(true);
  SDL_ShowWindow(window_);
  applyWindowSize();
  renderer_->invalidate();
  stateDirty_ = false;
  // Text input starts only when a text field takes the focus.
  SDL_StopTextInput();
  return true;
}

// Mouse positions come in window coordinates; the renderer maps drawable
// pixels. The two differ on a high-density screen (a phone's browser).
Vec2 AppHost::windowToPixels(int x, int y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  if (renderer_) SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
  if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return Vec2{float(x), float(y)};
  return Vec2{float(x) * float(pw) / float(ww), float(y) * float(ph) / float(wh)};
}

void AppHost::shutdown() {
  if (window_) saveWindowStateIfDue(true);
  renderer_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlStarted_) {
    IMG_Quit();
    Label::closeFonts();  // before the library that owns them goes
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    sdlStarted_ = false;
  }
}

void AppHost::step(float dt) {
  try {
    NativeBridge::instance().tick();
    Director::getInstance().tick(dt);
  } catch (const std::exception& e) {
    // A game callback failed: report it and keep the game running, so one
    // broken button never takes the whole app down.
    eng::log("error: %s", e.what());
  }
  ++frames_;
}

void AppHost::render() {
  auto scene = Director::getInstance().getRunningScene();
  if (!renderer_) return;
  if (scene) {
    renderer_->render(*scene);
  } else {
    renderer_->beginFrame(Color4B{0, 0, 0, 255});
    renderer_->endFrame();
  }
}

bool AppHost::screenshot(const std::string& path) {
  if (!renderer_) return false;
  render();
  return renderer_->saveScreenshot(path);
}

// The window's pixels keep the visible design canvas of the device screen,
// fitted and centred; a resize or full screen never changes the game's canvas.
void AppHost::applyWindowSize() {
  if (!window_ || !renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
  if (w <= 0 || h <= 0) return;
  Resolution r = resolution_;
  r.scale = std::min(float(w) / r.visible.width, float(h) / r.visible.height);
  r.offset = Vec2{(float(w) - r.visible.width * r.scale) / 2, (float(h) - r.visible.height * r.scale) / 2};
  renderer_->resize(w, h);
  renderer_->setResolution(r);
}

void AppHost::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (on) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect b{};
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) != 0 || b.w <= 0 || b.h <= 0) {
      log("window: cannot find the display's size (%s); staying in a window", SDL_GetError());
      return;
    }
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, b.x, b.y);
    SDL_SetWindowSize(window_, b.w, b.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, remembered_.width, remembered_.height);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
  fullscreen_ = on;
  remembered_.fullscreen = on;
  applyWindowSize();
  if (renderer_) renderer_->invalidate();
  noteWindowChanged();
  saveWindowStateIfDue(true);
}

void AppHost::noteWindowChanged() {
  if (!window_) return;
  if (!fullscreen_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide) {
      remembered_.width = w;
      remembered_.height = h;
    }
  }
  stateDirty_ = true;
  stateChangedAt_ = SDL_GetTicks64();
}

void AppHost::saveWindowStateIfDue(bool now) {
  if (!stateDirty_ || config_.windowStateFile.empty()) return;
  if (!now && SDL_GetTicks64() - stateChangedAt_ < kWindowStateSettleMs) return;
  stateDirty_ = false;
  saveWindowState(config_.windowStateFile, remembered_);
}

bool AppHost::pollEvents() {
  auto& director = Director::getInstance();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.button == SDL_BUTTON_LEFT && renderer_) {
          mouseDown_ = true;
          director.handleTouchBegan(0, renderer_->toDesign(windowToPixels(ev.button.x, ev.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && renderer_)
          director.handleTouchMoved(0, renderer_->toDesign(windowToPixels(ev.motion.x, ev.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_ && renderer_) {
          mouseDown_ = false;
          director.handleTouchEnded(0, renderer_->toDesign(windowToPixels(ev.button.x, ev.button.y)));
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool down = ev.type == SDL_KEYDOWN;
        SDL_Keycode k = ev.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
          if (!ev.key.repeat) director.handleKey(KeyCode::Back, down);
        } else if (k == SDLK_F11) {
          if (down && !ev.key.repeat) toggleFullscreen();
        } else if (k == SDLK_BACKSPACE) {
          if (down) ui::TextField::feedBackspace();
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
          if (down && !ev.key.repeat) ui::TextField::feedReturn();
        }
        break;
      }
      case SDL_TEXTINPUT:
        ui::TextField::feedText(ev.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          applyWindowSize();
          if (renderer_) renderer_->invalidate();
          noteWindowChanged();
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
          if (renderer_) renderer_->invalidate();
        } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          minimized_ = true;
        } else if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
          minimized_ = false;
          director.getEventDispatcher().dispatchCustomEvent("APP_ENTER_FOREGROUND_EVENT");
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
          // A press that loses the window cannot end normally.
          mouseDown_ = false;
          director.getEventDispatcher().cancelAllTouches();
        }
        break;
      default:
        break;
    }
  }
  return !quit_;
}

void AppHost::runWindowed(const std::function<void()>& beforeFrame) {
  beforeFrame_ = beforeFrame;
  frameFreq_ = SDL_GetPerformanceFrequency();
  frameLast_ = SDL_GetPerformanceCounter();
  vsync_ = false;
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_->sdl(), &info) == 0)
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
#ifdef __EMSCRIPTEN__
  // A browser tab must not be blocked: it calls the frame itself, once per
  // display refresh, and this call returns at once. The host (and whatever
  // beforeFrame uses) therefore outlives it; the caller keeps them alive.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* host = static_cast<AppHost*>(self);
        if (!host->windowedFrame()) host->endBrowserLoop();
      },
      this, 0, 0);
#else
  while (windowedFrame()) {
  }
#endif
}

// One pass of the interactive loop: events, the script's commands, one step
// of the measured frame time, the drawing. False once the game should end.
bool AppHost::windowedFrame() {
  if (quit_) return false;
#ifndef __EMSCRIPTEN__
  if (minimized_) {
    // Nothing to show: sleep until the window comes back.
    SDL_WaitEventTimeout(nullptr, 100);
  }
#endif
  if (!pollEvents()) return false;
  saveWindowStateIfDue(false);
  Uint64 now = SDL_GetPerformanceCounter();
  float dt = float(double(now - frameLast_) / double(frameFreq_));
  frameLast_ = now;
  if (beforeFrame_) beforeFrame_();
  if (quit_) return false;
  step(std::clamp(dt, 0.0f, kMaxFrameTime));
  // An unchanged frame is not drawn again: a still screen costs almost nothing.
  bool drew = false;
  if (!minimized_) {
    auto scene = Director::getInstance().getRunningScene();
    if (scene && renderer_) drew = renderer_->renderIfChanged(*scene);
    else render();
  }
#ifdef __EMSCRIPTEN__
  (void)drew;  // the browser paces the frames
  if (frames_ == 1) {
    // The page hides its loading note and starts its back-key handling now.
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  syncBrowserTextInput();
#else
  if (!vsync_ || !drew) {
    // No vsync to pace us: sleep out the rest of a 60 Hz frame.
    Uint64 spent = SDL_GetPerformanceCounter() - now;
    double left = 1.0 / 60.0 - double(spent) / double(frameFreq_);
    if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
  }
#endif
  return true;
}

#ifdef __EMSCRIPTEN__
void AppHost::endBrowserLoop() {
  emscripten_cancel_main_loop();
  shutdown();
  // The page shows its own "the game has ended" note.
  EM_ASM({
    if (Module.onGameEnded) Module.onGameEnded();
  });
}

// SDL's browser driver has no text-input hook, so the page keeps a hidden
// HTML input: focused (raising the phone's keyboard) while a text field has
// the focus, its typing forwarded to the field (web/shell.html).
void AppHost::syncBrowserTextInput() {
  const bool want = ui::TextField::getAttached() != nullptr;
  if (want == browserTextInput_) return;
  browserTextInput_ = want;
  EM_ASM(
      {
        if (Module.setTextInput) Module.setTextInput($0 != 0);
      },
      want ? 1 : 0);
}
#endif

}  // namespace eng
