#include "app/entity/RulesHost.h"

#include <algorithm>
#include <vector>

#include "app/data/Constants.h"
#include "app/util/UI.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace game {

namespace {
// The scheduler key of the prompt on show; while it runs, new prompts wait.
const std::string kPromptTurnKey = "RulesHost.prompt";
// A waiting prompt takes over when the one on show has run this share of its time.
constexpr float kPromptHandOver = 0.8f;
// Room kept free in the band above and below a prompt, and at the canvas's
// sides for the corner buttons (points).
constexpr float kPromptBandMargin = 6;
constexpr float kPromptSideMargin = 150;
}  // namespace

void RulesHost::placePrompt(eng::Node* holder, eng::Node* plate) {
  if (!holder || !plate) return;
  const eng::Size visible = eng::Director::getInstance().getVisibleSize();
  // The table is the holder's parent; without one the band is the canvas's top 100 points.
  float tableTop = visible.height - 100;
  if (eng::Node* table = holder->getParent())
    tableTop = table->convertToWorldSpace(eng::Vec2(0, table->getContentSize().height)).y;
  const float band = std::max(visible.height - tableTop, 40.0f);
  const eng::Size size = plate->getContentSize();
  float scale = 1;
  if (size.height > 0) scale = std::min(scale, (band - 2 * kPromptBandMargin) / size.height);
  if (size.width > 0) scale = std::min(scale, (visible.width - 2 * kPromptSideMargin) / size.width);
  plate->setScale(std::max(scale, 0.3f));
  plate->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  plate->setPosition(holder->convertToNodeSpace(eng::Vec2(visible.width / 2, visible.height - band / 2)));
}

void RulesHost::showPrompt(PendingPrompt prompt) {
  eng::Node* holder = promptNode();
  if (!holder || !prompt.make) return;
  if (holder->isScheduled(kPromptTurnKey)) {
    pendingPrompts_.push_back(std::move(prompt));
    return;
  }
  // The one before has begun to fade by now: it gives way.
  std::vector<eng::NodePtr> earlier;
  for (const auto& c : holder->getChildren())
    if (c->getName() == "toastInfo" || c->getName() == "toastBall") earlier.push_back(c);
  for (const auto& c : earlier) c->removeFromParent();
  placePrompt(holder, prompt.make(holder));
  holder->scheduleOnce([this](float) { showNextPrompt(); }, kPromptHandOver * prompt.time, kPromptTurnKey);
}

void RulesHost::clearPrompts() {
  pendingPrompts_.clear();
  eng::Node* holder = promptNode();
  if (!holder) return;
  holder->unschedule(kPromptTurnKey);
  std::vector<eng::NodePtr> shown;
  for (const auto& c : holder->getChildren())
    if (c->getName() == "toastInfo" || c->getName() == "toastBall") shown.push_back(c);
  for (const auto& c : shown) c->removeFromParent();
}

void RulesHost::showNextPrompt() {
  if (pendingPrompts_.empty()) return;
  PendingPrompt next = std::move(pendingPrompts_.front());
  pendingPrompts_.pop_front();
  showPrompt(std::move(next));
}

void RulesHost::toastInfo(const std::string& text, std::optional<eng::Color3B> color) {
  showPrompt({[text, color](eng::Node* holder) { return UI::toastInfo(holder, text, toast_Time, color).get(); },
              toast_Time});
}

void RulesHost::toastInfo2Str(const std::string& text, const std::string& text2, eng::Color3B color,
                              eng::Vec2 position) {
  (void)position;
  showPrompt({[text, text2, color](eng::Node* holder) {
                return UI::toastInfo2Str(holder, text, toast_Time, color, std::nullopt, text2).get();
              },
              toast_Time});
}

void RulesHost::toastBall(const std::string& text, const std::string& icon) {
  // The group prompt stays a little longer than the others: it names the
  // person's group for the rest of the match.
  constexpr float kGroupPromptTime = 3.0f;
  showPrompt({[text, icon](eng::Node* holder) -> eng::Node* {
                UI::toastBall(holder, text, kGroupPromptTime, icon);
                return holder->getChildren().empty() ? nullptr : holder->getChildren().back().get();
              },
              kGroupPromptTime});
}

}  // namespace game
