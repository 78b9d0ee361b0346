// A panel: a rectangle of a given size that groups widgets, optionally
// filled with a solid colour and/or a (nine-slice) background picture, and
// optionally clipping its children to itself. Anchored at its lower-left
// corner by default. Takes no touch unless turned on (a backdrop that
// swallows touches while a dialog is open turns it on).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout;
using LayoutPtr = std::shared_ptr<Layout>;

class Layout : public Widget {
 public:
  Layout();
  static LayoutPtr create() { return std::make_shared<Layout>(); }

  // Solid fill of the whole rectangle; opacity 0..255 on top of the node's own.
  void setBackgroundColor(Color3B color, uint8_t opacity = 255);
  void removeBackgroundColor() { bgColor_.reset(); }
  bool hasBackgroundColor() const { return bgColor_.has_value(); }
  Color3B getBackgroundColor() const { return bgColor_.value_or(Color3B::white()); }
  void setBackgroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
  uint8_t getBackgroundColorOpacity() const { return bgOpacity_; }

  // A picture stretched (or nine-sliced) over the rectangle; "" removes it.
  void setBackgroundImage(const std::string& path);
  const std::string& getBackgroundImage() const { return bgImage_.path(); }
  void setBackgroundImageScale9Enabled(bool on) { bgImage_.setScale9(on); }
  bool isBackgroundImageScale9Enabled() const { return bgImage_.isScale9(); }
  void setBackgroundImageCapInsets(const Rect& insets) { bgImage_.setCapInsets(insets); }
  const Rect& getBackgroundImageCapInsets() const { return bgImage_.capInsets(); }

  // A dimming backdrop: the fill and the background picture are drawn over
  // the whole visible canvas (as well as the panel's own rectangle), wherever
  // the panel sits and whatever the screen's shape, and a touch anywhere on
  // the canvas hits the panel. Its children keep their places in its space.
  void setCoverScreen(bool on) { coverScreen_ = on; }
  bool isCoverScreen() const { return coverScreen_; }
  bool hitTest(Vec2 worldPoint) const override;

  void setClippingEnabled(bool on) { clip_ = on; }
  bool isClippingEnabled() const { return clip_; }
  bool isClippingChildren() const override { return clip_; }

  void visit(Renderer& renderer, const DrawState& parent) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Layout"; }

 protected:
  std::shared_ptr<Widget> createCloneInstance() const override { return Layout::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  std::optional<Color3B> bgColor_;
  uint8_t bgOpacity_ = 255;
  ImageRenderer bgImage_;
  bool clip_ = false;
  bool coverScreen_ = false;

  // The rectangle, in the panel's own space, that its background fills.
  Rect backgroundRect(const DrawState& state) const;
};

}  // namespace eng::ui
