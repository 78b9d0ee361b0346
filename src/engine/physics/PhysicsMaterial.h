// The surface and mass properties a physics shape is made of.
#pragma once

namespace eng {

// A contact between two shapes uses the product of their restitutions and the
// product of their frictions, so 1 leaves the other shape's value unchanged
// and 0 cancels it.
struct PhysicsMaterial {
  // Mass per unit of area (mass per square design point); a dynamic body's
  // mass is the sum of its shapes' density × area.
  float density = 1.0f;
  // Bounciness: 0 stops the normal motion, 1 keeps all of it.
  float restitution = 0.5f;
  // Coulomb friction coefficient; 0 is frictionless.
  float friction = 0.5f;

  constexpr PhysicsMaterial() = default;
  constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
      : density(density_), restitution(restitution_), friction(friction_) {}
};

// The material shapes get when none is given: restitution 0.5, friction 0.5.
inline constexpr PhysicsMaterial kPhysicsMaterialDefault{};

}  // namespace eng
