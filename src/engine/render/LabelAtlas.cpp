/*
 * Turns a string into textured quads cut from one grid picture. The constructor loads the picture
 * through TextureCache and hands the text to setString, which stores it and derives the content
 * size from its length. draw rebuilds the quads from the stored text on each call, so changing the
 * text needs no other step than setString.
 */
#include "engine/render/LabelAtlas.h"

#include <vector>

#include "engine/render/TextureCache.h"

namespace eng {

LabelAtlas::LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth,
                       int itemHeight, int startCharMap)
    : path_(charMapFile), itemW_(itemWidth), itemH_(itemHeight), start_(startCharMap) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  texture_ = TextureCache::getInstance().addImage(charMapFile);
  setString(text);
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  setContentSize(Size(float(text_.size()) * float(itemW_), float(itemH_)));
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) {
  Texture* tex = texture_.get();
  if (!tex || text_.empty() || itemW_ <= 0 || itemH_ <= 0 || state.opacity == 0) return;
  const int cols = tex->getPixelsWide() / itemW_;
  const int rows = tex->getPixelsHigh() / itemH_;
  if (cols <= 0 || rows <= 0) return;
  const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
  const Color4B col = modulate(state.color, state.opacity);
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(text_.size() * 4);
  idx.reserve(text_.size() * 6);
  for (size_t i = 0; i < text_.size(); ++i) {
    // The unsigned cast keeps bytes above 127 positive. With start_ 48 and 10 columns, the
    // character '7' (55) gives cell 7, the eighth cell of the top row.
    const int cell = int(static_cast<unsigned char>(text_[i])) - start_;
    if (cell < 0 || cell >= cols * rows) continue;
    const float u0 = float((cell % cols) * itemW_) / tw, u1 = u0 + float(itemW_) / tw;
    const float v0 = float((cell / cols) * itemH_) / th, v1 = v0 + float(itemH_) / th;
    const float x0 = float(i) * float(itemW_), x1 = x0 + float(itemW_);
    const int b = int(v.size());
    // Texture v grows downwards while node y grows upwards, so the two bottom corners take v1.
    v.push_back({state.world.apply(Vec2(x0, 0)), col, Vec2(u0, v1)});
    v.push_back({state.world.apply(Vec2(x1, 0)), col, Vec2(u1, v1)});
    v.push_back({state.world.apply(Vec2(x1, float(itemH_))), col, Vec2(u1, v0)});
    v.push_back({state.world.apply(Vec2(x0, float(itemH_))), col, Vec2(u0, v0)});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
  }
  if (!idx.empty())
    renderer.drawTriangles(tex, v.data(), int(v.size()), idx.data(), int(idx.size()), blend_,
                           state.globalZ);
}

}  // namespace eng
