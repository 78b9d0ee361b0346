/*
 * Builds a level's layout as a throwaway view and turns its nodes into a rack. read() creates the
 * view, gathers the markers and the shot limit through the two getters, and checks both before
 * handing the rack out. currentRack() does the same for the current level, but logs a failure and
 * returns an empty rack instead of an error.
 */
#include "app/views/LevelBalls.h"

#include <charconv>

#include "app/data/Globals.h"
#include "app/util/CoreHelpers.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

std::vector<BallAt> LevelBalls::getAllBallS() const {
  std::vector<BallAt> markers;
  eng::Node* table = getResourceNode() ? get_child(getResourceNode(), "table") : nullptr;
  if (!table) return markers;
  // Every child of the table counts as a marker whatever its kind, so a decorative node placed
  // there would be read as a ball by its tag.
  for (const auto& m : table->getChildren()) markers.push_back({m->getTag(), m->getPosition()});
  return markers;
}

int LevelBalls::getCueNum() const {
  auto* text = getResourceNode() ? dynamic_cast<eng::ui::Text*>(get_child(getResourceNode(), "cuenum")) : nullptr;
  if (!text) return 0;
  const std::string& s = text->getString();
  int n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be digits: "12" gives 12, while "12 " or "+12" gives 0, which read() then
  // refuses.
  return ec == std::errc() && p == s.data() + s.size() ? n : 0;
}

std::optional<LevelRack> LevelBalls::read(int level, std::string& error) {
  if (level < 1 || level > MaxLevel) {
    error = "there is no level " + std::to_string(level);
    return std::nullopt;
  }
  auto view = std::make_shared<LevelBalls>(level);
  try {
    view->init(nullptr, "LevelBalls");
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  LevelRack rack;
  rack.markers = view->getAllBallS();
  rack.cueNum = view->getCueNum();
  const std::string file = "Level/level" + std::to_string(level);
  if (rack.markers.empty()) {
    error = file + ": \"Node/table\" holds no ball markers";
    return std::nullopt;
  }
  if (rack.cueNum <= 0) {
    error = file + ": \"Node/cuenum\" must hold the shot limit, a whole number above 0";
    return std::nullopt;
  }
  int greens = 0;
  for (const auto& m : rack.markers) {
    if (m.num < 0 || m.num > 7) {
      error = file + ": a marker is tagged " + std::to_string(m.num) + ", not a ball number 0..7";
      return std::nullopt;
    }
    // Tag 3 is the green ball.
    if (m.num == 3) ++greens;
  }
  if (greens == 0) {
    error = file + ": the level has no green ball to pot";
    return std::nullopt;
  }
  return rack;
}

LevelRack LevelBalls::currentRack() {
  std::string error;
  if (auto rack = read(G().match.curLevel, error)) return *rack;
  eng::log("level %d cannot be played: %s", G().match.curLevel, error.c_str());
  return {};
}

}  // namespace game
