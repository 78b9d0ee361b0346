/*
 * Forwards the computer player's requests to the match's static table objects and rules view,
 * looking each pointer up again on every call, so a command whose target is null does nothing.
 */
#include "app/entity/AITable.h"

#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/Table.h"
#include "app/entity/TableRules.h"

namespace game {

namespace {

class MatchAITable : public AITable {
 public:
  std::vector<RulesTable::OnTable> ballsOnTable() const override {
    return TableRules::instance().ballsOnTable();
  }
  std::optional<eng::Vec2> cueBallPos() const override { return TableRules::instance().cueBallPos(); }
  eng::Node* cueStick() override { return Table::Cue; }
  void setCueLook(int cueNum) override {
    if (Table::Cue) Table::Cue->setCue(cueNum);
  }
  void showCue(bool show) override {
    if (Table::Cue) Table::Cue->setShow(show);
  }
  void whiteballReset(eng::Vec2 point) override {
    if (Table::self_) Table::self_->whiteballReset(point);
  }
  void shot(float fx, float fy, int cue) override {
    if (Table::self_) Table::self_->shot(fx, fy, cue);
  }
  // Passing none also overwrites the ball's goal, so one left over from a bank shot cannot steer a
  // later plain stroke.
  void setCueBallGoal(std::optional<eng::Vec2> goal) override {
    if (Table::whiteball) Table::whiteball->goalPoint = goal;
  }
  void predictAim(float angle) override {
    if (!Table::self_ || !Table::Cue) return;
    // The angle must be set first: pathPredict takes no argument and works from the cue as it
    // stands.
    Table::Cue->setAngle(angle);
    Table::self_->pathPredict();
  }
};

}  // namespace

static_assert(AITable::kPredictedContact == Table::kPredictedContact, "the computer aims at the person's ghost ball");

// Built on the first call and shared by every caller; it holds no fields, so replacing the table
// leaves nothing stale.
AITable& AITable::matchTable() {
  static MatchAITable table;
  return table;
}

}  // namespace game
