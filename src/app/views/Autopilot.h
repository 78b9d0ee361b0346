// The self-play autopilot: plays the person's turns with the computer's
// decision of a difficulty, entered through the person's own controls (ball
// in hand placed as a drag would, spin as the spin control leaves it, the aim
// as the wheel turns it, the strength as a release of the force control), so
// the aim prediction and the scripted first contact run as for a person.
//
// The match screen calls frame() once a frame; the autopilot waits a short
// moment at the start of each of the person's turns (a human's glance at the
// table, and time for the turn's own set-up to finish), then plays.
//
// Like a person, it does not repeat a bank or combination stroke that has
// just fouled: after a foul of its own it plays the best direct shot instead.
// (Two computer deciders facing each other can otherwise foul the same
// stroke back and forth for ever.) A bank shot it plays is steered at its
// first cushion as the computer's own are.
//
// It aims where the person's aim line says the first contact happens (the
// ghost ball, Table::kPredictedContact from the ball), so that a difficulty
// plays as well from the person's seat as from the computer's.
//
// In a challenge level it plays the level: the greens are its targets, the
// reds and the black balls to keep off, no break and no spin.
#pragma once

#include <optional>
#include <string>

#include "app/entity/AIDecision.h"

namespace game {

class PlayerSelf;

class Autopilot {
 public:
  // Frames of the person's turn before the stroke.
  static constexpr int kThinkFrames = 20;

  explicit Autopilot(int difficulty) : difficulty_(difficulty) {}

  int difficulty() const { return difficulty_; }
  // One frame: plays the stroke when the person's turn has lasted long enough.
  void frame(PlayerSelf& person);
  // Strokes entered since creation.
  int strokes() const { return strokes_; }
  // Why the last stroke could not be entered, or "".
  const std::string& lastRefusal() const { return lastRefusal_; }

 private:
  void play(PlayerSelf& person);
  // The table as the decision sees it from the person's seat.
  static AIView viewFor(PlayerSelf& person);

  int difficulty_;
  int waited_ = 0;
  int foulsSeen_ = 0;   // the person's judged fouls when the autopilot last struck
  int strokes_ = 0;
  AIShotState state_;
  // The last stroke entered: its target ball's centre, its pocket and the
  // cue ball's centre before it (table coordinates).
  struct Played {
    eng::Vec2 ball;
    int hole = 0;
    eng::Vec2 from;
  };
  std::optional<Played> lastPlayed_;
  static constexpr double kAnyWeight = 1e9;
  std::string lastRefusal_;
};

}  // namespace game
