// The game's two celebration animations, built in code from shapes,
// particles and actions:
//
//   "win_effects"  movements "win_effect" (a burst of light rays and
//                  sparkles) and "upgrade_effect" (a rising arrow in a glow)
//   "jinbidiaoluo" movement "Animation1" (a shower of spinning coins that
//                  fly out of the node's origin and fall)
//
// The effect is centred on the node's origin (design points, y up) and drawn
// in its space, so scaling the node scales the effect. A movement plays once
// and reports its completion through the movement callback; the callback may
// remove the node. The variation between coins and rays comes from the
// node's own generator, never from the game's seeded random numbers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace game {

class EffectAnimation;
using EffectAnimationPtr = std::shared_ptr<EffectAnimation>;

class EffectAnimation : public eng::Node {
 public:
  enum class MovementEvent { Start, Complete };
  using MovementCallback =
      std::function<void(EffectAnimation* effect, MovementEvent event, const std::string& movement)>;

  // The tag of the action that ends a movement.
  static constexpr int kMovementTag = 0x4546;  // "EF"

  explicit EffectAnimation(const std::string& resource);
  // An unknown resource is logged and gives an animation without movements.
  static EffectAnimationPtr create(const std::string& resource) {
    return std::make_shared<EffectAnimation>(resource);
  }

  // The movements a resource holds, in a fixed order ({} for an unknown one).
  static std::vector<std::string> movementNames(const std::string& resource);
  // Seconds a movement lasts; 0 for an unknown one.
  static float movementDuration(const std::string& resource, const std::string& movement);

  const std::string& getResourceName() const { return resource_; }
  bool hasMovement(const std::string& movement) const;

  // Plays the movement once from its start, replacing whatever was playing.
  // An unknown movement is logged and reports its completion on the next
  // frame (so whoever waits for it is not left waiting); answers false then.
  bool play(const std::string& movement);
  // Stops the movement without reporting completion and clears its shapes.
  void stop();
  bool isPlaying() const { return playing_; }
  const std::string& getCurrentMovement() const { return movement_; }

  void setMovementEventCallback(MovementCallback cb) { callback_ = std::move(cb); }

  const char* typeName() const override { return "EffectAnimation"; }

 private:
  void buildWinEffect();
  void buildUpgradeEffect();
  void buildCoinShower();
  void finish();
  // Uniform in [lo, hi] from the node's own generator.
  float rand(float lo, float hi);

  std::string resource_;
  std::string movement_;
  bool playing_ = false;
  MovementCallback callback_;
  uint32_t rng_;
};

}  // namespace game
