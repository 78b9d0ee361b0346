/*
 * Turns layout JSON into a checked tree of NodeDef, or into one message saying what is wrong and
 * where. parseLayout reads the text, refusing deep nesting and repeated keys, checks the top level
 * and hands the root to Parser, which recurses through the children. For each node a FieldReader
 * wraps the JSON object and converts its fields, leaving the NodeDef default in place when a field
 * is absent. The first bad field throws a FieldError that ends the whole parse, so no partly read
 * tree comes out.
 */
#include "engine/ui/LayoutParser.h"

#include <cfloat>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::ui {

using nlohmann::json;

namespace {

struct KindName {
  NodeKind kind;
  const char* name;
};
// Serves lookups in both directions and, in this order, the list of known types in error messages.
// A kind left out here could not be named in a file and would be reported as "Node".
constexpr KindName kKindNames[] = {
    {NodeKind::Node, "Node"},           {NodeKind::Sprite, "Sprite"},
    {NodeKind::Layout, "Layout"},       {NodeKind::ImageView, "ImageView"},
    {NodeKind::Button, "Button"},       {NodeKind::Text, "Text"},
    {NodeKind::TextAtlas, "TextAtlas"}, {NodeKind::TextField, "TextField"},
    {NodeKind::LoadingBar, "LoadingBar"},
    {NodeKind::CheckBox, "CheckBox"},   {NodeKind::ListView, "ListView"},
    {NodeKind::PageView, "PageView"},
};

// Thrown inside the parser only; parseLayout turns it into the result's error.
struct FieldError {
  // The complete text, with file, node and field already in it; parseLayout passes it on
  // unchanged.
  std::string message;
};

// Fields every node takes, then those of widgets, then each kind's own.
const std::vector<std::string> kCommonFields = {
    "type",    "name",   "tag",    "position", "anchor",         "size",
    "scale",   "rotation", "opacity", "visible", "color",        "zOrder",
    "globalZOrder", "cascadeOpacity", "cascadeColor", "children"};
const std::vector<std::string> kWidgetFields = {"touch", "swallow", "enabled", "bright"};
// Goes with readPanel: a name listed here but not read there would be accepted in files and
// silently ignored.
const std::vector<std::string> kPanelFields = {"image", "scale9", "bgColor", "bgOpacity", "clip"};
const std::vector<std::string> kTextFields = {"text", "font", "fontSize", "textColor", "shadow", "align",
                                              "valign"};

// The table is built on the first call and shared afterwards. A new kind needs its own add line:
// without one, the lookup at the end throws std::out_of_range, which parseLayout reports as a
// failed load.
const std::unordered_set<std::string>& allowedFields(NodeKind k) {
  static const auto table = [] {
    std::unordered_map<int, std::unordered_set<std::string>> t;
    auto add = [&](NodeKind kind, std::initializer_list<const std::vector<std::string>*> groups,
                   std::initializer_list<const char*> own) {
      // Sets absorb overlaps, so a field may come from a group and from a kind's own list without
      // harm.
      auto& s = t[static_cast<int>(kind)];
      s.insert(kCommonFields.begin(), kCommonFields.end());
      if (isWidgetKind(kind)) s.insert(kWidgetFields.begin(), kWidgetFields.end());
      for (auto* g : groups) s.insert(g->begin(), g->end());
      for (auto* f : own) s.insert(f);
    };
    add(NodeKind::Node, {}, {});
    add(NodeKind::Sprite, {}, {"image", "flipX", "flipY"});
    add(NodeKind::Layout, {&kPanelFields}, {"coverScreen"});
    add(NodeKind::ImageView, {}, {"image", "scale9", "flipX", "flipY"});
    add(NodeKind::Button, {}, {"normal", "pressed", "disabled", "scale9", "text", "font", "fontSize",
                               "textColor", "shadow", "pressedZoom"});
    add(NodeKind::Text, {&kTextFields}, {});
    add(NodeKind::TextAtlas, {}, {"image", "cellSize", "startChar", "text"});
    // Its size is the text's: as many cells as characters.
    t[static_cast<int>(NodeKind::TextAtlas)].erase("size");
    add(NodeKind::TextField, {}, {"text", "font", "fontSize", "textColor", "placeholder", "placeholderColor",
                                  "maxLength", "caret"});
    add(NodeKind::LoadingBar, {}, {"image", "scale9", "percent", "direction"});
    add(NodeKind::CheckBox, {}, {"image", "selectedImage", "selected"});
    add(NodeKind::ListView, {&kPanelFields}, {"direction", "margin", "gravity"});
    add(NodeKind::PageView, {&kPanelFields}, {"turnThreshold"});
    return t;
  }();
  return table.at(static_cast<int>(k));
}

// The default label covers the three ways the library stores numbers: signed, unsigned and
// floating point.
const char* jsonTypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::binary: return "binary data";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// Reads the fields of one node object, each checked for its kind of value.
class FieldReader {
 public:
  // Keeps references only, so the object, the file name and the path must outlive the reader.
  // parseNode meets this by holding the path in a local next to it.
  FieldReader(const json& obj, const std::string& file, const std::string& path)
      : obj_(obj), file_(file), path_(path) {}

  // Builds text such as: a.json: node "Root/ok": field "size": followed by the reason. readShadow
  // searches for the word field and its opening quote, so a change of this wording must be made
  // there too.
  [[noreturn]] void fail(const std::string& field, const std::string& what) const {
    throw FieldError{file_ + ": node \"" + path_ + "\": field \"" + field + "\": " + what};
  }
  [[noreturn]] void failValue(const std::string& field, const json& v, const std::string& expected) const {
    fail(field, "expected " + expected + ", got " + jsonTypeName(v) + " " + shortDump(v));
  }
  // Keeps messages short: a dump of 41 bytes or more is cut to 37 plus three dots, 40 in all.
  static std::string shortDump(const json& v) {
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
  }

  // A null pointer means the key is absent. A key written with the value null counts as present,
  // so it fails the type check of its reader and does not fall back to the default.
  const json* find(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }

  // Sets the pattern for the read methods: an absent field returns false and leaves out untouched,
  // so the default survives; a value of the wrong type throws; true means out was written.
  bool readString(const char* key, std::string& out) const {
    const json* v = find(key);
    if (!v) return false;
    if (!v->is_string()) failValue(key, *v, "a string");
    out = v->get<std::string>();
    return true;
  }
  bool readBool(const char* key, bool& out) const {
    const json* v = find(key);
    if (!v) return false;
    if (!v->is_boolean()) failValue(key, *v, "true or false");
    out = v->get<bool>();
    return true;
  }
  // Keeps "not given" apart from false, which lets the loader choose defaults by kind for touch
  // and clip.
  bool readBool(const char* key, std::optional<bool>& out) const {
    bool b = false;
    if (!readBool(key, b)) return false;
    out = b;
    return true;
  }
  // Leaves out untouched on failure. False covers both a value that is no number and one beyond a
  // float, which is why callers run refuseHuge first.
  static bool numberOf(const json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Beyond a float's range the conversion itself is undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
  }
  // A number too large for any field (every field is a float or smaller).
  void refuseHuge(const char* key, const json& v) const {
    // Must run before numberOf: otherwise 1e39, above the float limit of about 3.4e38, would be
    // reported as "expected a number, got a number".
    if (v.is_number() && std::fabs(v.get<double>()) > FLT_MAX) fail(key, "value " + shortDump(v) + " is too large");
  }
  // Both bounds are inclusive and are compared after the conversion to float; the infinite
  // defaults mean no limit.
  bool readFloat(const char* key, float& out, float lo = -INFINITY, float hi = INFINITY) const {
    const json* v = find(key);
    if (!v) return false;
    float f = 0;
    refuseHuge(key, *v);
    if (!numberOf(*v, f)) failValue(key, *v, "a number");
    if (f < lo || f > hi) fail(key, "value " + shortDump(*v) + " is out of range " + range(lo, hi));
    out = f;
    return true;
  }
  bool readInt(const char* key, int& out, long long lo = INT32_MIN, long long hi = INT32_MAX) const {
    const json* v = find(key);
    if (!v) return false;
    long long n = 0;
    // Read as a signed value, such a number would wrap: 18446744073709551615 would turn into -1
    // and could pass the range check below.
    if (v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX)) {
      fail(key, "value " + shortDump(*v) + " is too large");
    } else if (v->is_number_integer()) {
      n = v->get<long long>();
    } else if (v->is_number_float() && std::floor(v->get<double>()) == v->get<double>() &&
               std::fabs(v->get<double>()) < 1e15) {
      // A whole float is accepted, so 3.0 reads as 3 while 3.5 fails. Below 1e15 a double holds
      // whole numbers exactly and the cast stays well inside long long.
      n = static_cast<long long>(v->get<double>());
    } else {
      failValue(key, *v, "a whole number");
    }
    // The comparison is made in long long, before the narrowing to int. A limit equal to that of
    // the 32-bit type is shown as open, so -1 with a lower bound of 0 is reported as "(at least
    // 0)".
    if (n < lo || n > hi)
      fail(key, "value " + shortDump(*v) + " is out of range " +
                    range(lo <= INT32_MIN ? -INFINITY : double(lo), hi >= INT32_MAX ? INFINITY : double(hi)));
    out = static_cast<int>(n);
    return true;
  }
  bool readOpacity(const char* key, uint8_t& out) const {
    int n = 0;
    // The bounds 0 to 255 are what make the cast to uint8_t lossless.
    if (!readInt(key, n, 0, 255)) return false;
    out = static_cast<uint8_t>(n);
    return true;
  }
  // An array of exactly `n` numbers.
  std::vector<float> numbers(const char* key, const json& v, size_t n, const std::string& expected) const {
    // The exact length is checked before any element is touched, so callers may index the result
    // up to n - 1. One bad element rejects the array, and the message shows the whole array.
    if (!v.is_array() || v.size() != n) failValue(key, v, expected);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
      refuseHuge(key, v[i]);
      if (!numberOf(v[i], out[i])) failValue(key, v, expected);
    }
    return out;
  }
  bool readVec2(const char* key, Vec2& out) const {
    const json* v = find(key);
    if (!v) return false;
    auto n = numbers(key, *v, 2, "an array of 2 numbers [x, y]");
    out = {n[0], n[1]};
    return true;
  }
  bool readVec2(const char* key, std::optional<Vec2>& out) const {
    Vec2 p;
    if (!readVec2(key, p)) return false;
    out = p;
    return true;
  }
  bool readSize(const char* key, std::optional<Size>& out) const {
    const json* v = find(key);
    if (!v) return false;
    auto n = numbers(key, *v, 2, "an array of 2 numbers [width, height]");
    // Zero passes, so [0, 10] is a valid size.
    if (n[0] < 0 || n[1] < 0) fail(key, "a size cannot be negative, got " + shortDump(*v));
    out = Size{n[0], n[1]};
    return true;
  }
  bool readScale(const char* key, Vec2& out) const {
    const json* v = find(key);
    if (!v) return false;
    float s = 0;
    // Without this, a huge number would fail numberOf, fall past the array case and be reported as
    // the wrong type. A single number sets both axes: 0.5 gives {0.5, 0.5}. Zero and negative
    // scales are accepted.
    refuseHuge(key, *v);
    if (numberOf(*v, s)) {
      out = {s, s};
      return true;
    }
    if (v->is_array()) {
      auto n = numbers(key, *v, 2, "a number or an array of 2 numbers [sx, sy]");
      out = {n[0], n[1]};
      return true;
    }
    failValue(key, *v, "a number or an array of 2 numbers [sx, sy]");
  }
  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // "#RRGGBB" or [r, g, b]; false for anything else.
  static bool parseColor(const json& v, Color3B& out) {
    int c[3] = {0, 0, 0};
    if (v.is_string()) {
      const std::string s = v.get<std::string>();
      // The length test guarantees that the indexes 1 to 6 used below exist.
      if (s.size() != 7 || s[0] != '#') return false;
      for (int i = 0; i < 3; ++i) {
        // Each pass reads one pair of digits. For "#FF8000" the second pass takes s[3] = '8' and
        // s[4] = '0', giving 8 * 16 + 0 = 128 for green.
        int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        c[i] = hi * 16 + lo;
      }
    } else if (v.is_array() && v.size() == 3) {
      for (int i = 0; i < 3; ++i) {
        // Stricter than readInt: even a whole float such as 255.0 is refused in a colour.
        if (!v[i].is_number_integer()) return false;
        long long n = v[i].get<long long>();
        if (n < 0 || n > 255) return false;
        c[i] = static_cast<int>(n);
      }
    } else {
      return false;
    }
    // Reached only when all three parts are valid, so a failed parse leaves out as it was.
    out.r = static_cast<uint8_t>(c[0]);
    out.g = static_cast<uint8_t>(c[1]);
    out.b = static_cast<uint8_t>(c[2]);
    return true;
  }
  Color3B colorOf(const char* key, const json& v) const {
    Color3B c;
    if (!parseColor(v, c)) failValue(key, v, "a colour \"#RRGGBB\" or [r, g, b] with each 0..255");
    return c;
  }
  bool readColor(const char* key, Color3B& out) const {
    const json* v = find(key);
    if (!v) return false;
    out = colorOf(key, *v);
    return true;
  }
  bool readColor(const char* key, std::optional<Color3B>& out) const {
    Color3B c;
    if (!readColor(key, c)) return false;
    out = c;
    return true;
  }
  // One of a fixed set of words; returns its index.
  bool readChoice(const char* key, std::initializer_list<const char*> words, int& out) const {
    // The result is the position in words, and callers cast it straight to an enum. The order of
    // the words must therefore match the order of the enum's values.
    const json* v = find(key);
    if (!v) return false;
    std::string list;
    int i = 0;
    for (const char* w : words) {
      if (v->is_string() && v->get<std::string>() == w) {
        out = i;
        return true;
      }
      // Collects the words already tried; when none matches, the list is complete and goes into
      // the message. No return is needed after failValue, since it never returns.
      list += (i ? ", \"" : "\"") + std::string(w) + "\"";
      ++i;
    }
    failValue(key, *v, "one of " + list);
  }

  const json& object() const { return obj_; }
  const std::string& path() const { return path_; }

 private:
  static std::string range(double lo, double hi) {
    // to_string prints six decimals, so the trailing zeros go first and then a bare point: 100
    // becomes "100.000000", then "100.", then "100". The point keeps the zeros of the whole part
    // from being stripped.
    auto num = [](double d) {
      std::string s = std::to_string(d);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    // An infinite bound means there is no limit on that side, so only the other one is shown.
    if (std::isinf(lo)) return "(at most " + num(hi) + ")";
    if (std::isinf(hi)) return "(at least " + num(lo) + ")";
    return num(lo) + ".." + num(hi);
  }

  const json& obj_;
  const std::string& file_;
  const std::string& path_;
};

// Carries the file name for messages through the recursion. It is held by reference, so the string
// must outlive the parser.
class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  // Works from the outside in: depth, path, type, field names, values, then children. Each step
  // relies on the one before; the allowed fields, for instance, depend on the type. The index is
  // the position among the siblings and serves to label nameless nodes.
  NodeDef parseNode(const json& obj, const std::string& parentPath, size_t index, bool isRoot, int depth = 1) {
    // The root counts as level 1, so exactly kMaxLayoutDepth levels are accepted. The message
    // names the parent, as this node has no path yet, and cuts a path of more than 80 bytes to 77
    // plus dots.
    if (depth > kMaxLayoutDepth) {
      std::string where = parentPath.size() > 80 ? parentPath.substr(0, 77) + "..." : parentPath;
      throw FieldError{file_ + ": node \"" + where + "\": nodes nest deeper than " +
                       std::to_string(kMaxLayoutDepth) + " levels"};
    }
    // The path first, so every later message can name the node.
    std::string label;
    // Nothing has been validated yet, so name and type are looked at without failing here; a wrong
    // type of value is reported later by the reader.
    if (obj.is_object()) {
      auto n = obj.find("name");
      if (n != obj.end() && n->is_string() && !n->get<std::string>().empty()) label = n->get<std::string>();
    }
    if (label.empty()) {
      std::string type = "node";
      if (obj.is_object()) {
        auto t = obj.find("type");
        if (t != obj.end() && t->is_string()) type = t->get<std::string>();
      }
      // A nameless Button that is the third child of "Root" gets the path "Root/Button[2]". The
      // index counts all siblings, not just the buttons. The root has no siblings and goes by its
      // type alone.
      label = isRoot ? type : type + "[" + std::to_string(index) + "]";
    }
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;

    if (!obj.is_object())
      throw FieldError{file_ + ": node \"" + path + "\": expected an object, got " + jsonTypeName(obj)};

    FieldReader r(obj, file_, path);
    NodeDef d;
    d.path = path;

    std::string type;
    if (!r.readString("type", type)) r.fail("type", "missing; every node names its type");
    auto kind = nodeKindFromName(type);
    if (!kind) {
      std::string known;
      // Panel is added by hand below because it is a second name for Layout and has no entry in
      // the table.
      for (const auto& k : kKindNames) known += std::string(known.empty() ? "" : ", ") + k.name;
      r.fail("type", "unknown type \"" + type + "\" (known: " + known + ", Panel)");
    }
    d.kind = *kind;

    const auto& allowed = allowedFields(d.kind);
    // Refuses unknown keys before reading values, so a misspelt or misplaced field stops the load
    // instead of being ignored.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (!key.empty() && key[0] == '_') continue;  // comments
      if (!allowed.count(key))
        r.fail(key, std::string("not a field of type ") + nodeKindName(d.kind));
    }

    readCommon(r, d);
    if (isWidgetKind(d.kind)) {
      r.readBool("touch", d.touch);
      r.readBool("swallow", d.swallow);
      r.readBool("enabled", d.enabled);
      r.readBool("bright", d.bright);
    }
    readKind(r, d);
    // Checked after readCommon has had its chance to fill in the size. A Layout may do without
    // one.
    if ((d.kind == NodeKind::ListView || d.kind == NodeKind::PageView) && !d.size)
      r.fail("size", std::string("missing; a ") + nodeKindName(d.kind) + " needs the size of its visible area");

    // Children come last, so a parent's own mistakes are reported before those further down. They
    // are kept in file order, which is the order buildNode attaches them in.
    if (const json* ch = r.find("children")) {
      if (!ch->is_array()) r.failValue("children", *ch, "an array of nodes");
      d.children.reserve(ch->size());
      for (size_t i = 0; i < ch->size(); ++i) d.children.push_back(parseNode((*ch)[i], path, i, false, depth + 1));
    }
    return d;
  }

 private:
  // The return values are ignored on purpose: an absent field simply keeps the default in NodeDef.
  // For a TextAtlas a size never gets this far, as the check of field names refuses it.
  void readCommon(const FieldReader& r, NodeDef& d) {
    r.readString("name", d.name);
    r.readInt("tag", d.tag);
    r.readVec2("position", d.position);
    r.readVec2("anchor", d.anchor);
    r.readSize("size", d.size);
    r.readScale("scale", d.scale);
    r.readFloat("rotation", d.rotation);
    r.readOpacity("opacity", d.opacity);
    r.readBool("visible", d.visible);
    r.readColor("color", d.color);
    r.readInt("zOrder", d.zOrder);
    r.readFloat("globalZOrder", d.globalZOrder);
    r.readBool("cascadeOpacity", d.cascadeOpacity);
    r.readBool("cascadeColor", d.cascadeColor);
  }

  // Fills capInsets, whose presence switches scaling on. Absent or false leaves it unset, true or
  // {} gives a default Rect, and {"capInsets": [4, 4, 8, 8]} gives those four numbers.
  void readScale9(const FieldReader& r, NodeDef& d) {
    const json* v = r.find("scale9");
    if (!v) return;
    if (v->is_boolean()) {
      if (v->get<bool>()) d.capInsets = Rect{};
      return;
    }
    if (!v->is_object()) r.failValue("scale9", *v, "true, false or an object {\"capInsets\": [x, y, w, h]}");
    // Keys that start with an underscore are not skipped here, unlike those of the node itself.
    for (auto it = v->begin(); it != v->end(); ++it)
      if (it.key() != "capInsets") r.fail("scale9." + it.key(), "not a field of scale9 (only capInsets)");
    // Set before the lookup, so an object without capInsets still turns scaling on.
    d.capInsets = Rect{};
    auto ci = v->find("capInsets");
    if (ci == v->end()) return;
    auto n = r.numbers("scale9.capInsets", *ci, 4, "an array of 4 numbers [x, y, width, height]");
    if (n[0] < 0 || n[1] < 0 || n[2] < 0 || n[3] < 0)
      r.fail("scale9.capInsets", "cap insets cannot be negative, got " + FieldReader::shortDump(*ci));
    d.capInsets = Rect{n[0], n[1], n[2], n[3]};
  }

  void readShadow(const FieldReader& r, NodeDef& d) {
    const json* v = r.find("shadow");
    if (!v) return;
    if (v->is_boolean()) {
      if (v->get<bool>()) d.shadow = Shadow{};
      return;
    }
    if (!v->is_object()) r.failValue("shadow", *v, "true, false or an object {color, opacity, offset, blur}");
    Shadow s;
    // Reads from the nested object but keeps the node's path, so errors still point to the node
    // that owns the shadow.
    FieldReader sr(*v, file_, r.path());
    for (auto it = v->begin(); it != v->end(); ++it) {
      const std::string& k = it.key();
      if (k != "color" && k != "opacity" && k != "offset" && k != "blur")
        r.fail("shadow." + k, "not a field of shadow (color, opacity, offset, blur)");
    }
    try {
      sr.readColor("color", s.color);
      sr.readOpacity("opacity", s.opacity);
      sr.readVec2("offset", s.offset);
      sr.readFloat("blur", s.blur, 0);
    } catch (FieldError& e) {
      // Name the nested field as "shadow.x" so the message points at it.
      auto pos = e.message.find("field \"");
      // The searched text, field plus a space and a quote, is 7 characters long, so the insertion
      // lands just inside the quote: "blur" becomes "shadow.blur". The exception is caught by
      // reference, so the bare throw passes on the changed message.
      if (pos != std::string::npos) e.message.insert(pos + 7, "shadow.");
      throw;
    }
    // Stored once all parts have been read; parts not given keep the defaults of Shadow.
    d.shadow = s;
  }

  void readText(const FieldReader& r, NodeDef& d) {
    r.readString("text", d.text);
    r.readString("font", d.font);
    r.readFloat("fontSize", d.fontSize, 1, 512);
    r.readColor("textColor", d.textColor);
    readShadow(r, d);
    int c = 0;
    // The index is cast to the enum, so these words must stay in the order of HAlign and, below,
    // VAlign. An absent field leaves the default.
    if (r.readChoice("align", {"left", "center", "right"}, c)) d.align = static_cast<HAlign>(c);
    if (r.readChoice("valign", {"top", "center", "bottom"}, c)) d.valign = static_cast<VAlign>(c);
  }

  // A character map: the picture, its cell and the character of its first
  // cell are what make the digits come out right, so none has a default.
  void readTextAtlas(const FieldReader& r, NodeDef& d) {
    if (!r.readString("image", d.image))
      r.fail("image", "missing; a TextAtlas needs the picture of its characters");
    // The key may be present with an empty string, which is refused as well. Dereferencing find is
    // fine here, because readString has just found the key.
    if (d.image.empty()) r.failValue("image", *r.find("image"), "the path of a picture");

    const json* cell = r.find("cellSize");
    if (!cell) r.fail("cellSize", "missing; a TextAtlas needs the size of one character's cell [width, height]");
    const char* cellKinds = "an array of 2 whole numbers [width, height] in picture pixels";
    if (!cell->is_array() || cell->size() != 2) r.failValue("cellSize", *cell, cellKinds);
    int wh[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
      const json& v = (*cell)[i];
      // Whole floats such as 16.0 are accepted; 16.5 is not.
      if (!v.is_number_integer() && !(v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()))
        r.failValue("cellSize", *cell, cellKinds);
      const double n = v.get<double>();
      // The range is checked on the double, before the cast, since converting a value too large
      // for int is undefined. The lower bound rules out empty cells.
      if (n < 1 || n > 4096) r.fail("cellSize", "value " + FieldReader::shortDump(v) + " is out of range 1..4096");
      wh[i] = static_cast<int>(n);
    }
    d.cellWidth = wh[0];
    d.cellHeight = wh[1];

    // The map is indexed by byte, so only single-byte characters have cells.
    auto printable = [](unsigned char c) { return c >= 0x20 && c <= 0x7E; };
    const json* start = r.find("startChar");
    if (!start) r.fail("startChar", "missing; a TextAtlas needs the character of its first cell, e.g. \"0\"");
    // The length is tested before the first byte is read. It counts bytes, so a letter such as é,
    // two bytes in UTF-8, already fails here. The unsigned cast keeps bytes above 0x7F from
    // turning negative.
    if (!start->is_string() || start->get<std::string>().size() != 1 ||
        !printable(static_cast<unsigned char>(start->get<std::string>()[0])))
      r.failValue("startChar", *start, "a string of one ASCII character such as \"/\" or \"0\"");
    d.startChar = start->get<std::string>()[0];

    r.readString("text", d.text);
    // Checks every byte, so one character outside 0x20 to 0x7E rejects the whole text. An absent
    // or empty text passes.
    for (unsigned char c : d.text)
      if (!printable(c))
        r.fail("text", "a TextAtlas draws ASCII characters only, got " + FieldReader::shortDump(*r.find("text")));
  }

  void readPanel(const FieldReader& r, NodeDef& d) {
    r.readString("image", d.image);
    readScale9(r, d);
    r.readColor("bgColor", d.bgColor);
    r.readOpacity("bgOpacity", d.bgOpacity);
    r.readBool("clip", d.clip);
  }

  // Must stay in step with allowedFields. A field read here but missing there is refused before it
  // gets this far; one listed there but not read here would be accepted without effect.
  void readKind(const FieldReader& r, NodeDef& d) {
    int c = 0;
    switch (d.kind) {
      case NodeKind::Node:
        break;
      case NodeKind::Sprite:
      case NodeKind::ImageView:
        r.readString("image", d.image);
        r.readBool("flipX", d.flipX);
        r.readBool("flipY", d.flipY);
        if (d.kind == NodeKind::ImageView) readScale9(r, d);
        break;
      case NodeKind::Layout:
        readPanel(r, d);
        r.readBool("coverScreen", d.coverScreen);
        break;
      case NodeKind::Button:
        r.readString("normal", d.normal);
        r.readString("pressed", d.pressed);
        r.readString("disabled", d.disabled);
        readScale9(r, d);
        r.readString("text", d.text);
        r.readString("font", d.font);
        r.readFloat("fontSize", d.fontSize, 1, 512);
        r.readColor("textColor", d.textColor);
        readShadow(r, d);
        r.readFloat("pressedZoom", d.pressedZoom, -0.5f, 1);
        break;
      case NodeKind::Text:
        readText(r, d);
        break;
      case NodeKind::TextAtlas:
        readTextAtlas(r, d);
        break;
      case NodeKind::TextField:
        r.readString("text", d.text);
        r.readString("font", d.font);
        r.readFloat("fontSize", d.fontSize, 1, 512);
        r.readColor("textColor", d.textColor);
        r.readString("placeholder", d.placeholder);
        r.readColor("placeholderColor", d.placeholderColor);
        // Zero is the smallest length accepted, and the upper end is that of a 32-bit int.
        r.readInt("maxLength", d.maxLength, 0);
        r.readBool("caret", d.caret);
        break;
      case NodeKind::LoadingBar:
        r.readString("image", d.image);
        readScale9(r, d);
        r.readFloat("percent", d.percent, 0, 100);
        if (r.readChoice("direction", {"left", "right"}, c)) d.barDirection = static_cast<BarDirection>(c);
        break;
      case NodeKind::CheckBox:
        r.readString("image", d.image);
        r.readString("selectedImage", d.selectedImage);
        r.readBool("selected", d.selected);
        break;
      case NodeKind::ListView: {
        readPanel(r, d);
        if (r.readChoice("direction", {"vertical", "horizontal"}, c)) d.direction = static_cast<ListDirection>(c);
        r.readFloat("margin", d.margin, 0);
        // The direction must be read first, because it decides which gravity words are valid. A
        // vertical list takes "left" and a horizontal one "top"; both have index 0 and give the
        // same ListGravity value. Using the other direction's word is an error, except for
        // "center", which both share.
        const bool vertical = d.direction == ListDirection::Vertical;
        if (vertical ? r.readChoice("gravity", {"left", "center", "right"}, c)
                     : r.readChoice("gravity", {"top", "center", "bottom"}, c))
          d.gravity = static_cast<ListGravity>(c);
        break;
      }
      case NodeKind::PageView:
        readPanel(r, d);
        // The file's 0.01 rounds to the same float as the bound, so the lowest value itself is
        // accepted.
        r.readFloat("turnThreshold", d.turnThreshold, 0.01f, 1);
        break;
    }
  }

  const std::string& file_;
};

// Thrown by the reading callback when the document nests too deeply.
struct TooDeep {};

// Trims nlohmann's "[json.exception.parse_error.101] parse error at" prefix.
std::string syntaxMessage(const std::string& what) {
  // Only the bracketed identifier and the space after it are removed, so the message goes on with
  // "parse error at". Text that does not start with a bracket is returned unchanged.
  std::string s = what;
  auto close = s.find("] ");
  if (!s.empty() && s[0] == '[' && close != std::string::npos) s = s.substr(close + 2);
  return s;
}

}  // namespace

const char* nodeKindName(NodeKind k) {
  for (const auto& kn : kKindNames)
    if (kn.kind == k) return kn.name;
  return "Node";
}

// Panel is an alias: it yields Layout, and later messages about such a node call it Layout. The
// match is exact, so "button" is unknown.
std::optional<NodeKind> nodeKindFromName(const std::string& name) {
  if (name == "Panel") return NodeKind::Layout;
  for (const auto& kn : kKindNames)
    if (name == kn.name) return kn.kind;
  return std::nullopt;
}

// Runs in stages, each returning at the first problem with error set and root left empty: syntax,
// repeated keys, top-level fields, version, then the node tree.
LayoutParseResult parseLayout(std::string_view text, const std::string& file) {
  LayoutParseResult res;
  json doc;
  // A key given twice in one object would silently lose the first value.
  std::vector<std::set<std::string>> keysByDepth;
  std::string duplicate;
  // Called by the JSON library while it reads. The depth is 0 for the outermost value, so exactly
  // kMaxJsonDepth levels pass. The sets form a stack with one entry per open object; arrays add
  // none, as they have no keys.
  auto onEvent = [&](int depth, json::parse_event_t ev, json& parsed) {
    // Refused while reading, before a deep document is built or walked.
    if ((ev == json::parse_event_t::object_start || ev == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TooDeep{};
    switch (ev) {
      case json::parse_event_t::object_start:
        keysByDepth.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!keysByDepth.empty()) keysByDepth.pop_back();
        break;
      case json::parse_event_t::key:
        // For {"a": 1, "a": 2} the second insert reports that "a" is already there. Separate
        // objects have separate sets, so siblings may use the same keys. Only the first repeated
        // key is remembered.
        if (!keysByDepth.empty() && !keysByDepth.back().insert(parsed.get<std::string>()).second &&
            duplicate.empty())
          duplicate = parsed.get<std::string>();
        break;
      default:
        break;
    }
    // Returning true tells the library to keep the value; false would drop it from the document.
    return true;
  };
  try {
    doc = json::parse(text.begin(), text.end(), onEvent);
  } catch (const TooDeep&) {
    res.error = file + ": malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return res;
  } catch (const json::exception& e) {
    res.error = file + ": malformed JSON: " + syntaxMessage(e.what());
    return res;
  }
  // Tested only after a complete read, so a syntax error anywhere in the text is reported in
  // preference to a repeated key.
  if (!duplicate.empty()) {
    res.error = file + ": malformed JSON: the key \"" + duplicate + "\" appears twice in one object";
    return res;
  }
  if (!doc.is_object()) {
    res.error = file + ": expected an object {\"version\": 1, \"root\": {...}} at the top, got " +
                jsonTypeName(doc);
    return res;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "version" && it.key() != "root" && (it.key().empty() || it.key()[0] != '_')) {
      res.error = file + ": unknown top-level field \"" + it.key() + "\" (only version and root)";
      return res;
    }
  }
  auto ver = doc.find("version");
  if (ver == doc.end()) {
    res.error = file + ": field \"version\": missing; this format is version " + std::to_string(kLayoutVersion);
    return res;
  }
  // The type test comes first: get would throw on a string, and nothing here would catch it. A
  // float such as 1.0 is refused as well.
  if (!ver->is_number_integer() || ver->get<long long>() != kLayoutVersion) {
    res.error = file + ": field \"version\": this loader reads version " + std::to_string(kLayoutVersion) +
                ", got " + ver->dump();
    return res;
  }
  auto root = doc.find("root");
  if (root == doc.end()) {
    res.error = file + ": field \"root\": missing; the layout's root node goes there";
    return res;
  }
  try {
    Parser p(file);
    // The empty parent path makes the root's own label the start of every path. The result is
    // assigned after the whole tree has been read, so a failure leaves root unset.
    res.root = p.parseNode(*root, "", 0, true);
  } catch (const FieldError& e) {
    res.error = e.message;
  } catch (const std::exception& e) {
    // Catches what is not a field error, such as a failed lookup in the table of fields, so that
    // it too ends as a message.
    res.error = file + ": " + e.what();
  }
  return res;
}

}  // namespace eng::ui
