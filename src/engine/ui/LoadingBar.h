// A progress bar: a picture shown over `percent` of its width, filling from
// the left (the default) or from the right. The percentage is kept within
// 0..100 (a value that is not a number counts as 0). A plain picture is cut,
// a nine-slice one is drawn narrower with its ends intact.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar;
using LoadingBarPtr = std::shared_ptr<LoadingBar>;

class LoadingBar : public Widget {
 public:
  explicit LoadingBar(const std::string& path = "", float percent = 100);
  static LoadingBarPtr create(const std::string& path = "", float percent = 100) {
    return std::make_shared<LoadingBar>(path, percent);
  }

  bool loadTexture(const std::string& path);
  const std::string& getImagePath() const { return bar_.path(); }

  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(BarDirection d) { direction_ = d; }
  BarDirection getDirection() const { return direction_; }

  void setScale9Enabled(bool on) { bar_.setScale9(on); }
  bool isScale9Enabled() const { return bar_.isScale9(); }
  void setCapInsets(const Rect& insets) { bar_.setCapInsets(insets); }
  const Rect& getCapInsets() const { return bar_.capInsets(); }

  // Fixes the full bar's size (otherwise the picture's).
  void setContentSize(Size s) override;

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "LoadingBar"; }

 protected:
  std::shared_ptr<Widget> createCloneInstance() const override { return LoadingBar::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  ImageRenderer bar_;
  float percent_ = 100;
  BarDirection direction_ = BarDirection::Left;
  bool fixedSize_ = false;
};

}  // namespace eng::ui
