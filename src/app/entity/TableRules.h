// The rules' view of the one match table (Table's class-wide state).
//
// The score and combo pop-ups are drawn by their own module, which installs
// itself through the two hooks; until it does, a pop-up starts the score
// counter at once and the combo display shows nothing.
#pragma once

#include <functional>

#include "app/entity/RulesTable.h"

namespace game {

class TableRules : public RulesTable {
 public:
  // The pop-up module's entry points. addParticleHook receives the label's
  // centre already in table coordinates.
  static std::function<void(int count)> showComboHook;
  static std::function<void(eng::Vec2 tablePos, int points, bool particle,
                            std::function<void()> startCounter)>
      addParticleHook;

  // The adapter every match uses.
  static TableRules& instance();

  std::vector<OnTable> ballsOnTable() const override;
  std::optional<eng::Vec2> cueBallPos() const override;
  std::vector<int>& serverBalls() override;
  void addNightBall(int num) override;
  void addSnokerBall(int num) override;
  void showCombo(int count) override;
  void addParticle(eng::Node* scoreLabel, int points, bool particle,
                   std::function<void()> startCounter) override;
  void cueShot(float percent) override;
  void removeTishiQu(int kind) override;
  void showHand(bool show) override;
  void setCueBallMask(uint32_t mask) override;
  void hideCueBallMarkers() override;
};

}  // namespace game
