#include "app/entity/RulesHost.h"

#include "app/data/Constants.h"
#include "app/util/UI.h"

namespace game {

void RulesHost::toastInfo(const std::string& text, std::optional<eng::Color3B> color) {
  if (eng::Node* node = promptNode()) UI::toastInfo(node, text, toast_Time, color);
}

void RulesHost::toastInfo2Str(const std::string& text, const std::string& text2, eng::Color3B color,
                              eng::Vec2 position) {
  if (eng::Node* node = promptNode()) UI::toastInfo2Str(node, text, toast_Time, color, position, text2);
}

void RulesHost::toastBall(const std::string& text, const std::string& icon) {
  // The group prompt stays a little longer than the others: it names the
  // person's group for the rest of the match.
  if (eng::Node* node = promptNode()) UI::toastBall(node, text, 3.0f, icon);
}

}  // namespace game
