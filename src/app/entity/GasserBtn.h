// The spin control of the match screen: a small button showing the cue ball
// with a marker for the chosen spin and a needle for the cue's elevation,
// and, when the person taps it, a large panel with two tools: the cue-ball
// face, where the contact point is placed, and the angle tool, where the cue
// is raised. The choice lives in the globals G().match.gasserPoint and
// gasserAngle, which the stroke reads; the computer sets them too
// (setGasserbtnPoint).
//
// The control binds to the match layout by node names (the names are the
// interface):
//   spin button  "gasserbtn":  "redpoint" (marker on a face of radius 38
//                              centred at (38, 38)), "gangle" (needle)
//   spin panel   "uilayout":   "gasser" (the face), "angle_tool"
//   face         "gasser":     "redpoint"; its own centre is (212, 212)
//   angle tool   "angle_tool": "red_angle" (needle), "angleText"; its pivot
//                              is (61, 59) in its own space
// A missing child is skipped.
//
// The panel is a full-window widget: its space is the window's, design
// points, origin bottom left. The tool in use stands at (640, 480) at scale
// 1; the other waits at scale 0.4, the angle tool at (220, 330), the face at
// (1060, 330).
//
// In a tutorial stroke (G().match.isTutorial) each input is accepted only
// while the hint that asks for it is shown: the button's "handShow", the
// face's "handShow2", the angle tool's "handAngleShowTouch" and "handShow3"
// and the panel's "handShowTouch".
//
// [SECTION] index: set-up · panel · touches · globals from a touch · markers
// · the computer's spin · tutorial
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Types.h"

namespace eng {
class Node;
}

namespace game {

class GasserBtn : public std::enable_shared_from_this<GasserBtn> {
 public:
  // The match screen's child tag of an open result dialog.
  static constexpr int kResultDialogTag = 888;
  // Panel space.
  static constexpr eng::Vec2 kInUseAt{640, 480};
  static constexpr eng::Vec2 kSmallAngleToolAt{220, 330};
  static constexpr eng::Vec2 kSmallFaceAt{1060, 330};
  static constexpr float kSmallScale = 0.4f;
  // A contact point strictly closer than this to the face's centre is taken.
  static constexpr float kSpinRadius = 200;
  // Face space.
  static constexpr eng::Vec2 kFaceCentre{212, 212};
  // Angle tool space.
  static constexpr eng::Vec2 kAnglePivot{61, 59};
  static constexpr float kMaxElevation = 89;
  // Button space: the marker's centre and the face's radius on the button.
  static constexpr eng::Vec2 kButtonCentre{38, 38};
  static constexpr float kButtonRadius = 38;
  // The computer's spin: each coordinate a whole number in -150..150.
  static constexpr int kComputerSpin = 150;

  // Which tool of the panel is in use (full size).
  enum class Tool { None, Face, AngleTool };

  static std::shared_ptr<GasserBtn> create() { return std::make_shared<GasserBtn>(); }

  // [SECTION] set-up ------------------------------------------------------
  // Binds to the button, the panel and the match screen (whose children
  // tell whether a result dialog is open). Installs the button's release
  // (open the panel), centres the panel and hides it, puts the face at
  // (640, 480) and the angle tool at (220, 330), both hidden, and shows the
  // current globals on the button's markers. Called once per match screen.
  void initBtn(eng::Node* button, eng::Node* panel, eng::Node* mainScene);

  // [SECTION] panel --------------------------------------------------------
  // Opens the panel with the face in use. Refused (silently) when it is not
  // the person's turn, while a stroke runs or the cue ball glides back
  // (isWorldRun), while a result dialog is on the match screen, and in a
  // tutorial stroke while the button's hint is not shown.
  void toGasser();
  // The back key's and the dialogs' first stop: when the panel is open,
  // closes it (in a tutorial stroke only while the close hint shows) and
  // answers true; false when it is not open.
  bool isShowLayer();
  // Whether the panel shows (also during its closing move).
  bool isOpen() const;
  Tool toolInUse() const { return tool_; }

  // [SECTION] touches -------------------------------------------------------
  // The panel's touch phases, the point in world space.
  void setGasser_touch(eng::Vec2 world);
  void setGasser_move(eng::Vec2 world);
  void setGasser_end(eng::Vec2 world);

  // [SECTION] globals from a touch --------------------------------------------
  // The contact point from a point in the panel's space (within the face's
  // circle): gasserPoint is its offset from (640, 480), and the face's marker
  // follows.
  void setGasserPoint(eng::Vec2 panelPoint);
  // The elevation from a world point: its direction from the tool's pivot,
  // degrees clockwise, held to -89..0; gasserAngle is its negative (0 with
  // the finger level or below, 89 straight above or beyond). The needle and
  // the text follow.
  void setAngelTool(eng::Vec2 world);

  // [SECTION] markers -------------------------------------------------------
  // Puts the button's spin marker (button space) and turns its needle.
  void setGasserPos(eng::Vec2 marker, float needleRotation);
  // Where the button's marker shows a spin point: (38, 38) + point / 212 × 38.
  static eng::Vec2 buttonMarkerFor(eng::Vec2 gasserPoint);
  // After a stroke has come to rest: no elevation, the markers at the centre.
  void resetRedPos();

  // [SECTION] the computer's spin ----------------------------------------------
  // Draws the computer's contact point (each coordinate -150..150) into
  // gasserPoint and shows it on the button with the current elevation.
  void setGasserbtnPoint();

  // [SECTION] tutorial ------------------------------------------------------
  // The guided stroke of a tutorial level as the spin control sees it: the
  // chat text and bubble place on the button, the face hand's motion (face
  // space) and the spin the person is led to (offset from the face's centre).
  struct Lesson {
    int level = 0;
    int chatText = 0;          // string id; its lines are split at "|"
    eng::Vec2 chatAt;          // button space
    eng::Vec2 handFrom;        // face space
    eng::Vec2 handBackTo;      // where the hand jumps back to after each motion
    eng::Vec2 handTo;
    float handRotation = 0;    // degrees
    eng::Vec2 spinTarget;      // gasserPoint once the step is done
    bool raisesCue = false;    // the elevation step follows the spin
  };
  // The lesson of levels 2 to 5; null for any other level.
  static const Lesson* lessonFor(int level);
  // A released spin within this of the target, in both coordinates, is
  // taken and snapped onto it.
  static constexpr float kSpinSnap = 30;
  // A released elevation strictly between these is taken and snapped to kElevationTarget.
  static constexpr float kElevationLow = 40, kElevationHigh = 50, kElevationTarget = 46;
  // Panel space: the close hint. Angle tool space: the tool's tap hint.
  static constexpr eng::Vec2 kCloseHintAt{980, 650};
  static constexpr eng::Vec2 kAngleTouchAt{280, 280};

  // The button hand "handShow" and the level's permanent chat bubble
  // "charDialog" on the spin button (levels 2 to 5; nothing for others).
  void addHandShow(int level);
  // The face hand "handShow2" of the current level, leading to its spin.
  void addHandShow2();
  // The elevation hand "handShow3" on the angle tool.
  void addHandShow3();
  // The close hand "handShowTouch" at a panel point, with its finger.
  void addHandTouch(eng::Vec2 point);
  // The tap hand "handAngleShowTouch" at a point of the angle tool, with a
  // finger at scale 2, 80 left of and below the point.
  void addAngleTouch(eng::Vec2 point);
  // The finger animation "touchAction" on the panel, 40 left of and below the point.
  void addTouchAction(eng::Vec2 point);
  // Takes the button's hint ("handShow") and chat bubble ("charDialog") away.
  void removeTutorial();
  // The match screen's force hint, added once the panel closes in a guided
  // stroke. Empty: nothing is shown.
  static std::function<void()> onForceHint;

 private:
  void showTool(Tool tool);
  void closePanel();
  void showAngle(float elevation);
  // The release checks of a guided stroke: the spin, then the elevation.
  void checkTutorialRelease();
  eng::Node* button() const { return button_.lock().get(); }
  eng::Node* panel() const { return panel_.lock().get(); }
  eng::Node* face() const;
  eng::Node* angleTool() const;

  std::weak_ptr<eng::Node> button_;
  std::weak_ptr<eng::Node> panel_;
  std::weak_ptr<eng::Node> mainScene_;
  Tool tool_ = Tool::None;
  bool closing_ = false;
};

}  // namespace game
