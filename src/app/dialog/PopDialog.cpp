/*
 * Runs a dialog's entry and exit: popIn binds the backdrop and the box, and close later plays the
 * hide action on those same nodes.
 */
#include "app/dialog/PopDialog.h"

#include <stdexcept>

#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/Widget.h"

namespace game {

void PopDialog::popIn(const std::string& backdropPath, const std::string& boxName, bool closeOnBackdrop) {
  backdrop_ = get_child(this, backdropPath);
  box_ = backdrop_ ? eng::ui::seekByName(backdrop_, boxName) : nullptr;
  // A layout lacking either node throws here, before an action or a touch handler is attached.
  if (!backdrop_ || !box_)
    throw std::runtime_error(getRESOURCE_FILENAME() + ": the layout has no \"" + backdropPath + "\" holding \"" +
                             boxName + "\"");
  UI::moveCenter(backdrop_);
  box_->runAction(UI::createDialogShowAction(box_, backdrop_));
  if (closeOnBackdrop) set_touch_end(backdrop_, [this](eng::ui::Widget*) { close(); });
}

void PopDialog::close() {
  if (closing_) return;
  // Set before the hide action starts, so repeated touches cannot queue a second removal.
  closing_ = true;
  UI::removeAfter(this, box_, box_ ? UI::createDialogHideAction(box_, backdrop_) : nullptr);
}

}  // namespace game
