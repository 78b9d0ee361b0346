/*
 * Keeps match counts with a win rate derived from them, and converts the list to stored text, back
 * again and to JSON. Adding touches the counts alone, so updateWinRate has to be called afterwards
 * for the rate to follow. A computed or loaded rate is rounded by way of its one-decimal text.
 */
#include "app/data/StatisticsList.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/data/RecordPieces.h"

namespace game {

void StatisticsList::add(int field, long long amount) {
  // The reference lets the held sum go straight back into the field, and taking off more than is
  // there leaves 0.
  int& v = counts[field];
  v = addClamped(v, amount);
}

bool StatisticsList::updateWinRate() {
  if (counts[stat_played] <= 0 || counts[stat_won] <= 0) return false;
  winRate = winRateOf(counts[stat_won], counts[stat_played]);
  return true;
}

std::string StatisticsList::toStored() const {
  std::vector<std::string> parts;
  for (int v : counts) parts.push_back(std::to_string(v));
  parts.push_back(winRate == 0 ? "0" : winRateText(winRate));
  return joinRecord(parts);
}

std::vector<std::string> StatisticsList::loadStored(const std::string& text) {
  *this = StatisticsList();
  std::vector<std::string> mends;
  const std::vector<RecordPiece> pieces = splitRecord(text);
  // Field numbers double as piece numbers here. Loading caps a count at kStoredCounterMax,
  // although add can raise it further within a launch.
  for (int f = stat_played; f <= stat_exp; ++f) readIntField(pieces, f, IntFieldRule{0, 0, kStoredCounterMax}, counts[f], mends);
  // A record cut off after four pieces skips this block and keeps the rate of 0 set by the reset
  // above.
  if (int(pieces.size()) >= stat_winRate) {
    const RecordPiece& p = pieces[stat_winRate - 1];
    if (!p.number) {
      mends.push_back("field 5 \"" + p.text + "\" is not a number, kept 0");
    } else if (*p.number < 0 || *p.number > 100) {
      winRate = *p.number < 0 ? 0 : 100;
      mends.push_back("field 5 " + p.text + " is not a percentage, held at " + winRateText(winRate));
    } else {
      // Held to the one decimal it is shown and stored with.
      winRate = std::strtod(winRateText(*p.number).c_str(), nullptr);
    }
  }
  noteExtraPieces(pieces, stat_count, mends);
  return mends;
}

nlohmann::json StatisticsList::toJson() const {
  nlohmann::json j = nlohmann::json::array();
  for (int v : counts) j.push_back(v);
  j.push_back(winRate);
  return j;
}

double winRateOf(int won, int played) {
  if (won <= 0 || played <= 0) return 0;
  // Printing and reading back does the rounding: 2 won of 3 is 66.666..., printed as "66.7" and
  // returned as 66.7.
  return std::strtod(winRateText(double(won) / double(played) * 100).c_str(), nullptr);
}

std::string winRateText(double rate) {
  char buf[32];
  // snprintf cuts an overlong result to fit the buffer; a rate from 0 to 100 takes at most five
  // characters.
  std::snprintf(buf, sizeof buf, "%.1f", rate);
  return buf;
}

}  // namespace game
