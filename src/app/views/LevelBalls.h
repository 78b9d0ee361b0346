// Reads a challenge level's layout "Level/level<N>": the markers of
// "Node/table" (tag = ball number, 0 the cue ball; position in table
// coordinates) and the shot limit in the text "Node/cuenum". A view that is
// built only to read its layout, never shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/entity/Table.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class LevelBalls : public ViewBase {
 public:
  explicit LevelBalls(int level) : level_(level) {}
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Level/level" + std::to_string(level_); }

  std::vector<BallAt> getAllBallS() const;
  int getCueNum() const;

  // The rack of a level, or the reason it cannot be read (a missing file, a
  // layout without markers or limit, a marker that is not a ball number).
  static std::optional<LevelRack> read(int level, std::string& error);
  // Table::levelRackSource for the current level (curLevel); an unreadable
  // level logs why and racks nothing but the cue ball.
  static LevelRack currentRack();

 private:
  int level_;
};

}  // namespace game
