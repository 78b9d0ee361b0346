#include "engine/render/BallSprite.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/TextureCache.h"

namespace eng {

// [SECTION] rotation ---------------------------------------------------------

Mat3 Mat3::axisAngle(float x, float y, float z, float radians) {
  const float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  Mat3 r;
  r.m = {t * x * x + c,     t * x * y - s * z, t * x * z + s * y,
         t * x * y + s * z, t * y * y + c,     t * y * z - s * x,
         t * x * z - s * y, t * y * z + s * x, t * z * z + c};
  return r;
}

Mat3 Mat3::fromEulerDegrees(float xDeg, float yDeg, float zDeg) {
  return axisAngle(0, 0, 1, degToRad(zDeg)) * axisAngle(0, 1, 0, degToRad(yDeg)) *
         axisAngle(1, 0, 0, degToRad(xDeg));
}

Mat3 Mat3::operator*(const Mat3& o) const {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float v = 0;
      for (int k = 0; k < 3; ++k) v += (*this)(i, k) * o(k, j);
      r.m[size_t(i * 3 + j)] = v;
    }
  return r;
}

void Mat3::apply(float x, float y, float z, float out[3]) const {
  out[0] = m[0] * x + m[1] * y + m[2] * z;
  out[1] = m[3] * x + m[4] * y + m[5] * z;
  out[2] = m[6] * x + m[7] * y + m[8] * z;
}

void Mat3::orthonormalize() {
  // Gram-Schmidt on the rows keeps the rotation from drifting into a shear.
  float* r0 = &m[0];
  float* r1 = &m[3];
  float* r2 = &m[6];
  auto norm = [](float* v) {
    float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l > 0)
      for (int i = 0; i < 3; ++i) v[i] /= l;
  };
  norm(r0);
  float d = r0[0] * r1[0] + r0[1] * r1[1] + r0[2] * r1[2];
  for (int i = 0; i < 3; ++i) r1[i] -= d * r0[i];
  norm(r1);
  r2[0] = r0[1] * r1[2] - r0[2] * r1[1];
  r2[1] = r0[2] * r1[0] - r0[0] * r1[2];
  r2[2] = r0[0] * r1[1] - r0[1] * r1[0];
}

namespace {

// [SECTION] pixels -----------------------------------------------------------

// RGBA32 keeps bytes in r, g, b, a order whatever the machine's endianness.
inline uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint32_t v;
  uint8_t* p = reinterpret_cast<uint8_t*>(&v);
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
  return v;
}

// Direction -> cube face and face coordinates s, t in -1..1. buildLookup and
// the per-pixel lookup share this, so they always agree.
inline int cubeFace(float x, float y, float z, float& s, float& t) {
  const float ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
  if (ax >= ay && ax >= az) {
    const float inv = 1 / ax;
    if (x > 0) { s = -z * inv; t = -y * inv; return 0; }
    s = z * inv; t = -y * inv; return 1;
  }
  if (ay >= az) {
    const float inv = 1 / ay;
    if (y > 0) { s = x * inv; t = z * inv; return 2; }
    s = x * inv; t = -z * inv; return 3;
  }
  const float inv = 1 / az;
  if (z > 0) { s = x * inv; t = -y * inv; return 4; }
  s = -x * inv; t = -y * inv; return 5;
}

// The direction at face coordinates (s, t) of a face (inverse of cubeFace).
inline void cubeDir(int face, float s, float t, float d[3]) {
  switch (face) {
    case 0: d[0] = 1; d[1] = -t; d[2] = -s; break;
    case 1: d[0] = -1; d[1] = -t; d[2] = s; break;
    case 2: d[0] = s; d[1] = 1; d[2] = t; break;
    case 3: d[0] = s; d[1] = -1; d[2] = -t; break;
    case 4: d[0] = s; d[1] = -t; d[2] = 1; break;
    default: d[0] = -s; d[1] = -t; d[2] = -1; break;
  }
}

// Per-pixel geometry and light of a sphere of a given pixel diameter; the
// light is fixed in view space, so this depends only on the size and is
// shared by every ball of that size.
struct SphereTable {
  struct Px {
    int index;           // pixel index in the texture
    float nx, ny, nz;    // view-space normal
    float light;         // ambient + diffuse
    float specular;        // specular, 0..255 added
    float alpha;         // rim coverage, 0..1
  };
  std::vector<Px> px;
};

const SphereTable& sphereTable(int d) {
  static std::map<int, SphereTable> tables;
  auto it = tables.find(d);
  if (it != tables.end()) return it->second;
  SphereTable& t = tables[d];
  // Light from the upper left, in front of the table; half vector for a
  // viewer looking down the z axis.
  float L[3] = {-0.45f, 0.55f, 0.70f};
  float ll = std::sqrt(L[0] * L[0] + L[1] * L[1] + L[2] * L[2]);
  for (float& v : L) v /= ll;
  float H[3] = {L[0], L[1], L[2] + 1};
  float hl = std::sqrt(H[0] * H[0] + H[1] * H[1] + H[2] * H[2]);
  for (float& v : H) v /= hl;
  const float kAmbient = 0.32f, kDiffuse = 0.78f, kSpecular = 120.f, kShininess = 48.f;
  const float R = d / 2.f;
  for (int j = 0; j < d; ++j) {
    for (int i = 0; i < d; ++i) {
      float nx = (i + 0.5f - R) / R;
      float ny = (R - (j + 0.5f)) / R;
      float r = std::sqrt(nx * nx + ny * ny);
      // Coverage of the pixel by the disc, about one pixel of soft rim.
      float alpha = std::clamp((1 - r) * R + 0.5f, 0.f, 1.f);
      if (alpha <= 0) continue;
      if (r > 1) {
        nx /= r;
        ny /= r;
      }
      float nz = std::sqrt(std::max(0.f, 1 - nx * nx - ny * ny));
      float diff = std::max(0.f, nx * L[0] + ny * L[1] + nz * L[2]);
      float nh = std::max(0.f, nx * H[0] + ny * H[1] + nz * H[2]);
      t.px.push_back(SphereTable::Px{j * d + i, nx, ny, nz, kAmbient + kDiffuse * diff,
                                     kSpecular * std::pow(nh, kShininess), alpha});
    }
  }
  return t;
}

}  // namespace

// [SECTION] ball -------------------------------------------------------------

BallSprite::BallSprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setRadius(radius_);
}

BallSprite::BallSprite(const std::string& texturePath, float radius) : BallSprite() {
  setRadius(radius);
  setTexture(texturePath);
}

BallSprite::BallSprite(const TexturePtr& texture, float radius) : BallSprite() {
  setRadius(radius);
  setTexture(texture);
}

bool BallSprite::setTexture(const std::string& path) {
  path_ = path;
  texture_ = TextureCache::getInstance().addImage(path);
  dirty_ = true;
  return texture_ != nullptr;
}

void BallSprite::setTexture(const TexturePtr& texture) {
  texture_ = texture;
  path_ = texture ? texture->getPath() : std::string();
  dirty_ = true;
}

void BallSprite::setRadius(float points) {
  radius_ = std::max(0.f, points);
  setContentSize(Size(2 * radius_, 2 * radius_));
  dirty_ = true;
}

void BallSprite::setOrientation(const Mat3& m) {
  orient_ = m;
  dirty_ = true;
}

void BallSprite::setRotation3D(float xDeg, float yDeg, float zDeg) {
  setOrientation(Mat3::fromEulerDegrees(xDeg, yDeg, zDeg));
}

void BallSprite::rotateBy(float x, float y, float z, float radians) {
  if (radians == 0) return;
  orient_ = Mat3::axisAngle(x, y, z, radians) * orient_;
  if (++rollsSinceOrtho_ >= 64) {
    orient_.orthonormalize();
    rollsSinceOrtho_ = 0;
  }
  dirty_ = true;
}

void BallSprite::roll(float dx, float dy) {
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= 0 || radius_ <= 0) return;
  // The table's normal points at the viewer (+z); rolling along d turns the
  // ball about z × d, so its top moves the way it travels.
  rotateBy(-dy / d, dx / d, 0, d / radius_);
}

void BallSprite::buildLookup() {
  Texture* src = texture_.get();
  cubeFrom_ = src;
  if (!src || src->getPixelsWide() <= 0 || src->getPixelsHigh() <= 0) {
    face_ = 0;
    cube_.clear();
    return;
  }
  const int tw = src->getPixelsWide(), th = src->getPixelsHigh();
  face_ = std::clamp(tw / 4, 8, 128);
  cube_.assign(size_t(6 * face_ * face_), 0);
  const uint8_t* pix = reinterpret_cast<const uint8_t*>(src->pixels());
  const int pitch = src->pitch();
  auto texel = [&](int x, int y, int c) {
    x = ((x % tw) + tw) % tw;  // longitude wraps
    y = std::clamp(y, 0, th - 1);
    return float(pix[y * pitch + x * 4 + c]);
  };
  for (int f = 0; f < 6; ++f) {
    for (int j = 0; j < face_; ++j) {
      for (int i = 0; i < face_; ++i) {
        float s = (i + 0.5f) / face_ * 2 - 1, t = (j + 0.5f) / face_ * 2 - 1;
        float d[3];
        cubeDir(f, s, t, d);
        float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        float lon = std::atan2(d[0], d[2]);
        float lat = std::asin(std::clamp(d[1] / l, -1.f, 1.f));
        // Bilinear sample of the equirectangular picture.
        float u = (0.5f + lon / (2 * kPi)) * tw - 0.5f;
        float v = (0.5f - lat / kPi) * th - 0.5f;
        int x0 = int(std::floor(u)), y0 = int(std::floor(v));
        float fx = u - x0, fy = v - y0;
        uint8_t out[4];
        for (int c = 0; c < 4; ++c) {
          float a = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
          float b = texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
          out[c] = uint8_t(std::lround(a * (1 - fy) + b * fy));
        }
        cube_[size_t((f * face_ + j) * face_ + i)] = pack(out[0], out[1], out[2], out[3]);
      }
    }
  }
}

void BallSprite::renderSphere(int d) {
  d = std::clamp(d, 2, 1024);
  if (cubeFrom_ != texture_.get() || (texture_ && cube_.empty())) buildLookup();
  if (!sphere_ || sphereSize_ != d) {
    sphere_ = Texture::createStreaming(d, d, path_);
    sphereSize_ = d;
    if (!sphere_) return;
  }
  uint8_t* out = reinterpret_cast<uint8_t*>(sphere_->pixels());
  const int pitch = sphere_->pitch();
  // Rows are tightly packed for RGBA32 surfaces; index math below assumes it.
  const bool packed = pitch == d * 4;
  std::fill(out, out + size_t(pitch) * size_t(d), uint8_t(0));
  // View -> ball space is the transpose of the orientation.
  const auto& m = orient_.m;
  const int F = face_;
  const float half = F * 0.5f;
  for (const SphereTable::Px& p : sphereTable(d).px) {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    if (F > 0) {
      const float bx = m[0] * p.nx + m[3] * p.ny + m[6] * p.nz;
      const float by = m[1] * p.nx + m[4] * p.ny + m[7] * p.nz;
      const float bz = m[2] * p.nx + m[5] * p.ny + m[8] * p.nz;
      float s, t;
      const int face = cubeFace(bx, by, bz, s, t);
      const int i = std::min(F - 1, std::max(0, int((s + 1) * half)));
      const int j = std::min(F - 1, std::max(0, int((t + 1) * half)));
      const uint8_t* c = reinterpret_cast<const uint8_t*>(&cube_[size_t((face * F + j) * F + i)]);
      r = c[0];
      g = c[1];
      b = c[2];
      a = c[3];
    }
    const float L = p.light;
    uint8_t* o = packed ? out + size_t(p.index) * 4
                        : out + size_t(p.index / d) * size_t(pitch) + size_t(p.index % d) * 4;
    o[0] = uint8_t(std::min(255.f, r * L + p.specular));
    o[1] = uint8_t(std::min(255.f, g * L + p.specular));
    o[2] = uint8_t(std::min(255.f, b * L + p.specular));
    o[3] = uint8_t(a * p.alpha);
  }
  sphere_->markDirty();
  dirty_ = false;
  ++renderCount_;
}

void BallSprite::draw(Renderer& renderer, const DrawState& state) {
  if (radius_ <= 0 || state.opacity == 0) return;
  const Affine& w = state.world;
  const float worldScale = std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
  const int d = std::clamp(int(std::ceil(2 * radius_ * renderer.scale() * worldScale)), 2, 1024);
  if (dirty_ || !sphere_ || d != sphereSize_ || cubeFrom_ != texture_.get()) renderSphere(d);
  if (!sphere_) return;
  renderer.drawQuad(sphere_.get(), w, Rect(0, 0, 2 * radius_, 2 * radius_), Rect(0, 0, 1, 1),
                    modulate(state.color, state.opacity), BlendMode::Normal, state.globalZ);
}

}  // namespace eng
