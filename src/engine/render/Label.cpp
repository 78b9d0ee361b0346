/*
 * Lays out text and rasterizes it in two separate steps. Setters that affect measurement run the
 * layout at once: it opens the font at the design size, wraps the text and sets the content size.
 * The bitmap waits for a draw, when the renderer scale is known, and uses the font at the scaled
 * size. Both steps take fonts from one process-wide cache. The glyphs are white, so shadow,
 * outline and text are quads of one texture with different tints, and changing those colours needs
 * no new bitmap.
 */
#include "engine/render/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cctype>
#include <cstring>
#include <set>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// [SECTION] fonts ------------------------------------------------------------

bool ensureTtf() {
  // The initializer runs once, so a failed start is logged once and remembered for later requests.
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log("label: cannot start the font library: %s", TTF_GetError());
    return false;
  }();
  return ok;
}

// Open fonts by (resource path, pixel size), kept for the process's life: a
// game uses a handful of faces and sizes. Closed at exit so leak checkers
// see a clean end.
// A font belongs to the font library's session: once the library has been
// shut down (the platform does so at exit) its fonts are gone and must not
// be closed again.
struct FontCache {
  std::map<std::pair<std::string, int>, TTF_Font*> fonts;
  // Paths already logged as failing. Keyed without the size and kept by closeAll(), so a missing
  // font gives one line however often it is asked for.
  std::set<std::string> reported;
  void closeAll() {
    if (TTF_WasInit())
      for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
  }
  ~FontCache() {
    closeAll();
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontCache& fontCache() {
  static FontCache cache;
  return cache;
}

TTF_Font* fontFor(const std::string& path, int pixelSize) {
  FontCache& cache = fontCache();
  auto& fonts = cache.fonts;
  auto& reported = cache.reported;
  if (!ensureTtf()) return nullptr;
  // A size that rounds to 0 is raised to 1 before the key is made, so both share one entry.
  pixelSize = std::max(1, pixelSize);
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  const std::string full = FileUtils::getInstance().fullPathForFilename(path);
  TTF_Font* f = nullptr;
  std::string reason;
  if (full.empty()) reason = "not found in the search paths";
  else {
    f = TTF_OpenFont(full.c_str(), pixelSize);
    if (!f) reason = TTF_GetError();
  }
  if (!f) {
    if (reported.insert(path).second)
      log("label: cannot load font \"%s\": %s", path.c_str(), reason.c_str());
    return nullptr;  // not cached: a font copied in later is found
  }
  fonts[key] = f;
  return f;
}

bool hasFontExtension(const std::string& name) {
  auto ends = [&](const char* ext) {
    size_t n = std::strlen(ext);
    if (name.size() < n) return false;
    // The extensions are given in lower case, so folding the name alone makes "A.TTF" match. The
    // cast matters because tolower is undefined for negative char values.
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i]) return false;
    return true;
  };
  return ends(".ttf") || ends(".ttc") || ends(".otf");
}

// [SECTION] UTF-8 ------------------------------------------------------------

// Decodes the code point at s[i] and advances i; malformed bytes count as one
// character each so nothing loops or reads past the end.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the sequence length; a stray continuation byte or an impossible
  // lead byte gives 0.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + size_t(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits; each following byte then adds six. E4 B8 AD goes 0x4,
  // 0x138, 0x4E2D.
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((cc >> 6) != 0x2) {
      // Skips the lead byte alone, so the byte that broke the sequence is decoded on its own next.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(len);
  return cp;
}

bool isCJK(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0xA4CF) ||   // radicals, punctuation, kana, unified ideographs, Yi
         (cp >= 0xAC00 && cp <= 0xD7AF) ||   // Hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||   // compatibility forms
         (cp >= 0xFF00 && cp <= 0xFFEF) ||   // fullwidth forms
         (cp >= 0x20000 && cp <= 0x3FFFF);   // supplementary ideographs
}

int textWidth(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  // A failed measurement counts as width 0, which the wrapping treats as fitting.
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Greedy wrapping at spaces, and between CJK characters, which break anywhere.
// A word wider than the line is cut between characters.
void wrapParagraph(TTF_Font* font, const std::string& para, int maxWidth,
                   std::vector<std::string>& out) {
  // Text that fits is kept as it is, trailing spaces included. An empty paragraph also ends here
  // and adds an empty line, so blank lines keep their height.
  if (maxWidth <= 0 || textWidth(font, para) <= maxWidth) {
    out.push_back(para);
    return;
  }
  // Units: runs of non-space, non-CJK characters; single spaces; single CJK characters.
  std::vector<std::string> units;
  for (size_t i = 0; i < para.size();) {
    size_t start = i;
    uint32_t cp = nextCodePoint(para, i);
    if (cp == ' ' || isCJK(cp)) {
      units.push_back(para.substr(start, i - start));
      continue;
    }
    while (i < para.size()) {
      // Decodes ahead with a second index, so the space or CJK character that ends the run is left
      // for the next unit.
      size_t j = i;
      uint32_t n = nextCodePoint(para, j);
      if (n == ' ' || isCJK(n)) break;
      i = j;
    }
    units.push_back(para.substr(start, i - start));
  }
  std::string line;
  // With characters 10 wide and a limit of 30, "ab cd" collects "ab " (trailing spaces are not
  // measured), finds "ab cd" too wide, emits "ab" and starts again with "cd".
  for (const std::string& u : units) {
    std::string candidate = line + u;
    // An empty line accepts any unit, even one too wide, so the loop always advances; the check
    // below then sends an oversized unit on to be cut. Spaces are dropped at the start of a line.
    if (line.empty() || textWidth(font, trimRight(candidate)) <= maxWidth) {
      if (!(line.empty() && u == " ")) line = candidate;
      if (textWidth(font, trimRight(line)) <= maxWidth) continue;
    } else {
      out.push_back(trimRight(line));
      line = (u == " ") ? "" : u;
      if (textWidth(font, line) <= maxWidth) continue;
    }
    // `line` is one unit too wide for a line of its own: cut it by characters.
    std::string piece;
    for (size_t i = 0; i < line.size();) {
      size_t start = i;
      nextCodePoint(line, i);
      std::string ch = line.substr(start, i - start);
      // Requiring a non-empty piece puts at least one character on each line, however narrow the
      // limit.
      if (!piece.empty() && textWidth(font, piece + ch) > maxWidth) {
        out.push_back(piece);
        piece.clear();
      }
      piece += ch;
    }
    // The remainder stays open so that following units can join it: "abcdefg" at three characters
    // per line emits "abc" and "def" and continues from "g".
    line = piece;
  }
  out.push_back(trimRight(line));
}

}  // namespace

// [SECTION] label ------------------------------------------------------------

Label::Label(const std::string& text, const std::string& fontPath, float fontSize, Size dimensions,
             TextHAlignment h, TextVAlignment v)
    : text_(text), fontName_(fontPath), fontSize_(fontSize), dimensions_(dimensions), hAlign_(h),
      vAlign_(v) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  relayout();
}

Label::~Label() = default;

void Label::closeFonts() { fontCache().closeAll(); }

bool Label::needsCJKFont(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (isCJK(nextCodePoint(utf8, i))) return true;
  return false;
}

std::string Label::getResolvedFontName() const {
  // Tested first, so one CJK character overrides even an explicit font for the whole label. A
  // change of text can therefore change the metrics as well as the lines.
  if (needsCJKFont(text_)) return kFontCJK;
  if (fontName_.empty() || !hasFontExtension(fontName_)) return kFontRegular;
  return fontName_;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

void Label::setFontName(const std::string& fontPath) {
  if (fontPath == fontName_) return;
  fontName_ = fontPath;
  relayout();
}

void Label::setFontSize(float points) {
  if (points == fontSize_) return;
  fontSize_ = points;
  relayout();
}

void Label::enableShadow(Color4B color, Size offset, float blur) {
  (void)blur;
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
}

void Label::enableOutline(Color4B color, float width) {
  outline_ = true;
  outlineColor_ = color;
  outlineWidth_ = width;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  // Line positions are baked into the bitmap, so it must be made again, but no measurement changes
  // and the layout stands.
  textureDirty_ = true;
}

void Label::setHorizontalAlignment(TextHAlignment h) {
  hAlign_ = h;
  textureDirty_ = true;
}

// Needs no new bitmap: vertical alignment just moves the finished quad in draw().
void Label::setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
  relayout();
}

// relayout() names Node::setContentSize explicitly to get past this override.
void Label::setContentSize(Size s) { (void)s; }

void Label::relayout() {
  textureDirty_ = true;
  lines_.clear();
  lineWidths_.clear();
  TTF_Font* font = fontFor(getResolvedFontName(), int(std::lround(fontSize_)));
  fontValid_ = font != nullptr;
  if (!font) {
    lineHeight_ = 0;
    Node::setContentSize(Size());
    return;
  }
  lineHeight_ = float(TTF_FontLineSkip(font));
  if (!text_.empty()) {
    // Rounded down so the limit stays inside the box: 120.7 wraps at 120. A width below 1 becomes
    // 0, which wrapParagraph takes as no limit.
    const int wrap = int(std::floor(dimensions_.width));
    size_t start = 0;
    while (true) {
      size_t nl = text_.find('\n', start);
      std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      // Text with CRLF line ends would otherwise keep the carriage return as a character.
      if (!para.empty() && para.back() == '\r') para.pop_back();
      wrapParagraph(font, para, wrap, lines_);
      // Checked after the paragraph is added, so "a\n" yields two lines, the second empty.
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  float widest = 0;
  for (const std::string& l : lines_) {
    lineWidths_.push_back(float(textWidth(font, l)));
    widest = std::max(widest, lineWidths_.back());
  }
  // Each side is decided on its own: three lines of height 28 with dimensions 200 by 0 give 200 by
  // 84.
  Size s(dimensions_.width > 0 ? dimensions_.width : widest,
         dimensions_.height > 0 ? dimensions_.height : float(lines_.size()) * lineHeight_);
  Node::setContentSize(s);
}

void Label::rebuildTexture(float pixelScale) {
  // Cleared before the early returns, so a failed attempt is not repeated every frame; it waits
  // for a relevant change or a new scale.
  textureDirty_ = false;
  texScale_ = pixelScale;
  texture_.reset();
  if (lines_.empty()) return;
  // At scale 1.5 a 24 point label opens the font at 36 pixels. The lines found at the design size
  // are reused, so a window resize does not rewrap the text.
  TTF_Font* font = fontFor(getResolvedFontName(), int(std::lround(fontSize_ * pixelScale)));
  if (!font) return;
  const int skip = TTF_FontLineSkip(font);
  std::vector<SDL_Surface*> rendered;
  int width = 0;
  for (const std::string& l : lines_) {
    SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255});
    // Null entries are stored too, keeping index i matched to line i so that an empty line still
    // holds its row.
    rendered.push_back(s);
    if (s) width = std::max(width, s->w);
  }
  const int height = skip * int(lines_.size());
  if (width > 0 && height > 0) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas) {
      SDL_FillRect(canvas, nullptr, 0);
      for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Aligns lines against the widest one: with widths 100 and 60, the shorter starts at 20
        // when centred and at 40 when right-aligned.
        int x = hAlign_ == TextHAlignment::Left ? 0
                : hAlign_ == TextHAlignment::Center ? (width - s->w) / 2
                                                     : width - s->w;
        SDL_Rect dst{x, int(i) * skip, s->w, s->h};
        // Copies colour and alpha unchanged; blending onto the transparent canvas would darken the
        // soft glyph edges.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, nullptr, canvas, &dst);
      }
      texture_ = Texture::createFromSurface(canvas, "label:" + text_.substr(0, 32));
      SDL_FreeSurface(canvas);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  if (!fontValid_ || lines_.empty() || state.opacity == 0) return;
  const float scale = renderer.scale() > 0 ? renderer.scale() : 1;
  // The bitmap is made on the first visible draw after a change, and again when the scale moves by
  // more than the tolerance.
  if (textureDirty_ || std::fabs(texScale_ - scale) > 1e-4f) rebuildTexture(scale);
  if (!texture_) return;
  const Size cs = getContentSize();
  // Converts pixels back to points: a bitmap 300 pixels wide at scale 1.5 covers 200 points.
  const float bw = texture_->getPixelsWide() / scale, bh = texture_->getPixelsHigh() / scale;
  // Places the bitmap as one block in the content box, completing the alignment done inside it: a
  // block 120 wide in a box of 200 starts at 40 when centred.
  float x = hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? (cs.width - bw) / 2 : cs.width - bw;
  // With y up, Top needs the larger offset: a block 60 high in a box of 100 sits at 40 for Top, 20
  // for Center and 0 for Bottom.
  float y = vAlign_ == TextVAlignment::Top ? cs.height - bh
            : vAlign_ == TextVAlignment::Center ? (cs.height - bh) / 2 : 0;
  const Rect full(0, 0, 1, 1);
  auto at = [&](float dx, float dy) { return Rect(x + dx, y + dy, bw, bh); };
  Texture* tex = texture_.get();
  if (shadow_) {
    // Follows the node's opacity but not its colour: alpha 128 at opacity 128 gives 64.
    Color4B c(shadowColor_.r, shadowColor_.g, shadowColor_.b,
              uint8_t(shadowColor_.a * state.opacity / 255));
    renderer.drawQuad(tex, state.world, at(shadowOffset_.width, shadowOffset_.height), full, c,
                      BlendMode::Normal, state.globalZ);
  }
  if (outline_) {
    Color4B c(outlineColor_.r, outlineColor_.g, outlineColor_.b,
              uint8_t(outlineColor_.a * state.opacity / 255));
    const float w = outlineWidth_;
    // Shortens the diagonal offsets so all eight copies lie at distance w: for width 2 they move
    // about 1.41 along each axis.
    const float d = w * 0.7071f;
    const Vec2 offs[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const Vec2& o : offs)
      renderer.drawQuad(tex, state.world, at(o.x, o.y), full, c, BlendMode::Normal, state.globalZ);
  }
  // Drawn last so that the text covers the middle of its shadow and outline copies.
  renderer.drawQuad(tex, state.world, at(0, 0), full, modulate(state.color, state.opacity, textColor_),
                    BlendMode::Normal, state.globalZ);
}

}  // namespace eng
