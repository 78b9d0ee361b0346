/*
 * Steps particle systems by hand through update() and checks how many particles live, where they
 * are and how they blend. No scheduler is involved: time passes only as the tests call update(),
 * so counts and positions can be worked out beforehand. Tests start from the definition in
 * steady() and change the fields they need. The last test covers reading definitions from JSON.
 */
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace {

using eng::Color4B;
using eng::ParticleDef;
using eng::ParticleSystem;

class ParticleTest : public rtest::RenderTest {};

ParticleDef steady() {
  ParticleDef d;
  // At 10 a second and a life of 1 s, ten could be alive at once, so the total of 5 is the limit
  // that takes effect.
  d.totalParticles = 5;
  d.emissionRate = 10;  // one every 0.1 s
  d.life = 1;
  d.speed = 0;
  d.startSize = d.endSize = 10;
  d.startColor = Color4B(255, 255, 255, 255);
  d.endColor = Color4B(255, 255, 255, 255);
  return d;
}

void run(ParticleSystem& p, float seconds) {
  // Adding 0.5 rounds to the nearest whole number of frames: 0.35 s is 21 steps.
  for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) p.update(1.f / 60);
}

TEST_F(ParticleTest, emitsAtItsRateUpToItsTotalAndParticlesDieAfterTheirLife) {
  auto p = ParticleSystem::create(steady());
  run(*p, 0.35f);
  EXPECT_EQ(p->getParticleCount(), 3);
  run(*p, 1.0f);
  EXPECT_EQ(p->getParticleCount(), 5) << "capped at the total";
  p->stopSystem();
  run(*p, 1.05f);
  EXPECT_EQ(p->getParticleCount(), 0);
}

TEST_F(ParticleTest, aFiniteDurationEndsEmissionAndAutoRemoveTakesTheNodeAway) {
  auto parent = eng::Node::create();
  ParticleDef d = steady();
  // Emission stops after the particles due at 0.1, 0.2 and 0.3 s. The last of them dies at about
  // 1.3 s, before the 1.5 s run in total.
  d.duration = 0.35f;
  auto p = ParticleSystem::create(d);
  p->setAutoRemoveOnFinish(true);
  parent->addChild(p);
  run(*p, 0.5f);
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(p->getParticleCount(), 3);
  run(*p, 1.0f);
  EXPECT_EQ(p->getParticleCount(), 0);
  // The local pointer keeps the system alive after its parent lets it go, so it can still be
  // asked.
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, particlesMoveByTheirSpeedAngleAndGravityAndFadeToTheEndColour) {
  ParticleDef d = steady();
  d.totalParticles = 1;
  d.speed = 60;
  d.angle = 90;  // straight up
  d.gravity = eng::Vec2(30, 0);
  d.endColor = Color4B(255, 255, 255, 0);
  auto p = ParticleSystem::create(d);
  p->setPosition(100, 50);
  p->update(0.1f);  // emitted at (100, 50)
  ASSERT_EQ(p->getParticleCount(), 1);
  // A copy, so that the next update cannot change the starting values.
  const auto start = p->particles()[0];
  p->update(0.5f);
  const auto& now = p->particles()[0];
  EXPECT_NEAR(now.pos.y - start.pos.y, 30, 0.5);
  // Gravity has raised the sideways speed to 30 x 0.6 = 18 by the end of this step. Moving at that
  // new speed for 0.5 s gives 9. The bound of 7 relies on speed being updated before position.
  EXPECT_GT(now.pos.x - start.pos.x, 7) << "gravity pulls to the right";
  EXPECT_NEAR(start.pos.x, 100, 0.5) << "free particles start at the emitter's world position";
  EXPECT_NEAR(start.pos.y, 50 + 6, 0.5);
  EXPECT_NEAR(now.a, 255 * 0.4f, 3) << "0.6 s into a 1 s life";
}

TEST_F(ParticleTest, particlesDrawAdditivelyOverWhatIsBeneath) {
  picture("dot.png", 8, 8, Color4B(255, 255, 255, 255));
  ParticleDef d = steady();
  d.texture = "dot.png";
  d.startColor = d.endColor = Color4B(255, 0, 0, 255);
  auto scene = eng::Node::create();
  auto p = ParticleSystem::create(d);
  p->setPosition(60, 60);
  scene->addChild(p);
  // At 0.15 s just one particle exists. With speed 0 it sits on the emitter and covers 55 to 65,
  // so x 70 shows the bare background.
  p->update(0.15f);
  render(*scene, Color4B(0, 0, 255, 255));
  // Adding red to blue gives magenta, where ordinary blending would leave plain red.
  EXPECT_TRUE(rtest::near(at(60, 60), Color4B(255, 0, 255, 255))) << rtest::str(at(60, 60));
  EXPECT_TRUE(rtest::near(at(70, 60), Color4B(0, 0, 255, 255)));
}

TEST_F(ParticleTest, aDefinitionFileIsReadAndItsFaultsAreNamed) {
  ParticleDef d;
  std::string error;
  ASSERT_TRUE(ParticleSystem::parseDef(
      R"({"totalParticles": 7, "life": 0.5, "gravity": [0, -10], "startColor": [1, 2, 3, 4],
          "additive": false, "texture": "Default/defaultParticle.png"})",
      d, error))
      << error;
  EXPECT_EQ(d.totalParticles, 7);
  EXPECT_FLOAT_EQ(d.life, 0.5f);
  EXPECT_EQ(d.gravity, eng::Vec2(0, -10));
  EXPECT_EQ(d.startColor, Color4B(1, 2, 3, 4));
  EXPECT_FALSE(d.additive);
  EXPECT_EQ(d.texture, "Default/defaultParticle.png");

  // Each error text must contain the name of the faulty key, or "object" when the input as a whole
  // is not a JSON object.
  struct { const char* json; const char* mentions; } bad[] = {
      {"[1, 2]", "object"}, {"{\"life\": \"long\"}", "life"}, {"{\"gravity\": [1]}", "gravity"},
      {"{\"startColor\": [1, 2]}", "startColor"}, {"{oops", "object"},
  };
  for (auto& b : bad) {
    error.clear();
    EXPECT_FALSE(ParticleSystem::parseDef(b.json, d, error)) << b.json;
    EXPECT_NE(error.find(b.mentions), std::string::npos) << b.json << " -> " << error;
  }

  // The temporary stream closes at the end of this statement, so the file is complete before
  // create() reads it.
  std::ofstream(root_ / "fx.json") << R"({"totalParticles": 3})";
  EXPECT_EQ(ParticleSystem::create(std::string("fx.json"))->def().totalParticles, 3);
  auto fallback = ParticleSystem::create(std::string("missing-effect.json"));
  ASSERT_NE(fallback, nullptr);
  EXPECT_TRUE(logged("particles: cannot load \"missing-effect.json\""));
}

}  // namespace
