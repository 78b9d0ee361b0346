// API-READY
// A text node drawn with TrueType fonts through SDL_ttf.
//
// Sizes are design points. The content size is measured from the font alone,
// so it is right before any renderer exists (headless layout, toast sizes):
// without dimensions it is the widest line by the number of lines times the
// line height; with a width the text wraps at it and the content width is that
// width; with a height as well the content size is the dimensions.
//
// Glyphs are rasterized at size × renderer scale pixels and drawn scaled back,
// so text is crisp on any window. A text containing any CJK or fullwidth
// character is drawn with the WenQuanYi font whatever font was asked for.
//
// A font that cannot be loaded logs one line naming its path; the label then
// measures 0 x 0 and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Font resource paths (found through FileUtils).
constexpr const char* kFontRegular = "fonts/DejaVuSans.ttf";
constexpr const char* kFontBold = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* kFontCJK = "fonts/wqy-microhei.ttc";

class Label;
using LabelPtr = std::shared_ptr<Label>;

class Label : public Node {
 public:
  // fontPath: a resource path such as kFontBold; "" or a name without a font
  // file extension (.ttf, .ttc, .otf) means the system font kFontRegular.
  Label(const std::string& text, const std::string& fontPath, float fontSize,
        Size dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
        TextVAlignment v = TextVAlignment::Top);
  Label() : Label("", kFontRegular, 24) {}
  ~Label() override;

  static LabelPtr createWithTTF(const std::string& text, const std::string& fontPath,
                                float fontSize, Size dimensions = Size(),
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top) {
    return std::make_shared<Label>(text, fontPath, fontSize, dimensions, h, v);
  }
  static LabelPtr createWithSystemFont(const std::string& text, float fontSize,
                                       Size dimensions = Size(),
                                       TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top) {
    return std::make_shared<Label>(text, kFontRegular, fontSize, dimensions, h, v);
  }

  // UTF-8; "\n" breaks lines.
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontPath);
  const std::string& getFontName() const { return fontName_; }
  // The font actually used for the current text (the CJK font when needed).
  std::string getResolvedFontName() const;
  void setFontSize(float points);
  float getFontSize() const { return fontSize_; }

  // Multiplied with the node's displayed colour and opacity.
  void setTextColor(Color4B c) { textColor_ = c; }
  Color4B getTextColor() const { return textColor_; }

  // A copy of the text drawn behind it in `color` (alpha included), moved by
  // `offset` design points (y up). Blur is accepted and ignored.
  void enableShadow(Color4B color = Color4B(0, 0, 0, 128), Size offset = Size(2, -2),
                    float blur = 0);
  void disableShadow() { shadow_ = false; }
  bool isShadowEnabled() const { return shadow_; }
  Color4B getShadowColor() const { return shadowColor_; }
  Size getShadowOffset() const { return shadowOffset_; }
  // An outline of `width` design points drawn around the glyphs.
  void enableOutline(Color4B color, float width = 1);
  void disableOutline() { outline_ = false; }
  // Removes shadow and outline.
  void disableEffect() { shadow_ = false; outline_ = false; }

  void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
  void setAlignment(TextHAlignment h, TextVAlignment v);
  void setHorizontalAlignment(TextHAlignment h);
  void setVerticalAlignment(TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }

  // Wrap width and box height in points; 0 means none (no wrap / fit the text).
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }

  // The lines after wrapping, and the font's line height in points.
  const std::vector<std::string>& getLines() const { return lines_; }
  int getStringNumLines() const { return int(lines_.size()); }
  float getLineHeight() const { return lineHeight_; }
  // Whether the font could be loaded (false: content size 0, nothing drawn).
  bool isFontValid() const { return fontValid_; }

  // Ignored: the content size always follows the text (dimensions set the box).
  void setContentSize(Size s) override;

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Label"; }

  // True when the text holds a character needing the CJK font.
  static bool needsCJKFont(const std::string& utf8);
  // Closes every cached font; call before shutting the font library down.
  // Labels drawn later open their fonts again.
  static void closeFonts();

 private:
  void relayout();
  void rebuildTexture(float pixelScale);

  std::string text_;
  std::string fontName_;
  float fontSize_ = 24;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::Left;
  TextVAlignment vAlign_ = TextVAlignment::Top;
  Color4B textColor_{255, 255, 255, 255};
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 128};
  Size shadowOffset_{2, -2};
  bool outline_ = false;
  Color4B outlineColor_{0, 0, 0, 255};
  float outlineWidth_ = 1;

  // Layout in points (from the font at the design size).
  std::vector<std::string> lines_;
  std::vector<float> lineWidths_;
  float lineHeight_ = 0;
  bool fontValid_ = false;

  // The rasterized text (white glyphs, tinted when drawn) and what it was made for.
  TexturePtr texture_;
  float texScale_ = 0;  // pixels per point it was rasterized at
  bool textureDirty_ = true;
};

}  // namespace eng
