// The finish dialog "AchiFinishDialog": a banner per newly reached
// achievement slides down from above the window's top edge over the running
// screen, and its button claims the reward at once. Banners arriving together
// queue: one hangs from the top edge at a time, and the next slides in once
// the one before has been claimed; the dialog goes when its last banner has
// been claimed. Unclaimed achievements stay waiting in the achievements view.
//
// Space: the layout's root "Layer" lies over the window from its lower left
// corner, so a banner's position is in window points; a banner hangs from its
// top edge (anchor at its top middle).
#pragma once

#include <vector>

#include "app/util/AwardTargets.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class AchiFinishDialog : public ViewBase, public ReceiveDialogTarget {
 public:
  // A banner slides this far in and out, in this time (seconds).
  static constexpr float kSlideTime = 0.2f;
  static constexpr float kSlideDistance = 80;
  // The banners' name is this prefix and the achievement ID ("achi_11").
  static constexpr const char* kBannerPrefix = "achi_";

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/ReceiveAchi"; }
  void onCreate() override;

  // One banner per ID (unknown IDs are skipped), sliding in from above.
  void addAchievements(const std::vector<int>& ids) override;
  // The banner's claim: the coins fall, its achievement is claimed (paid once:
  // nothing when it was claimed elsewhere meanwhile), the banner slides up
  // and goes, and with the last one the dialog.
  void receive(eng::Node* banner);

  // Banners still on the dialog, in the order they arrived (the shown one and
  // the ones waiting their turn).
  std::vector<eng::Node*> banners() const;
  // The banner hanging from the top edge (sliding in, resting or on its way
  // out); null while none is.
  eng::Node* shownBanner() const;
  // Where the banners rest and where they come from, in window points.
  static eng::Vec2 shownPosition();
  static eng::Vec2 hiddenPosition();

 private:
  // The first waiting banner slides in, when none is shown.
  void slideInNext();

  eng::Node* layer_ = nullptr;
  eng::Node* template_ = nullptr;
};

}  // namespace game
