// A check box: a box picture, with a mark picture drawn over it while
// selected. A tap (a press released on it) toggles the state and reports the
// new one; setSelected changes it quietly. Touch is on by default.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class CheckBox;
using CheckBoxPtr = std::shared_ptr<CheckBox>;

enum class CheckBoxEvent { Selected, Unselected };
using CheckBoxCallback = std::function<void(CheckBox*, CheckBoxEvent)>;

class CheckBox : public Widget {
 public:
  explicit CheckBox(const std::string& box = "", const std::string& mark = "");
  static CheckBoxPtr create(const std::string& box = "", const std::string& mark = "") {
    return std::make_shared<CheckBox>(box, mark);
  }

  void loadTextures(const std::string& box, const std::string& mark);
  const std::string& getBoxImage() const { return box_.path(); }
  const std::string& getMarkImage() const { return mark_.path(); }

  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  void addEventListener(CheckBoxCallback cb) { eventCallback_ = std::move(cb); }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "CheckBox"; }

 protected:
  void onReleased(bool inside) override;
  std::shared_ptr<Widget> createCloneInstance() const override { return CheckBox::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  ImageRenderer box_, mark_;
  bool selected_ = false;
  CheckBoxCallback eventCallback_;
};

}  // namespace eng::ui
