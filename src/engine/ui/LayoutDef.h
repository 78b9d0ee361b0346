// The parsed form of a layout file: one NodeDef per node, before any node is
// built. The parser fills and checks these; the builder turns them into
// nodes. docs/layouts.md describes every field and its default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/UiTypes.h"

namespace eng::ui {

enum class NodeKind {
  Node,
  Sprite,
  Layout,  // also written "Panel"
  ImageView,
  Button,
  Text,
  TextAtlas,  // a character-map label: each character a cell of one picture
  TextField,
  LoadingBar,
  CheckBox,
  ListView,
  PageView,
};

// The type name a layout file uses for the kind ("Layout" for panels).
const char* nodeKindName(NodeKind k);
// The kind of a type name, or nothing for an unknown name.
std::optional<NodeKind> nodeKindFromName(const std::string& name);
// Widgets take touches; Node, Sprite and TextAtlas do not.
inline bool isWidgetKind(NodeKind k) {
  return k != NodeKind::Node && k != NodeKind::Sprite && k != NodeKind::TextAtlas;
}

struct NodeDef {
  NodeKind kind = NodeKind::Node;
  // Where the node sits in its file, by names ("Scene/bg/okbtn"); for messages.
  std::string path;

  // Common to every kind.
  std::string name;                  // may be empty
  int tag = -1;                      // -1: no tag
  Vec2 position;                     // parent space, design points
  std::optional<Vec2> anchor;        // fractions of the content size; empty: the kind's default
  std::optional<Size> size;          // design points; empty: the kind's natural size
  Vec2 scale{1, 1};
  float rotation = 0;                // degrees, clockwise
  uint8_t opacity = 255;
  bool visible = true;
  Color3B color;                     // tint, multiplied into the node and cascaded
  int zOrder = 0;                    // local z among siblings
  float globalZOrder = 0;
  bool cascadeOpacity = true;
  bool cascadeColor = true;

  // Widgets only.
  std::optional<bool> touch;         // empty: the kind's default
  bool swallow = true;
  bool enabled = true;
  bool bright = true;

  // Pictures: resource paths found through the search roots; "" means none.
  std::string image;                 // Sprite, ImageView, LoadingBar, CheckBox box, Layout background
  std::string normal, pressed, disabled;  // Button states
  std::string selectedImage;         // CheckBox mark shown while selected
  // Nine-slice: the stretchable centre in picture points from the picture's
  // top left; an all-zero rect means the middle third each way. Empty: no nine-slice.
  std::optional<Rect> capInsets;
  bool flipX = false, flipY = false;

  // Text.
  std::string text;
  std::string font;                  // font file path; "" for the default face
  float fontSize = 24;               // design points
  Color3B textColor = Color3B::white();
  std::optional<Shadow> shadow;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Center;
  std::string placeholder;           // TextField
  Color3B placeholderColor{169, 184, 204};
  int maxLength = 0;                 // TextField, in characters; 0: unlimited
  bool caret = true;                 // TextField draws its own blinking caret

  // TextAtlas: `image` is the character map, a grid of cells read left to
  // right then top to bottom, the first cell showing `startChar`.
  int cellWidth = 0, cellHeight = 0;  // one cell, picture pixels (= design points unscaled)
  char startChar = '0';              // printable ASCII

  // Button.
  float pressedZoom = 0.05f;         // extra scale while pressed (0.05 = 5 %)

  // LoadingBar.
  float percent = 100;               // 0..100
  BarDirection barDirection = BarDirection::Left;

  // CheckBox.
  bool selected = false;

  // Layout, ListView, PageView.
  std::optional<Color3B> bgColor;    // solid fill
  uint8_t bgOpacity = 255;
  std::optional<bool> clip;          // clip children to the content rect; empty: lists and pages do
  bool coverScreen = false;          // Layout: the background and the touch area are the whole visible canvas

  // ListView.
  ListDirection direction = ListDirection::Vertical;
  float margin = 0;                  // gap between items, design points
  ListGravity gravity = ListGravity::Center;

  // PageView.
  float turnThreshold = 0.25f;       // fraction of the page width a swipe must cover

  std::vector<NodeDef> children;
};

}  // namespace eng::ui
