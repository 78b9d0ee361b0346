// The new-cue dialog (registered as "GetNewCue"): the bought cue drops in
// with a sound and a burst of light; OK lifts it away.
//
// Spaces: the panel "Layer.Panel" (1280 x 720) is centred in the window and
// the box "cuebox" moves in its space; the burst is in window space.
#pragma once

#include "packages/mvc/ViewBase.h"

namespace game {

class NewCue : public ViewBase {
 public:
  static constexpr float kInTime = 0.3f;
  static constexpr float kOutTime = 0.2f;
  static constexpr eng::Vec2 kBoxFrom{640, 960};
  static constexpr eng::Vec2 kBoxAt{640, 430};
  static constexpr eng::Vec2 kBoxGone{640, 0};
  // The cue in the box, scaled up a little.
  static constexpr eng::Vec2 kCueAt{605, 76};
  static constexpr float kCueScale = 1.2f;
  static constexpr float kBurstY = 550;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MainScene/GetNewCue"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override { close(); }
  // The OK button's step: the box leaves and the dialog removes itself.
  void close() override;

  // Shows cue 1..3 in the box (another number is logged and ignored).
  void setCue(int cue);
  int cue() const { return cue_; }

 private:
  eng::Node* box_ = nullptr;
  int cue_ = 0;
  bool closing_ = false;
};

}  // namespace game
