// The layout format's checks: every bad input gives one line that names the
// file, the node by its path and the field, and nothing is half-built.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/ui/LayoutParser.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Gives JSON text to parseLayout and checks either the tree of NodeDef values or the error
// message; no nodes are built and no files are read. This helper wraps a root node in the smallest
// valid document, so that a test shows just the part it is about. Tests of good input look at the
// fields, defaults and paths of the parsed tree. Bad input is kept in one table, and a single
// parameterised test runs each row through the same checks.
std::string doc(const std::string& root) { return R"({"version": 1, "root": )" + root + "}"; }

// The file name is just a label for messages, as the text is passed in directly. The error test
// expects each message to start with it, so the two must change together.
LayoutParseResult parse(const std::string& text) { return parseLayout(text, "Test/Dialog.json"); }

// A root with `depth` nodes nested one in another, each named "n".
std::string nestedNodes(int depth) {
  // For a depth of 2 this gives a node "n" whose "children" array holds one more node "n". The
  // depth must be at least 1, or the document has no root value.
  std::string s;
  // Every node but the first is opened inside the "children" array of the one before it.
  for (int i = 0; i < depth; ++i) s += std::string(i ? ", \"children\": [" : "") + R"({"type": "Node", "name": "n")";
  // Closes from the inside out: each nested node ends with its brace and the bracket of the array
  // around it, and the root, last, with a brace alone.
  for (int i = 0; i < depth; ++i) s += i + 1 < depth ? "}]" : "}";
  return doc(s);
}

}  // namespace

// The values differ from the defaults that the next test checks, such as tag -1, opacity 255 and
// visible true, so a field that is skipped shows up here.
TEST(LayoutParser, ReadsEveryCommonFieldOfANode) {
  auto r = parse(doc(R"({"type": "Node", "name": "Scene", "tag": 7, "position": [10, 20.5],
      "anchor": [0.5, 1], "size": [300, 200], "scale": [2, 3], "rotation": -45, "opacity": 128,
      "visible": false, "color": "#FB3823", "zOrder": 4, "globalZOrder": 200,
      "cascadeOpacity": false, "cascadeColor": false})"));
  ASSERT_TRUE(r) << r.error;
  // The root is an optional, empty after an error, so it may be read only once the result has been
  // asserted.
  const NodeDef& d = *r.root;
  EXPECT_EQ(d.kind, NodeKind::Node);
  EXPECT_EQ(d.name, "Scene");
  EXPECT_EQ(d.tag, 7);
  EXPECT_EQ(d.position, Vec2(10, 20.5f));
  EXPECT_EQ(d.anchor, Vec2(0.5f, 1));
  EXPECT_EQ(d.size, Size(300, 200));
  EXPECT_EQ(d.scale, Vec2(2, 3));
  EXPECT_EQ(d.rotation, -45);
  EXPECT_EQ(d.opacity, 128);
  EXPECT_FALSE(d.visible);
  // The hex pairs FB, 38 and 23 are 251, 56 and 35.
  EXPECT_EQ(d.color, Color3B(251, 56, 35));
  EXPECT_EQ(d.zOrder, 4);
  EXPECT_EQ(d.globalZOrder, 200);
  EXPECT_FALSE(d.cascadeOpacity);
  EXPECT_FALSE(d.cascadeColor);
}

// Anchor, touch and size stay empty instead of getting a value, so the loader can tell "not
// written" from "written" and apply the default of the kind. A Button, for example, ends up
// centred and touchable, a Layout neither.
TEST(LayoutParser, LeavesUnsetFieldsAtTheirDefaults) {
  auto r = parse(doc(R"({"type": "Button"})"));
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.root->tag, -1);
  EXPECT_FALSE(r.root->anchor.has_value());  // the kind's own default applies
  EXPECT_FALSE(r.root->touch.has_value());
  EXPECT_FALSE(r.root->size.has_value());
  EXPECT_EQ(r.root->scale, Vec2(1, 1));
  EXPECT_TRUE(r.root->visible);
  EXPECT_EQ(r.root->opacity, 255);
}

// One number for "scale" means both axes, a colour may be an array or a hex string, and a shadow
// may be a plain true or an object with its own settings.
TEST(LayoutParser, AcceptsBothSpellingsOfScaleColourAndShadow) {
  auto r = parse(doc(R"({"type": "Node", "children": [
      {"type": "Text", "scale": 1.5, "textColor": [17, 62, 97], "shadow": true},
      {"type": "Text", "textColor": "#a9b8cc", "shadow": {"opacity": 128, "offset": [1, -1]}},
      {"type": "Panel", "bgColor": "#000000", "bgOpacity": 128}]})"));
  ASSERT_TRUE(r) << r.error;
  const auto& c = r.root->children;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].scale, Vec2(1.5f, 1.5f));
  EXPECT_EQ(c[0].textColor, Color3B(17, 62, 97));
  ASSERT_TRUE(c[0].shadow);
  // A shadow given as true gets the default opacity of 200; the object in the next child replaces
  // it with 128.
  EXPECT_EQ(c[0].shadow->opacity, 200);
  // A9, B8 and CC are 169, 184 and 204, and the digits may be in lower case.
  EXPECT_EQ(c[1].textColor, Color3B(169, 184, 204));
  ASSERT_TRUE(c[1].shadow);
  EXPECT_EQ(c[1].shadow->opacity, 128);
  EXPECT_EQ(c[1].shadow->offset, Vec2(1, -1));
  // The shadow object names no colour, so black is filled in.
  EXPECT_EQ(c[1].shadow->color, Color3B::black());
  // "Panel" is read as a Layout; there is no separate kind for it.
  EXPECT_EQ(c[2].kind, NodeKind::Layout);
  EXPECT_EQ(c[2].bgColor, Color3B(0, 0, 0));
  EXPECT_EQ(c[2].bgOpacity, 128);
}

// There are three outcomes to keep apart: insets that were written out, the shorthand true, and no
// nine-slice at all.
TEST(LayoutParser, ReadsNineSliceInsetsAndTheMiddleThirdShorthand) {
  auto r = parse(doc(R"({"type": "Node", "children": [
      {"type": "ImageView", "image": "a.png", "scale9": {"capInsets": [15, 15, 300, 37]}},
      {"type": "ImageView", "image": "a.png", "scale9": true},
      {"type": "ImageView", "image": "a.png", "scale9": false}]})"));
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.root->children[0].capInsets, Rect(15, 15, 300, 37));
  // An empty rectangle that is present stands for the shorthand. It is not the same as no value,
  // which is what false leaves behind on the next line.
  EXPECT_EQ(r.root->children[1].capInsets, Rect());
  EXPECT_FALSE(r.root->children[2].capInsets.has_value());
}

// The children are checked by index, so a new kind is best added at the end of the array.
TEST(LayoutParser, ReadsTheFieldsOfEachKind) {
  auto r = parse(doc(R"({"type": "Node", "children": [
      {"type": "TextField", "maxLength": 12, "placeholder": "name", "caret": false},
      {"type": "LoadingBar", "percent": 42.5, "direction": "right"},
      {"type": "CheckBox", "image": "box.png", "selectedImage": "tick.png", "selected": true},
      {"type": "ListView", "size": [400, 300], "direction": "horizontal", "margin": 8, "gravity": "bottom"},
      {"type": "PageView", "size": [1000, 500], "turnThreshold": 0.4, "clip": false},
      {"type": "Button", "normal": "n.png", "pressed": "p.png", "disabled": "d.png", "pressedZoom": 0},
      {"type": "TextAtlas", "image": "digits.png", "cellSize": [48, 64.0], "startChar": "/", "text": "/12"}]})"));
  ASSERT_TRUE(r) << r.error;
  const auto& c = r.root->children;
  EXPECT_EQ(c[0].maxLength, 12);
  EXPECT_EQ(c[0].placeholder, "name");
  EXPECT_FALSE(c[0].caret);
  EXPECT_FLOAT_EQ(c[1].percent, 42.5f);
  EXPECT_EQ(c[1].barDirection, BarDirection::Right);
  EXPECT_EQ(c[2].selectedImage, "tick.png");
  EXPECT_TRUE(c[2].selected);
  EXPECT_EQ(c[3].direction, ListDirection::Horizontal);
  EXPECT_EQ(c[3].margin, 8);
  // On a horizontal list the gravity works across it, from top to bottom, so "bottom" becomes End.
  // The error table has the opposite case: "top" on a list without a direction, which is vertical,
  // is refused.
  EXPECT_EQ(c[3].gravity, ListGravity::End);
  // 0.4 has no exact binary form, so it is compared with a tolerance, unlike whole numbers such as
  // the margin of 8.
  EXPECT_FLOAT_EQ(c[4].turnThreshold, 0.4f);
  EXPECT_EQ(c[4].clip, false);
  EXPECT_EQ(c[5].pressed, "p.png");
  EXPECT_EQ(c[5].pressedZoom, 0);
  EXPECT_EQ(c[6].kind, NodeKind::TextAtlas);
  EXPECT_EQ(c[6].image, "digits.png");
  EXPECT_EQ(c[6].cellWidth, 48);
  // Written as 64.0 in the layout: a number with a fraction of zero counts as whole. The error
  // table has 48.5, which does not.
  EXPECT_EQ(c[6].cellHeight, 64);
  EXPECT_EQ(c[6].startChar, '/');
  EXPECT_EQ(c[6].text, "/12");
  EXPECT_FALSE(isWidgetKind(c[6].kind)) << "a character-map label takes no touch";
}

// Keys that start with an underscore are skipped at the top level and inside a node, whatever type
// their value has. Other unknown keys are errors, as the table below shows.
TEST(LayoutParser, IgnoresCommentKeys) {
  auto r = parseLayout(R"({"_about": "x", "version": 1, "root": {"type": "Node", "_note": [1, 2]}})", "c.json");
  EXPECT_TRUE(r) << r.error;
}

// The good side of the limit; the error table has the same document with one node more.
TEST(LayoutParser, ReadsNodesNestedToTheDeepestLevelAllowed) {
  auto r = parse(nestedNodes(kMaxLayoutDepth));
  ASSERT_TRUE(r) << r.error;
  int depth = 1;
  // Follows the first child down to the node that has none. The count starts at 1 for the root, so
  // it can be compared with the limit directly.
  for (const NodeDef* d = &*r.root; !d->children.empty(); d = &d->children[0]) ++depth;
  EXPECT_EQ(depth, kMaxLayoutDepth);
}

// A node without a name is shown as its type and its index among all its siblings, not among those
// of its type: the second button without counting the text would be 1, but it is the third child
// and so becomes "Button[2]".
TEST(LayoutParser, NamesNodesByTheirPathOfNamesOrTypeAndIndex) {
  auto r = parse(doc(R"({"type": "Node", "name": "Scene", "children": [
      {"type": "Layout", "name": "bg", "children": [
        {"type": "Text"}, {"type": "Button", "name": "okbtn"}, {"type": "Button"}]}]})"));
  ASSERT_TRUE(r) << r.error;
  const auto& bg = r.root->children[0];
  EXPECT_EQ(bg.path, "Scene/bg");
  EXPECT_EQ(bg.children[0].path, "Scene/bg/Text[0]");
  EXPECT_EQ(bg.children[1].path, "Scene/bg/okbtn");
  EXPECT_EQ(bg.children[2].path, "Scene/bg/Button[2]");
}

// Each bad layout and a piece of the message it must give.
struct BadLayout {
  // Describes the case in failure messages and also supplies the name of the test, so it has to be
  // unique in the table.
  const char* what;
  // The whole document and not just the root, because some cases break the top level or the JSON
  // itself.
  std::string text;
  // Searched for anywhere in the error, so a row can leave out the parts it is not about. When a
  // layout has several faults, the row also fixes which one is reported: a TextAtlas with "touch"
  // but no picture must complain about "touch", so fields foreign to the kind are reported ahead
  // of missing ones.
  std::string message;
};

// GoogleTest finds this overload because it stands in the same namespace as the type. Without it,
// a case would be printed as the raw bytes of the struct.
void PrintTo(const BadLayout& b, std::ostream* os) { *os << b.what; }

// Adds nothing to the base class but a name of its own, which ties the test below to the table
// that follows it.
class LayoutParserErrors : public ::testing::TestWithParam<BadLayout> {};

// Runs once per row. Besides the expected piece of text, each error has to meet the same three
// rules: no root is returned, the message starts with the file name, and it is a single line.
TEST_P(LayoutParserErrors, ReportFileNodeAndField) {
  const BadLayout& b = GetParam();
  auto r = parse(b.text);
  EXPECT_FALSE(r) << b.what;
  // Even where the fault lies in a nested child, the nodes read before it are not handed out.
  EXPECT_FALSE(r.root.has_value());
  EXPECT_NE(r.error.find(b.message), std::string::npos) << b.what << "\n  got: " << r.error;
  // Searching backwards from position 0 can match only at the very start, so this means "starts
  // with" and not merely "contains".
  EXPECT_EQ(r.error.rfind("Test/Dialog.json: ", 0), 0u) << r.error;
  // The text itself may span lines, as in the case of the trailing comma, but the message may not.
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
}

// Two depth limits meet here. Each node adds an object and each nesting an array, so 64 nodes need
// 1 + 64 + 63 = 128 JSON levels and 65 need 130. Both stay under 136, so the 65th node is refused
// by the node limit with its path, while 8,000 nodes fail earlier as malformed JSON. Numbers have
// two limits as well: a tag of 4294967296, which is 2 to the power of 32, is "out of range", but
// 18446744073709551615 is "too large". For floats, 3.5e38 lies just above the largest value, about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    BadInput, LayoutParserErrors,
    ::testing::Values(
        // The parser and the node tree are recursive: a hostile depth is refused
        // before it can exhaust the stack (8,000 levels used to crash the game).
        BadLayout{"nodes nested 8,000 deep", nestedNodes(8000), "malformed JSON: nested deeper than 136 levels"},
        BadLayout{"a value of arrays nested 100,000 deep",
                  doc(R"({"type": "Node", "position": )" + std::string(100000, '[') + std::string(100000, ']') + "}"),
                  "malformed JSON: nested deeper than 136 levels"},
        BadLayout{"nodes nested one level too deep", nestedNodes(kMaxLayoutDepth + 1),
                  "\": nodes nest deeper than 64 levels"},
        // Converting such a number to a float is itself undefined.
        BadLayout{"a rotation beyond a float", doc(R"({"type": "Node", "rotation": 1e300})"),
                  "field \"rotation\": value 1e+300 is too large"},
        BadLayout{"a position beyond a float", doc(R"({"type": "Node", "position": [0, -1e39]})"),
                  "field \"position\": value -1e+39 is too large"},
        BadLayout{"a scale beyond a float", doc(R"({"type": "Node", "scale": 3.5e38})"),
                  "field \"scale\": value 3.5e+38 is too large"},
        BadLayout{"truncated JSON", R"({"version": 1, "root": {"type": "Node")", "malformed JSON: parse error at line 1"},
        BadLayout{"a trailing comma", "{\"version\": 1,\n \"root\": {\"type\": \"Node\",}\n}",
                  "malformed JSON: parse error at line 2"},
        BadLayout{"an empty file", "", "malformed JSON"},
        BadLayout{"a key given twice", doc(R"({"type": "Node", "name": "a", "name": "b"})"),
                  "the key \"name\" appears twice"},
        BadLayout{"top level not an object", "[1, 2]", "expected an object"},
        BadLayout{"no version", R"({"root": {"type": "Node"}})", "field \"version\": missing"},
        BadLayout{"another version", R"({"version": 2, "root": {"type": "Node"}})", "reads version 1, got 2"},
        BadLayout{"no root", R"({"version": 1})", "field \"root\": missing"},
        BadLayout{"an unknown top-level key", R"({"version": 1, "root": {"type": "Node"}, "nodes": []})",
                  "unknown top-level field \"nodes\""},
        BadLayout{"root not an object", R"({"version": 1, "root": 3})", "node \"node\": expected an object"},
        BadLayout{"a node without type", doc(R"({"name": "Scene"})"), "node \"Scene\": field \"type\": missing"},
        BadLayout{"an unknown type, nested",
                  doc(R"({"type": "Node", "name": "Scene", "children": [{"type": "Layout", "name": "bg",
                      "children": [{"type": "Text"}, {"type": "Buton"}]}]})"),
                  "node \"Scene/bg/Buton[1]\": field \"type\": unknown type \"Buton\""},
        BadLayout{"a position given as a string", doc(R"({"type": "Node", "name": "n", "position": "10,20"})"),
                  "node \"n\": field \"position\": expected an array of 2 numbers [x, y], got a string"},
        BadLayout{"a position with three numbers", doc(R"({"type": "Node", "position": [1, 2, 3]})"),
                  "field \"position\": expected an array of 2 numbers"},
        BadLayout{"a name that is a number", doc(R"({"type": "Node", "name": 5})"),
                  "field \"name\": expected a string, got a number 5"},
        BadLayout{"a fractional tag", doc(R"({"type": "Node", "tag": 1.5})"), "field \"tag\": expected a whole number"},
        BadLayout{"a tag beyond any integer", doc(R"({"type": "Node", "tag": 18446744073709551615})"),
                  "field \"tag\": value 18446744073709551615 is too large"},
        BadLayout{"a tag beyond 32 bits", doc(R"({"type": "Node", "tag": 4294967296})"),
                  "field \"tag\": value 4294967296 is out of range"},
        BadLayout{"visible as a string", doc(R"({"type": "Node", "visible": "no"})"),
                  "field \"visible\": expected true or false"},
        BadLayout{"opacity above 255", doc(R"({"type": "Node", "opacity": 300})"),
                  "field \"opacity\": value 300 is out of range 0..255"},
        BadLayout{"a negative size", doc(R"({"type": "Layout", "size": [-1, 10]})"), "a size cannot be negative"},
        BadLayout{"a colour with a bad digit", doc(R"({"type": "Node", "color": "#12345G"})"),
                  "field \"color\": expected a colour"},
        BadLayout{"a colour component above 255", doc(R"({"type": "Node", "color": [0, 256, 0]})"),
                  "field \"color\": expected a colour"},
        BadLayout{"a percent above 100", doc(R"({"type": "LoadingBar", "name": "bar", "percent": 120})"),
                  "node \"bar\": field \"percent\": value 120 is out of range 0..100"},
        BadLayout{"a negative max length", doc(R"({"type": "TextField", "maxLength": -1})"),
                  "field \"maxLength\": value -1 is out of range (at least 0)"},
        BadLayout{"a field of another kind", doc(R"({"type": "Text", "name": "title", "maxLength": 5})"),
                  "node \"title\": field \"maxLength\": not a field of type Text"},
        BadLayout{"a misspelt field", doc(R"({"type": "Text", "fontsize": 30})"),
                  "field \"fontsize\": not a field of type Text"},
        BadLayout{"touch on a plain node", doc(R"({"type": "Node", "touch": true})"),
                  "field \"touch\": not a field of type Node"},
        BadLayout{"a picture covering the screen", doc(R"({"type": "ImageView", "coverScreen": true})"),
                  "field \"coverScreen\": not a field of type ImageView"},
        BadLayout{"a covering panel that is not true or false", doc(R"({"type": "Layout", "coverScreen": 1})"),
                  "field \"coverScreen\": expected true or false"},
        BadLayout{"an unknown alignment", doc(R"({"type": "Text", "align": "middle"})"),
                  "field \"align\": expected one of \"left\", \"center\", \"right\""},
        BadLayout{"a vertical gravity on a vertical list",
                  doc(R"({"type": "ListView", "size": [10, 10], "gravity": "top"})"), "field \"gravity\""},
        BadLayout{"a list without size", doc(R"({"type": "ListView", "name": "list"})"),
                  "node \"list\": field \"size\": missing"},
        BadLayout{"cap insets of three numbers", doc(R"({"type": "ImageView", "scale9": {"capInsets": [1, 2, 3]}})"),
                  "field \"scale9.capInsets\": expected an array of 4 numbers"},
        BadLayout{"a misspelt scale9 key", doc(R"({"type": "ImageView", "scale9": {"insets": [1, 2, 3, 4]}})"),
                  "field \"scale9.insets\""},
        BadLayout{"a bad shadow offset", doc(R"({"type": "Text", "shadow": {"offset": 2}})"),
                  "field \"shadow.offset\": expected an array of 2 numbers"},
        BadLayout{"a character map without its picture",
                  doc(R"({"type": "TextAtlas", "name": "num", "cellSize": [48, 64], "startChar": "/"})"),
                  "node \"num\": field \"image\": missing"},
        BadLayout{"a character map with an empty picture path",
                  doc(R"({"type": "TextAtlas", "image": "", "cellSize": [48, 64], "startChar": "/"})"),
                  "field \"image\": expected the path of a picture, got a string \"\""},
        BadLayout{"a character map without its cell",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "startChar": "/"})"), "field \"cellSize\": missing"},
        BadLayout{"a character cell of one number",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": 48, "startChar": "/"})"),
                  "field \"cellSize\": expected an array of 2 whole numbers"},
        BadLayout{"a fractional character cell",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48.5, 64], "startChar": "/"})"),
                  "field \"cellSize\": expected an array of 2 whole numbers"},
        BadLayout{"a character cell given as strings",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": ["48", "64"], "startChar": "/"})"),
                  "field \"cellSize\": expected an array of 2 whole numbers"},
        BadLayout{"an empty character cell",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 0], "startChar": "/"})"),
                  "field \"cellSize\": value 0 is out of range 1..4096"},
        BadLayout{"a negative character cell",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [-48, 64], "startChar": "/"})"),
                  "field \"cellSize\": value -48 is out of range 1..4096"},
        BadLayout{"a character map without its first character",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64]})"), "field \"startChar\": missing"},
        BadLayout{"a first character of two characters",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": "/0"})"),
                  "field \"startChar\": expected a string of one ASCII character"},
        BadLayout{"an empty first character",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": ""})"),
                  "field \"startChar\": expected a string of one ASCII character"},
        BadLayout{"a first character beyond ASCII",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": "\u00D7"})"),
                  "field \"startChar\": expected a string of one ASCII character"},
        BadLayout{"a first character given as its code",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": 47})"),
                  "field \"startChar\": expected a string of one ASCII character"},
        BadLayout{"a character-map text beyond ASCII",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": "/",
                      "text": "\u00D73"})"),
                  "field \"text\": a TextAtlas draws ASCII characters only"},
        BadLayout{"a character-map text that is a number",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": "/", "text": 3})"),
                  "field \"text\": expected a string, got a number 3"},
        BadLayout{"a size on a character map, which follows its text",
                  doc(R"({"type": "TextAtlas", "image": "d.png", "cellSize": [48, 64], "startChar": "/",
                      "size": [96, 64]})"),
                  "field \"size\": not a field of type TextAtlas"},
        BadLayout{"touch on a character map", doc(R"({"type": "TextAtlas", "touch": true})"),
                  "field \"touch\": not a field of type TextAtlas"},
        BadLayout{"a font on a character map", doc(R"({"type": "TextAtlas", "fontSize": 30})"),
                  "field \"fontSize\": not a field of type TextAtlas"},
        BadLayout{"children not an array", doc(R"({"type": "Node", "children": {"type": "Node"}})"),
                  "field \"children\": expected an array of nodes"},
        BadLayout{"a child that is not an object", doc(R"({"type": "Node", "name": "S", "children": [7]})"),
                  "node \"S/node[0]\": expected an object, got a number"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so every other
      // character becomes an underscore: "nodes nested 8,000 deep" turns into
      // "nodes_nested_8_000_deep". Two descriptions that differ only in punctuation would
      // therefore end up with the same name, which GoogleTest refuses.
      std::string n;
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can hold.
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });
