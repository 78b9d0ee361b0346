#include "engine/platform/AppHost.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <exception>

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
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config_.screenW, config_.screenH, SDL_WINDOW_RESIZABLE);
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
          director.handleTouchBegan(0, renderer_->toDesign(Vec2{float(ev.button.x), float(ev.button.y)}));
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseDown_ && renderer_)
          director.handleTouchMoved(0, renderer_->toDesign(Vec2{float(ev.motion.x), float(ev.motion.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_ && renderer_) {
          mouseDown_ = false;
          director.handleTouchEnded(0, renderer_->toDesign(Vec2{float(ev.button.x), float(ev.button.y)}));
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
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  bool vsync = false;
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_->sdl(), &info) == 0)
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  while (!quit_) {
    if (minimized_) {
      // Nothing to show: sleep until the window comes back.
      SDL_WaitEventTimeout(nullptr, 100);
    }
    if (!pollEvents()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / double(freq));
    last = now;
    if (beforeFrame) beforeFrame();
    if (quit_) break;
    step(std::clamp(dt, 0.0f, kMaxFrameTime));
    // An unchanged frame is not drawn again: a still screen costs almost nothing.
    bool drew = false;
    if (!minimized_) {
      auto scene = Director::getInstance().getRunningScene();
      if (scene && renderer_) drew = renderer_->renderIfChanged(*scene);
      else render();
    }
    if (!vsync || !drew) {
      // No vsync to pace us: sleep out the rest of a 60 Hz frame.
      Uint64 spent = SDL_GetPerformanceCounter() - now;
      double left = 1.0 / 60.0 - double(spent) / double(freq);
      if (left > 0.001) SDL_Delay(Uint32(left * 1000.0));
    }
  }
}

}  // namespace eng
