// API-READY
// A ball drawn as a lit, textured sphere, computed per pixel from its 3D
// orientation.
//
// Texture: an equirectangular picture (2:1, longitude across, latitude down;
// the picture's centre faces the viewer at the identity orientation, its top
// edge is the ball's +y pole).
// Space: the ball's own axes are x right, y up, z towards the viewer, the
// same as the screen with depth added; the orientation maps ball space to
// that view space. The table is the screen plane, so a ball rolls about an
// axis lying in it.
// Light: fixed, from the upper left and in front; diffuse shading with a soft
// ambient term, a small specular highlight, and an antialiased rim.
//
// The sphere is rendered into a streaming texture of 2 × radius × (renderer
// scale × node scale) pixels, again only when the orientation, the texture or
// that pixel size changes. The content size is 2 × radius square; the anchor
// is the centre.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

// A 3x3 rotation, row major: v' = M v.
struct Mat3 {
  std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

  static Mat3 identity() { return Mat3{}; }
  // Right-handed rotation by `radians` about the unit axis (x, y, z).
  static Mat3 axisAngle(float x, float y, float z, float radians);
  // Rotations about x, then y, then z, in degrees (M = Rz · Ry · Rx).
  static Mat3 fromEulerDegrees(float xDeg, float yDeg, float zDeg);
  Mat3 operator*(const Mat3& o) const;
  float operator()(int row, int col) const { return m[size_t(row * 3 + col)]; }
  // Re-orthonormalizes after many small multiplications.
  void orthonormalize();
  // v' = M v
  void apply(float x, float y, float z, float out[3]) const;
  bool operator==(const Mat3&) const = default;
};

class BallSprite;
using BallSpritePtr = std::shared_ptr<BallSprite>;

class BallSprite : public Node {
 public:
  BallSprite();
  // radius in design points.
  BallSprite(const std::string& texturePath, float radius);
  BallSprite(const TexturePtr& texture, float radius);
  static BallSpritePtr create(const std::string& texturePath, float radius) {
    return std::make_shared<BallSprite>(texturePath, radius);
  }
  static BallSpritePtr createWithTexture(const TexturePtr& texture, float radius) {
    return std::make_shared<BallSprite>(texture, radius);
  }

  bool setTexture(const std::string& path);
  void setTexture(const TexturePtr& texture);
  const TexturePtr& getTexture() const { return texture_; }
  const std::string& getResourcePath() const { return path_; }

  void setRadius(float points);
  float getRadius() const { return radius_; }

  void setOrientation(const Mat3& m);
  const Mat3& getOrientation() const { return orient_; }
  // Euler angles in degrees (x, then y, then z), replacing the orientation.
  void setRotation3D(float xDeg, float yDeg, float zDeg);
  // Turns the ball as if it rolled (dx, dy) points on the table (y up): about
  // the axis in the table plane perpendicular to the motion, by distance / radius.
  void roll(float dx, float dy);
  // Turns by `radians` about the view-space unit axis (x, y, z).
  void rotateBy(float x, float y, float z, float radians);

  // The sphere as last rendered (nullptr before the first draw); for tests.
  const TexturePtr& renderedTexture() const { return sphere_; }
  // Renders the sphere now at `pixelDiameter` pixels (draw does this on demand).
  void renderSphere(int pixelDiameter);
  // How many times the sphere has been computed (draws that reuse it don't count).
  int renderCount() const { return renderCount_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "BallSprite"; }

 private:
  void buildLookup();

  TexturePtr texture_;
  std::string path_;
  float radius_ = 18;
  Mat3 orient_;
  bool dirty_ = true;
  TexturePtr sphere_;
  int sphereSize_ = 0;
  int renderCount_ = 0;
  int rollsSinceOrtho_ = 0;
  // The picture resampled as a cube map: 6 faces of face_ x face_ packed RGBA,
  // so a pixel's colour is a lookup without trigonometry.
  std::vector<uint32_t> cube_;
  int face_ = 0;
  Texture* cubeFrom_ = nullptr;
};

}  // namespace eng
