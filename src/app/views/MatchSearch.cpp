/*
 * Plays a pretended opponent search one tick at a time: tick() compares its counter with the
 * length to choose between searching, found and start, then advances it.
 */
#include "app/views/MatchSearch.h"

#include "app/data/tq_username.h"
#include "engine/core/Random.h"

namespace game {

MatchSearch MatchSearch::start() { return MatchSearch(eng::randomInt(kMinTicks, kMaxTicks)); }

std::array<bool, 3> MatchSearch::dotsFor(int tenths) {
  // The second remainder keeps a negative counter within 0..29: -3 becomes 27, which shows all
  // three dots.
  const int phase = ((tenths % 30) + 30) % 30;  // d mod 3, in tenths
  return {phase >= 0, phase >= 10, phase >= 20};
}

std::string MatchSearch::drawNickname() {
  const auto& table = dtq_username();
  std::string name = table.empty() ? std::string("Player")
                                   : table[size_t(eng::randomInt(1, int(table.size())) - 1)].Name;
  if (eng::randomInt(1, 50) % 3 == 0) {
    const int extra = eng::randomInt(1, 3);
    for (int i = 0; i < extra; ++i) name += char(eng::randomInt(100, 126));
  }
  return name;
}

MatchSearch::Tick MatchSearch::tick() {
  Tick out;
  if (t_ < length_) {
    out.avatar = eng::randomInt(kMinAvatar, kMaxAvatar);
    out.dots = dotsFor(dTenths_);
    out.dotsChanged = true;
    dTenths_ += 3;
    out.searchSound = t_ % 3 != 0;
  }
  if (t_ == length_) {
    out.found = true;
    out.name = drawNickname();
  }
  // With length 10 the name comes at counter 10 and start first at 29; start stays true
  // afterwards.
  if (t_ > length_ + kStartAfterFound) out.start = true;
  ++t_;
  return out;
}

}  // namespace game
