// API-READY
// A small particle emitter. Particles are textured quads emitted at a rate,
// each living `life` ± `lifeVar` seconds, moving with a speed and direction,
// pulled by gravity, and blending from their start size and colour to their
// end size and colour. Time advances through the node's per-frame update
// (scheduled when the node enters the running scene; update(dt) may also be
// called directly).
//
// Spaces: positions in points; angles in degrees counter-clockwise from +x
// (0 = right, 90 = up), as emitters are usually described. With Free
// particles (the default) emitted particles stay where they were emitted when
// the emitter moves; Relative particles move with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// Everything an emitter is made from. Defaults give a soft white fountain.
struct ParticleDef {
  std::string texture;            // picture path; empty or missing: small squares
  int totalParticles = 100;       // at most this many alive at once
  float emissionRate = -1;        // per second; -1: totalParticles / life
  float duration = -1;            // seconds of emission; -1 forever
  float life = 1, lifeVar = 0;    // seconds
  float speed = 100, speedVar = 0;      // points per second
  float angle = 90, angleVar = 0;       // degrees, counter-clockwise from +x
  Vec2 gravity;                         // points per second squared
  Vec2 posVar;                          // emission box half-size, points
  float startSize = 16, startSizeVar = 0;  // points
  float endSize = -1, endSizeVar = 0;      // points; -1: the start size
  Color4B startColor{255, 255, 255, 255};
  Color4B startColorVar{0, 0, 0, 0};
  Color4B endColor{255, 255, 255, 0};
  Color4B endColorVar{0, 0, 0, 0};
  float startSpin = 0, startSpinVar = 0;  // degrees, clockwise on screen
  float endSpin = 0, endSpinVar = 0;
  bool additive = true;
};

class ParticleSystem;
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

class ParticleSystem : public Node {
 public:
  enum class PositionType { Free, Relative };

  explicit ParticleSystem(const ParticleDef& def = ParticleDef());
  static ParticleSystemPtr create(const ParticleDef& def = ParticleDef()) {
    return std::make_shared<ParticleSystem>(def);
  }
  // From a definition file: a JSON object with the ParticleDef field names
  // (colours as [r, g, b, a], vectors as [x, y]). A missing or malformed file
  // logs a line naming it and gives the default emitter.
  static ParticleSystemPtr create(const std::string& file);
  // Parses a definition; false and `error` set on malformed input.
  static bool parseDef(const std::string& json, ParticleDef& out, std::string& error);

  const ParticleDef& def() const { return def_; }
  void setTexture(const TexturePtr& t) { texture_ = t; }
  void setTotalParticles(int n);
  void setEmissionRate(float perSecond) { rate_ = perSecond; }
  void setDuration(float seconds) { def_.duration = seconds; }
  void setLife(float seconds) { def_.life = seconds; }
  void setLifeVar(float seconds) { def_.lifeVar = seconds; }
  void setSpeed(float s) { def_.speed = s; }
  void setAngle(float deg) { def_.angle = deg; }
  void setGravity(Vec2 g) { def_.gravity = g; }
  void setPosVar(Vec2 v) { def_.posVar = v; }
  void setStartColor(Color4B c) { def_.startColor = c; }
  void setEndColor(Color4B c) { def_.endColor = c; }
  void setStartSize(float s) { def_.startSize = s; }
  void setEndSize(float s) { def_.endSize = s; }
  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }
  void setPositionType(PositionType t) { posType_ = t; }
  PositionType getPositionType() const { return posType_; }
  // Removes the node from its parent once emission has ended and the last
  // particle has died.
  void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }

  void stopSystem() { active_ = false; }
  void resetSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return int(particles_.size()); }

  void update(float dt) override;
  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "ParticleSystem"; }

  struct Particle {
    Vec2 pos;        // Free: scene design space; Relative: node space
    Vec2 vel;        // points per second, same space
    float size = 0, deltaSize = 0;
    float spin = 0, deltaSpin = 0;
    float r = 0, g = 0, b = 0, a = 0;      // 0..255
    float dr = 0, dg = 0, db = 0, da = 0;  // per second
    float timeLeft = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void emit();

  ParticleDef def_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  float rate_ = 0;
  float emitCounter_ = 0;
  float elapsed_ = 0;
  bool active_ = true;
  bool autoRemove_ = false;
  bool updateScheduled_ = false;
  PositionType posType_ = PositionType::Free;
  BlendMode blend_ = BlendMode::Additive;
  std::vector<Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace eng
