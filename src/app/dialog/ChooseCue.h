// The cue chooser "ChooseCue", opened over the match screen by its cue
// button: one row per cue with its picture, its power and aim figures, and
// either the badge of the cue in use, the use button or the buy button with
// the price. It keeps no state of its own: each opening reads the ownership,
// the cue in use and the coins (CueShop holds the rules).
//
// Spaces: the backdrop "Layer.panel" (1480 x 960) is centred in the window;
// the sheet "box" (1280 wide) lives in the backdrop's space and rises from
// below the window to rest on its bottom edge; rows are placed in the box.
#pragma once

#include "packages/mvc/ViewBase.h"

namespace game {

class ChooseCue : public ViewBase {
 public:
  // The sheet's x in the backdrop and the rise, seconds; the backdrop's fade.
  static constexpr float kBoxX = 740;
  static constexpr float kRiseTime = 0.3f;
  static constexpr float kFadeTime = 0.2f;
  static constexpr int kBackdropOpacity = 200;
  // Row i sits at (640, 500 - 160 i) in the box; the picture at (400, 76) in the row.
  static constexpr float kRowX = 640;
  static constexpr float kRowTop = 500;
  static constexpr float kRowStep = 160;
  // The refusal toast: seconds and its place in the backdrop.
  static constexpr float kToastTime = 3;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MainScene/ChooseCue"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override { close(); }
  // Sinks the sheet, fades the backdrop and removes the view.
  void close() override;

  // Builds the three rows from the hidden template "cuebox".
  void initCue();
  // The use button of cue N (and the step after a purchase).
  void setCue(int cue);
  // The buy button of cue N.
  void setLockCue(int cue);
  // Each row's badge and buttons from the ownership and the cue in use.
  void refreshRows();

  // Where the sheet rests for a window `visibleHeight` high, and where it
  // starts (wholly below the window); the box is `boxHeight` high.
  static float restY(float visibleHeight, float boxHeight);
  static float startY(float visibleHeight, float boxHeight);

 private:
  eng::Node* row(int cue) const;
  void showCoins();
  // The stick on the table follows at once during the person's turn.
  static void applyToTable(int cue);

  eng::Node* panel_ = nullptr;
  eng::Node* box_ = nullptr;
  bool closing_ = false;
};

}  // namespace game
