/*
 * Adapts the rules' calls to the class-wide state of Table, so the rules need no table pointer of
 * their own. Queries copy out what is on the table, except serverBalls, which hands out Table's
 * own list. Commands go to Table::self_ or Table::whiteball and do nothing while that pointer is
 * null. Pop-ups leave through the two hooks, with the label's place converted to table coordinates
 * on the way.
 */
#include "app/entity/TableRules.h"

#include "app/entity/Ball.h"
#include "app/entity/Table.h"

namespace game {

std::function<void(int)> TableRules::showComboHook;
std::function<void(eng::Vec2, int, bool, std::function<void()>)> TableRules::addParticleHook;

TableRules& TableRules::instance() {
  static TableRules rules;
  return rules;
}

// A snapshot in the order of Table::balls: empty slots and balls already in a hole are skipped,
// and the positions do not follow later movement.
std::vector<RulesTable::OnTable> TableRules::ballsOnTable() const {
  std::vector<OnTable> out;
  for (const auto& [slot, ball] : Table::balls)
    if (ball && !ball->isIntoHole) out.push_back({slot, ball->num, ball->getPosition(), ball});
  return out;
}

std::optional<eng::Vec2> TableRules::cueBallPos() const {
  if (!Table::whiteball) return std::nullopt;
  return Table::whiteball->getPosition();
}

std::vector<int>& TableRules::serverBalls() { return Table::serverBalls; }

void TableRules::addNightBall(int num) {
  if (Table::self_) Table::self_->addNightBall(num);
}

void TableRules::addSnokerBall(int num) {
  if (Table::self_) Table::self_->addSnokerBall(num);
}

void TableRules::showCombo(int count) {
  if (showComboHook) showComboHook(count);
}

void TableRules::addParticle(eng::Node* scoreLabel, int points, bool particle,
                             std::function<void()> startCounter) {
  if (addParticleHook && Table::self_ && scoreLabel) {
    const eng::Size s = scoreLabel->getContentSize();
    // The label's centre in its own space, so an 80 by 30 label gives (40, 15). It goes through
    // world space because label and table can have different parents.
    const eng::Vec2 world = scoreLabel->convertToWorldSpace({s.width / 2, s.height / 2});
    addParticleHook(Table::self_->convertToNodeSpace(world), points, particle, std::move(startCounter));
    return;
  }
  // No pop-up to wait for: the label catches up at once.
  if (particle && startCounter) startCounter();
}

void TableRules::cueShot(float percent) {
  if (Table::self_) Table::self_->cueShot(percent);
}

// Like the other table commands, dropped when no table exists.
void TableRules::removeTishiQu(int kind) {
  if (Table::self_) Table::self_->removeTishiQu(kind);
}

void TableRules::showHand(bool show) {
  if (Table::whiteball) Table::whiteball->showHand(show);
}

void TableRules::setCueBallMask(uint32_t mask) {
  if (Table::whiteball) Table::whiteball->setMask(mask);
}

void TableRules::hideCueBallMarkers() {
  if (!Table::whiteball) return;
  if (Table::whiteball->wbTishi) Table::whiteball->wbTishi->setVisible(false);
  if (Table::whiteball->wbTishino) Table::whiteball->wbTishino->setVisible(false);
}

}  // namespace game
