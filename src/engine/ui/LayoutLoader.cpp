/*
 * Turns a layout file into live UI nodes. loadLayout resolves the name and reads the text,
 * loadLayoutFromString has it parsed into a checked definition, and buildNode walks that
 * definition depth first, with makeNode picking the class and setting what belongs to one kind. A
 * failure to read, parse or build becomes text in the LayoutResult, whose node then stays null.
 * buildNode called on its own has no such net and lets exceptions through.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/core/FileUtils.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace eng::ui {

namespace {

// Applies when the layout gives no anchor: the container kinds get (0, 0), the others their
// middle. An anchor written in the file wins, even if it is [0, 0].
Vec2 defaultAnchor(NodeKind k) {
  switch (k) {
    case NodeKind::Node:
    case NodeKind::Layout:
    case NodeKind::ListView:
    case NodeKind::PageView:
      return Vec2(0, 0);
    default:
      return Vec2(0.5f, 0.5f);
  }
}

bool defaultTouch(NodeKind k) {
  switch (k) {
    case NodeKind::Button:
    case NodeKind::CheckBox:
    case NodeKind::TextField:
    case NodeKind::ListView:
    case NodeKind::PageView:
      return true;
    default:
      return false;
  }
}

// Shared by Layout, ListView and PageView. The background opacity travels with the colour, so
// without bgColor it has no effect here.
void applyPanel(Layout& l, const NodeDef& d) {
  if (d.bgColor) l.setBackgroundColor(*d.bgColor, d.bgOpacity);
  if (d.capInsets) {
    l.setBackgroundImageScale9Enabled(true);
    l.setBackgroundImageCapInsets(*d.capInsets);
  }
  if (!d.image.empty()) l.setBackgroundImage(d.image);
  // An explicit clip wins either way; without one, lists and page views clip and a plain Layout
  // does not.
  l.setClippingEnabled(d.clip.value_or(d.kind == NodeKind::ListView || d.kind == NodeKind::PageView));
  if (d.size) l.setContentSize(*d.size);
}

Shadow shadowOf(const NodeDef& d) { return d.shadow.value_or(Shadow()); }

NodePtr makeNode(const NodeDef& d) {
  switch (d.kind) {
    case NodeKind::Node: {
      auto n = Node::create();
      if (d.size) n->setContentSize(*d.size);
      return n;
    }
    case NodeKind::Sprite: {
      auto s = d.image.empty() ? Sprite::create() : Sprite::create(d.image);
      s->setFlippedX(d.flipX);
      s->setFlippedY(d.flipY);
      if (d.size) s->setContentSize(*d.size);
      return s;
    }
    case NodeKind::Layout: {
      auto l = Layout::create();
      applyPanel(*l, d);
      l->setCoverScreen(d.coverScreen);
      return l;
    }
    case NodeKind::ImageView: {
      auto v = ImageView::create();
      // The presence of capInsets is the scale9 switch, not its contents: "scale9": true arrives
      // as a default Rect and still turns it on.
      if (d.capInsets) {
        v->setScale9Enabled(true);
        v->setCapInsets(*d.capInsets);
      }
      v->loadTexture(d.image);
      v->setFlippedX(d.flipX);
      v->setFlippedY(d.flipY);
      if (d.size) v->setContentSize(*d.size);
      return v;
    }
    case NodeKind::Button: {
      auto b = Button::create();
      if (d.capInsets) {
        b->setScale9Enabled(true);
        b->setCapInsets(*d.capInsets);
      }
      b->loadTextures(d.normal, d.pressed, d.disabled);
      if (d.size) b->setContentSize(*d.size);
      b->setTitleFontName(d.font);
      b->setTitleFontSize(d.fontSize);
      b->setTitleColor(d.textColor);
      b->setTitleText(d.text);
      if (d.shadow) b->enableTitleShadow(shadowOf(d));
      b->setZoomScale(d.pressedZoom);
      return b;
    }
    case NodeKind::Text: {
      auto t = Text::create(d.text, d.font, d.fontSize);
      t->setTextColor(d.textColor);
      if (d.shadow) t->enableShadow(shadowOf(d));
      t->setTextHorizontalAlignment(d.align);
      t->setTextVerticalAlignment(d.valign);
      if (d.size) t->setTextAreaSize(*d.size);
      return t;
    }
    case NodeKind::TextAtlas:
      // The engine's character-map label itself, so that the code and the
      // node dump read and write its text like any label's.
      return LabelAtlas::create(d.text, d.image, d.cellWidth, d.cellHeight,
                                static_cast<unsigned char>(d.startChar));
    case NodeKind::TextField: {
      auto f = TextField::create(d.placeholder, d.font, d.fontSize);
      f->setMaxLength(d.maxLength);
      // The length limit and its order matter: it is already set when the initial text is handed
      // over.
      f->setString(d.text);
      f->setTextColor(d.textColor);
      f->setPlaceholderColor(d.placeholderColor);
      f->setCaretEnabled(d.caret);
      if (d.size) f->setTouchAreaSize(*d.size);
      return f;
    }
    case NodeKind::LoadingBar: {
      auto b = LoadingBar::create();
      if (d.capInsets) {
        b->setScale9Enabled(true);
        b->setCapInsets(*d.capInsets);
      }
      b->loadTexture(d.image);
      if (d.size) b->setContentSize(*d.size);
      b->setPercent(d.percent);
      b->setDirection(d.barDirection);
      return b;
    }
    case NodeKind::CheckBox: {
      auto c = CheckBox::create(d.image, d.selectedImage);
      c->setSelected(d.selected);
      return c;
    }
    case NodeKind::ListView: {
      auto l = ListView::create();
      applyPanel(*l, d);
      l->setDirection(d.direction);
      l->setGravity(d.gravity);
      l->setItemsMargin(d.margin);
      return l;
    }
    case NodeKind::PageView: {
      auto p = PageView::create();
      applyPanel(*p, d);
      p->setTurnThreshold(d.turnThreshold);
      return p;
    }
  }
  // A kind without a case still gets a plain node, because buildNode dereferences the result at
  // once. Leaving out a default label lets compilers that check enum switches point at a forgotten
  // kind.
  return Node::create();
}

}  // namespace

// "A/B" becomes "A/B.json" and "A/B.json" stays as it is. The comparison is case-sensitive, so
// "A.JSON" becomes "A.JSON.json". The size test comes first because the subtraction would wrap
// around for a name shorter than the extension.
std::string layoutFileName(const std::string& name) {
  static const std::string ext = ".json";
  if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) return name;
  return name + ext;
}

std::string layoutLoadFailedMessage(const std::string& path) {
  return "ViewBase:createResoueceNode() - load resouce node from file \"" + path + "\" failed";
}

// Sets what all kinds share after makeNode has set the rest, then builds each child completely,
// descendants included, before attaching it.
NodePtr buildNode(const NodeDef& d) {
  NodePtr n = makeNode(d);
  n->setName(d.name);
  n->setTag(d.tag);
  n->setAnchorPoint(d.anchor.value_or(defaultAnchor(d.kind)));
  n->setPosition(d.position);
  n->setScaleX(d.scale.x);
  n->setScaleY(d.scale.y);
  n->setRotation(d.rotation);
  n->setOpacity(d.opacity);
  n->setVisible(d.visible);
  n->setColor(d.color);
  n->setLocalZOrder(d.zOrder);
  n->setGlobalZOrder(d.globalZOrder);
  n->setCascadeOpacityEnabled(d.cascadeOpacity);
  n->setCascadeColorEnabled(d.cascadeColor);
  // Nodes that are not widgets have no touch or enabled state, so those settings are skipped for
  // them.
  if (auto* w = dynamic_cast<Widget*>(n.get())) {
    w->setTouchEnabled(d.touch.value_or(defaultTouch(d.kind)));
    w->setSwallowTouches(d.swallow);
    w->setEnabled(d.enabled);
    w->setBright(d.bright);
  }
  auto* list = dynamic_cast<ListView*>(n.get());
  auto* pages = dynamic_cast<PageView*>(n.get());
  for (const auto& c : d.children) {
    NodePtr child = buildNode(c);
    // Lists and page views take children through their own calls, in file order; the z-order is
    // passed along for other parents only.
    if (list) list->pushBackCustomItem(child);
    else if (pages) pages->addPage(child);
    else n->addChild(child, c.zOrder);
  }
  // Done after the loop, so that the items and pages are in place when the start position is
  // chosen.
  if (list) list->jumpToTop();
  if (pages) pages->setCurrentPageIndex(0);
  return n;
}

LayoutResult loadLayoutFromString(std::string_view json, const std::string& file) {
  LayoutResult res;
  LayoutParseResult parsed = parseLayout(json, file);
  if (!parsed) {
    res.error = parsed.error;
    return res;
  }
  try {
    // The node is assigned only once the whole tree is built, so an exception leaves it null and
    // the result tests as failed.
    res.node = buildNode(*parsed.root);
  } catch (const std::exception& e) {
    res.error = file + ": building the nodes failed: " + e.what();
  }
  return res;
}

LayoutResult loadLayout(const std::string& name) {
  const std::string file = layoutFileName(name);
  auto text = FileUtils::getInstance().getStringFromFile(file);
  // The message names the file with its extension, as it was looked up, and not the name the
  // caller gave.
  if (!text) return LayoutResult{nullptr, layoutLoadFailedMessage(file)};
  return loadLayoutFromString(*text, file);
}

}  // namespace eng::ui
