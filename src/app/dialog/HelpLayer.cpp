/*
 * Pops in the rules box and fills its five text lines from the language table.
 */
#include "app/dialog/HelpLayer.h"

#include <string>

#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/UI.h"
#include "engine/ui/NodeLookup.h"

namespace game {

void HelpLayer::onCreate() { popIn("Layer.bg", "box", true); }

void HelpLayer::setLanguage() {
  if (!box()) return;
  // The order is that of the layout's nodes: entry 0 goes to "Text_1", entry 4 to "Text_5".
  const int texts[5] = {string_ChallengesTishi1, string_ChallengesTishiGreen, string_ChallengesTishiYellow,
                        string_ChallengesTishiRed, string_ChallengesTishiBlack};
  for (int i = 0; i < 5; ++i)
    UI::setNodeString(eng::ui::seekByName(box(), "Text_" + std::to_string(i + 1)), dtq_language(texts[i]));
}

}  // namespace game
