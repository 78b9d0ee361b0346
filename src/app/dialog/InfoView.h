// The profile card "InfoView": avatar, nickname and three columns of
// statistics (single matches, online matches, total). For the person it
// edits the nickname and opens the avatar chooser; for the online opponent
// it is read-only.
//
// Spaces: the backdrop "Layer.Panel" (1480 x 960) is centred in the window;
// the card "box" and the chooser "headbox" sit in its middle. Avatars in the
// chooser are placed in their page's space.
#pragma once

#include <array>
#include <string>

#include "app/data/StatisticsList.h"
#include "app/views/ResultTargets.h"
#include "packages/mvc/ViewBase.h"

namespace eng::ui {
class TextField;
class PageView;
}

namespace game {

class InfoView : public ViewBase, public InfoViewTarget {
 public:
  // The caret follows the name up to this width, points.
  static constexpr float kNameWidthMax = 188;
  // The caret's blink timer: its tag, period and fade, seconds.
  static constexpr int kCaretTag = 41;
  static constexpr float kCaretPeriod = 1;
  static constexpr float kCaretFade = 0.1f;
  static constexpr float kToastTime = 3;
  // Card and chooser swap: scale and seconds.
  static constexpr float kSwapScale = 0.2f;
  static constexpr float kSwapTime = 0.14f;
  // The chooser: pages of ten avatars in two rows of five, drawn at this scale.
  static constexpr int kAvatarsPerPage = 10;
  static constexpr float kAvatarScale = 1.7f;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MenuScene/InfoView"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override { close(); }
  // Closes the chooser when it shows, else the card.
  void close() override;

  // InfoViewTarget: the card of the person (type player_people) or of the
  // online opponent, with the statistics to show.
  void setInfo(int headimage, bool type, const StatisticsList& single, const StatisticsList& online) override;
  // The avatar and the nickname controls for that player.
  void init(int headimage, bool type);
  // Fills the columns; a null list is the person's own.
  void initData(const StatisticsList* single, const StatisticsList* online);

  // The nickname controls: edit, save.
  void penbtn();
  void okbtn();
  // The avatar chooser: open, pick, confirm, leave without saving.
  void openChooser();
  void chooseAvatar(int n);
  void changebtn();
  void closeChooser();
  bool chooserShown() const;
  int currentChoice() const { return choice_; }

  // [SECTION] the card's figures, pure ----------------------------------------
  // Values 1..5 of a column. Updates the list's win rate first when played
  // and won are both above 0.
  static std::array<std::string, 5> columnTexts(StatisticsList& list);
  // The total column of two lists.
  static std::array<std::string, 5> totalTexts(const StatisticsList& a, const StatisticsList& b);
  // The caret's x in the field's space for a name that wide.
  static float caretX(float nameWidth);
  // The chooser page of avatar 1..60, and the place of the i-th (1..10) on its page.
  static int pageOf(int avatar);
  static eng::Vec2 slotOnPage(int i);

 private:
  void fillColumn(eng::Node* column, const std::array<std::string, 5>& values);
  void followCaret();
  void stopCaret();
  float nameWidth() const;
  void showAvatarOnCard(int n);
  // The name and avatar where the screen beneath shows them.
  void updateParentName();
  void updateParentAvatar();
  void swapBoxes(eng::Node* from, eng::Node* to);

  eng::Node* panel_ = nullptr;
  eng::Node* box_ = nullptr;
  eng::Node* headbox_ = nullptr;
  eng::ui::TextField* field_ = nullptr;
  eng::Node* caret_ = nullptr;
  eng::Node* measure_ = nullptr;
  eng::ui::PageView* pages_ = nullptr;
  bool person_ = true;
  int headimage_ = 1;
  int choice_ = 0;  // the chooser's current pick, 0 when it is closed
  std::string remembered_;
  bool closing_ = false;
};

}  // namespace game
