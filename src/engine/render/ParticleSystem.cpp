/*
 * Emits particles, moves them and draws them as one batch of quads. Definition text passes through
 * parseDef into a ParticleDef, from which the constructor takes the texture, blend mode, pool size
 * and emission rate. onEnter schedules the per-frame update; update calls emit for the births that
 * are due, then ages and moves the living particles, and draw turns what is left into vertices.
 * These steps share particles_, whose order changes when a particle dies, so an index does not
 * identify a particle from one update to the next.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Particles draw their own random numbers so that an effect on screen never
// shifts the game's seeded sequence.
std::minstd_rand& particleRng() {
  static std::minstd_rand rng(20240601u);
  return rng;
}

// Uniform in -1..1.
float rand11() {
  // Written out rather than a standard distribution, whose numbers differ
  // between library implementations: the desktop library's own steps (one
  // draw over the generator's range, kept below 1, scaled to -1..1), so the
  // effects look the same on every build.
  auto& r = particleRng();
  // minstd_rand yields 1 to 2147483646, so the range is 2147483646, which rounds to 2^31 as a
  // float.
  const float range = static_cast<float>(double(r.max() - r.min()) + 1.0);
  float u = static_cast<float>(r() - r.min()) / range;
  // The largest draws also round up to 2^31 as floats and would give exactly 1, so they are moved
  // to the float just below it.
  if (u >= 1.f) u = std::nextafter(1.f, 0.f);
  return u * 2.f - 1.f;
}

float clamp255(float v) { return std::clamp(v, 0.f, 255.f); }

}  // namespace

// [SECTION] definition files -------------------------------------------------

bool ParticleSystem::parseDef(const std::string& text, ParticleDef& out, std::string& error) {
  // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Filled as a local first: a failure halfway leaves the caller's definition untouched, and keys
  // absent from the text keep their defaults.
  ParticleDef d;
  try {
    auto num = [&](const char* key, float& field) {
      if (!j.contains(key)) return;
      if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
      field = j[key].get<float>();
    };
    auto integer = [&](const char* key, int& field) {
      if (!j.contains(key)) return;
      if (!j[key].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
      // Fractions are cut off towards zero, so 99.9 becomes 99.
      field = int(j[key].get<double>());
    };
    auto vec = [&](const char* key, Vec2& field) {
      if (!j.contains(key)) return;
      const auto& a = j[key];
      if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be [x, y]");
      field = Vec2(a[0].get<float>(), a[1].get<float>());
    };
    auto color = [&](const char* key, Color4B& field) {
      if (!j.contains(key)) return;
      const auto& a = j[key];
      if (!a.is_array() || (a.size() != 3 && a.size() != 4))
        throw std::runtime_error(std::string("\"") + key + "\" must be [r, g, b, a]");
      // Alpha starts at 255, so [255, 0, 0] reads as opaque red.
      uint8_t c[4] = {0, 0, 0, 255};
      for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_number()) throw std::runtime_error(std::string("\"") + key + "\" must hold numbers");
        // Clamped before the cast because converting an out-of-range double to uint8_t is
        // undefined; 300 becomes 255.
        c[i] = uint8_t(std::clamp(a[i].get<double>(), 0.0, 255.0));
      }
      field = Color4B(c[0], c[1], c[2], c[3]);
    };
    if (j.contains("texture")) {
      if (!j["texture"].is_string()) throw std::runtime_error("\"texture\" must be a string");
      d.texture = j["texture"].get<std::string>();
    }
    integer("totalParticles", d.totalParticles);
    num("emissionRate", d.emissionRate);
    num("duration", d.duration);
    num("life", d.life);
    num("lifeVar", d.lifeVar);
    num("speed", d.speed);
    num("speedVar", d.speedVar);
    num("angle", d.angle);
    num("angleVar", d.angleVar);
    vec("gravity", d.gravity);
    vec("posVar", d.posVar);
    num("startSize", d.startSize);
    num("startSizeVar", d.startSizeVar);
    num("endSize", d.endSize);
    num("endSizeVar", d.endSizeVar);
    color("startColor", d.startColor);
    color("startColorVar", d.startColorVar);
    color("endColor", d.endColor);
    color("endColorVar", d.endColorVar);
    num("startSpin", d.startSpin);
    num("startSpinVar", d.startSpinVar);
    num("endSpin", d.endSpin);
    num("endSpinVar", d.endSpinVar);
    if (j.contains("additive")) {
      if (!j["additive"].is_boolean()) throw std::runtime_error("\"additive\" must be true or false");
      d.additive = j["additive"].get<bool>();
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  out = d;
  return true;
}

ParticleSystemPtr ParticleSystem::create(const std::string& file) {
  auto text = FileUtils::getInstance().getStringFromFile(file);
  if (!text) {
    log("particles: cannot load \"%s\": not found in the search paths", file.c_str());
    return create(ParticleDef());
  }
  ParticleDef def;
  std::string error;
  if (!parseDef(*text, def, error)) {
    log("particles: cannot read \"%s\": %s", file.c_str(), error.c_str());
    return create(ParticleDef());
  }
  return create(def);
}

// [SECTION] emitter ----------------------------------------------------------

ParticleSystem::ParticleSystem(const ParticleDef& def) : def_(def) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (!def_.texture.empty()) texture_ = TextureCache::getInstance().addImage(def_.texture);
  blend_ = def_.additive ? BlendMode::Additive : BlendMode::Normal;
  setTotalParticles(def_.totalParticles);
  // A negative rate means one full pool per lifetime: 100 particles with life 2 give 50 per
  // second. A life of zero or less gives rate 0, which emits nothing. The rate is worked out once
  // here; setLife and setTotalParticles do not change it later.
  rate_ = def_.emissionRate >= 0 ? def_.emissionRate
                                 : (def_.life > 0 ? float(def_.totalParticles) / def_.life : 0);
}

void ParticleSystem::setTotalParticles(int n) {
  // Lowering the limit does not remove living particles; update just emits none until enough have
  // died.
  def_.totalParticles = std::max(0, n);
  particles_.reserve(size_t(def_.totalParticles));
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  if (!updateScheduled_) {
    scheduleUpdate();
    updateScheduled_ = true;
  }
}

// Makes one particle from def_, a varied field being its base plus its variance times a number in
// -1..1. The rand11 calls draw from one sequence, so adding or moving one changes the values that
// later fields receive.
void ParticleSystem::emit() {
  Particle p;
  p.timeLeft = def_.life + def_.lifeVar * rand11();
  // The divisions by timeLeft below rely on this exit. update still counts the emission as spent.
  if (p.timeLeft <= 0) return;
  const Vec2 local(def_.posVar.x * rand11(), def_.posVar.y * rand11());
  const float angle = degToRad(def_.angle + def_.angleVar * rand11());
  const float speed = def_.speed + def_.speedVar * rand11();
  Vec2 vel(std::cos(angle) * speed, std::sin(angle) * speed);
  if (posType_ == PositionType::Free) {
    // Placed in world space at birth, so later moves of the emitter do not carry the particle
    // along. Gravity is not converted, so for Free particles it acts along the world axes.
    const Affine w = getNodeToWorldTransform();
    p.pos = w.apply(local);
    vel = w.applyVector(vel);
  } else {
    p.pos = local;
  }
  p.vel = vel;
  p.size = std::max(0.f, def_.startSize + def_.startSizeVar * rand11());
  // A negative end size keeps the particle's own varied start size, which makes deltaSize zero.
  float endSize = def_.endSize < 0 ? p.size : std::max(0.f, def_.endSize + def_.endSizeVar * rand11());
  // Change per second that reaches the end value as the life runs out: from 16 to 0 over 2 seconds
  // is -8.
  p.deltaSize = (endSize - p.size) / p.timeLeft;
  p.spin = def_.startSpin + def_.startSpinVar * rand11();
  float endSpin = def_.endSpin + def_.endSpinVar * rand11();
  p.deltaSpin = (endSpin - p.spin) / p.timeLeft;
  const Color4B& sc = def_.startColor;
  const Color4B& sv = def_.startColorVar;
  const Color4B& ec = def_.endColor;
  const Color4B& ev = def_.endColorVar;
  p.r = clamp255(sc.r + sv.r * rand11());
  p.g = clamp255(sc.g + sv.g * rand11());
  p.b = clamp255(sc.b + sv.b * rand11());
  p.a = clamp255(sc.a + sv.a * rand11());
  p.dr = (clamp255(ec.r + ev.r * rand11()) - p.r) / p.timeLeft;
  p.dg = (clamp255(ec.g + ev.g * rand11()) - p.g) / p.timeLeft;
  p.db = (clamp255(ec.b + ev.b * rand11()) - p.b) / p.timeLeft;
  p.da = (clamp255(ec.a + ev.a * rand11()) - p.a) / p.timeLeft;
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt < 0) dt = 0;
  if (active_) {
    if (rate_ > 0) {
      // At 50 per second the interval is 0.02, so a dt of 0.05 on an empty counter emits two
      // particles and carries 0.01 over to the next update.
      const float interval = 1 / rate_;
      emitCounter_ += dt;
      while (emitCounter_ >= interval && int(particles_.size()) < def_.totalParticles) {
        emit();
        emitCounter_ -= interval;
      }
      // A full pool does not bank emissions for later bursts.
      if (int(particles_.size()) >= def_.totalParticles) emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // A negative duration never ends. The check comes after emission, so a duration of 0 still
    // emits during the first update, and particles already alive live out their time.
    if (def_.duration >= 0 && elapsed_ >= def_.duration) active_ = false;
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeLeft -= dt;
    if (p.timeLeft <= 0) {
      // The last particle fills the gap, which avoids shifting the rest. i stays where it is
      // because this slot now holds a particle not yet updated.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // gravity -100 and dt 0.1 give velocity -10 and a move of -1.
    p.vel += def_.gravity * dt;
    p.pos += p.vel * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
    // Kept within 0..255 because draw casts the channels to uint8_t.
    p.r = clamp255(p.r + p.dr * dt);
    p.g = clamp255(p.g + p.dg * dt);
    p.b = clamp255(p.b + p.db * dt);
    p.a = clamp255(p.a + p.da * dt);
    ++i;
  }
  // Tested after the ageing loop, so the update in which the last particle dies also removes the
  // node.
  if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
    NodePtr keep = shared();  // stays alive until this update returns
    removeFromParent(true);
  }
}

void ParticleSystem::draw(Renderer& renderer, const DrawState& state) {
  if (particles_.empty() || state.opacity == 0) return;
  // Clearing keeps the capacity, so a steady effect does not allocate again each frame.
  verts_.clear();
  indices_.clear();
  const bool free = posType_ == PositionType::Free;
  for (const Particle& p : particles_) {
    const float h = p.size / 2;
    if (h <= 0) continue;
    // Clockwise spin on screen is a negative angle in y-up space.
    const float a = -degToRad(p.spin);
    // Both are already scaled by the half size, so the corners are the points (±h, ±h) turned by
    // a. Size 16 without spin gives c = 8 and s = 0, and the first corner is (-8, -8), the bottom
    // left.
    const float c = std::cos(a) * h, s = std::sin(a) * h;
    const Vec2 corners[4] = {Vec2(-c + s, -s - c), Vec2(c + s, s - c), Vec2(c - s, s + c),
                             Vec2(-c - s, -s + c)};
    const Vec2 uvs[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    const Color4B col = modulate(state.color, state.opacity,
                                 Color4B(uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), uint8_t(p.a)));
    const int base = int(verts_.size());
    // Free particles are in world space already, and applying state.world would transform them
    // twice. Their size is therefore not affected by the emitter's scale.
    for (int k = 0; k < 4; ++k) {
      Vec2 pos = p.pos + corners[k];
      verts_.push_back(Vertex{free ? pos : state.world.apply(pos), col, uvs[k]});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (!indices_.empty())
    renderer.drawTriangles(texture_.get(), verts_.data(), int(verts_.size()), indices_.data(),
                           int(indices_.size()), blend_, state.globalZ);
}

}  // namespace eng
