#include "engine/platform/AppHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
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
  } else {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // In a browser the window is the page's canvas, sized in CSS pixels; its
    // drawing buffer has the device's pixel ratio, so a 3x phone gets 3x pixels.
    windowFlags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config_.screenW, config_.screenH, windowFlags);
    if (!window_) {
      error = std::string("cannot open the window: ") + SDL_GetError() +
              " (is a display available? --headless runs without one)";
      return false;
    }
    renderer_ = Renderer::createForWindow(window_);
    // Text input starts only when a text field takes the focus.
    SDL_StopTextInput();
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_->setResolution(resolution_);
#ifdef __EMSCRIPTEN__
  applyWindowSize();  // the canvas follows the page, whatever size was asked for
#endif
  return true;
}

void AppHost::shutdown() {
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

void AppHost::toggleFullscreen() {
  if (!window_) return;
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  applyWindowSize();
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
