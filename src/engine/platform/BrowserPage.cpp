// What the web page (web/shell.html) calls into the game, between frames on
// the page's single thread: typing from its hidden text input, and the
// phone's back gesture, which the page turns into a history "popstate".
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/ui/TextField.h"

extern "C" {

// UTF-8 text typed into the page's text input.
EMSCRIPTEN_KEEPALIVE void billiards_text(const char* utf8) {
  if (utf8 && *utf8) eng::ui::TextField::feedText(utf8);
}

EMSCRIPTEN_KEEPALIVE void billiards_backspace() { eng::ui::TextField::feedBackspace(); }

EMSCRIPTEN_KEEPALIVE void billiards_return() { eng::ui::TextField::feedReturn(); }

// The phone's back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void billiards_back() {
  auto& director = eng::Director::getInstance();
  director.handleKey(eng::KeyCode::Back, true);
  director.handleKey(eng::KeyCode::Back, false);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
