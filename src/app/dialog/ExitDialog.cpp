/*
 * Asks before leaving and runs the replaceable endApplication function on a yes. PopDialog's popIn
 * must come first, since it supplies the box in which the buttons and texts are then looked up.
 */
#include "app/dialog/ExitDialog.h"

#include <SDL.h>

#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/Log.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/Widget.h"

namespace game {

// Only queues the request, so the call returns and the current frame goes on. SDL_PushEvent gives
// a negative value on failure; that is logged and the game keeps running.
std::function<void()> ExitDialog::endApplication = [] {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (SDL_PushEvent(&quit) < 0) eng::log("ExitDialog: cannot ask the window to close: %s", SDL_GetError());
};

void ExitDialog::onCreate() {
  popIn("Layer.layer", "exit_box", false);
  // The box sits in the middle of its backdrop.
  UI::movePaneCenter(box(), backdrop());
  if (auto* w = dynamic_cast<eng::ui::Widget*>(box())) w->setTouchEnabled(true);
  set_touch(
      eng::ui::seekByName(box(), "yesbtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { yesBtn(); });
  set_touch(
      eng::ui::seekByName(box(), "nobtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });
}

void ExitDialog::setLanguage() {
  if (!box()) return;
  UI::setNodeString(eng::ui::seekByName(box(), "Text"), dtq_language(string_ExitAsk));
  UI::setNodeString(get_child(box(), "yesbtn.Text"), dtq_language(string_Quit));
  UI::setNodeString(get_child(box(), "nobtn.Text"), dtq_language(string_cancel));
}

void ExitDialog::yesBtn() {
  eng::log("ExitDialog: the player leaves the game");
  // An empty function is allowed and makes the button do nothing. The dialog does not close itself
  // here.
  if (endApplication) endApplication();
}

}  // namespace game
