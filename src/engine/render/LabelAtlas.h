// API-READY
// A character-map label: every character of the text is a cell of one
// picture. The picture is a grid of cells itemWidth x itemHeight texture
// pixels, read left to right then top to bottom, the first cell being the
// start character. The content size is n × itemWidth by itemHeight points.
// Characters outside the map take their place but draw nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class LabelAtlas;
using LabelAtlasPtr = std::shared_ptr<LabelAtlas>;

class LabelAtlas : public Node {
 public:
  LabelAtlas(const std::string& text, const std::string& charMapFile, int itemWidth,
             int itemHeight, int startCharMap);
  static LabelAtlasPtr create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startCharMap) {
    return std::make_shared<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startCharMap);
  }

  // Single-byte characters (digits, signs).
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getResourcePath() const { return path_; }
  int getItemWidth() const { return itemW_; }
  int getItemHeight() const { return itemH_; }
  int getStartChar() const { return start_; }

  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "LabelAtlas"; }

 private:
  std::string text_;
  std::string path_;
  TexturePtr texture_;
  int itemW_ = 0, itemH_ = 0, start_ = 0;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
