// The lobby's pretended matchmaking search, as pure steps: one tick every
// 0.1 s, a search length L drawn once (10..100 ticks), the progress dots,
// the opponent found at tick count L and the match started 19 ticks later.
// The lobby runs it on a timer and shows what each tick asks for; the
// network checks stay with the lobby.
#pragma once

#include <array>
#include <string>

namespace game {

class MatchSearch {
 public:
  // Seconds between ticks, and the search length's range in ticks.
  static constexpr float kTickInterval = 0.1f;
  static constexpr int kMinTicks = 10;
  static constexpr int kMaxTicks = 100;
  // Ticks between the opponent being found and the match starting (t > L + 18).
  static constexpr int kStartAfterFound = 18;
  // Avatars an opponent may show, pictures "headimage/people_N.png".
  static constexpr int kMinAvatar = 1;
  static constexpr int kMaxAvatar = 60;

  // What one tick asks the screen to do.
  struct Tick {
    int avatar = 0;                           // 1..60: show it on "player2"; 0: leave it
    std::array<bool, 3> dots{};               // visibility of "searching_point_0..2", while searching
    bool dotsChanged = false;                 // the dots above apply to this tick
    bool searchSound = false;                 // play the searching blip
    bool found = false;                       // the opponent was found: show `name`
    std::string name;                         // the opponent's nickname, when found
    bool start = false;                       // stop the timer and start the match
  };

  // A search of `length` ticks (tests pick it; start() draws it).
  explicit MatchSearch(int length) : length_(length) {}
  // A search with its length drawn from 10..100.
  static MatchSearch start();

  Tick tick();

  int length() const { return length_; }
  int ticks() const { return t_; }

  // Which dots show for a progress counter of `tenths` tenths (d × 10): dot i
  // exactly when i ≤ d mod 3. Whole tenths keep the boundaries exact.
  static std::array<bool, 3> dotsFor(int tenths);
  // The opponent's nickname: a random entry of the bot table; with a draw of
  // 1..50 divisible by 3 (16 in 50), one to three characters with codes
  // 100..126 ("d" to "~") appended.
  static std::string drawNickname();

 private:
  int length_;
  int t_ = 0;       // tick counter
  int dTenths_ = 0; // the dots' counter d, in tenths: +3 a tick
};

}  // namespace game
