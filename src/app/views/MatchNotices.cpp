#include "app/views/MatchNotices.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr eng::Color3B kNameColor{255, 255, 0};
constexpr eng::Color3B kSecondsColor{255, 0, 0};

struct Piece {
  std::string text;
  std::optional<eng::Color3B> color;
  std::string name;
};

// One line of pieces side by side: piece i starts at the summed widths of
// the pieces before it, each anchored at its left middle on y = 0 of the
// returned node. Answers the node and the line's width in design points.
std::pair<eng::NodePtr, float> layLine(const std::vector<Piece>& pieces) {
  auto line = eng::Node::create();
  float x = 0;
  for (const auto& p : pieces) {
    auto t = eng::ui::Text::create(p.text, "", MatchNotices::kFontSize);
    t->setAnchorPoint(eng::Vec2(0, 0.5f));
    t->setPosition(x, 0);
    // Light text on the dark panel carries the game's drop shadow.
    t->enableShadow();
    if (p.color) t->setTextColor(*p.color);
    if (!p.name.empty()) t->setName(p.name);
    line->addChild(t);
    x += t->getContentSize().width;
  }
  return {line, x};
}

// The string a text node shows, for the kinds of text the notices use.
std::optional<std::string> shownText(eng::Node* node) {
  if (auto* t = dynamic_cast<eng::ui::Text*>(node)) return t->getString();
  if (auto* l = dynamic_cast<eng::Label*>(node)) return l->getString();
  return std::nullopt;
}

std::optional<int> parseInt(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Whole seconds of a span in milliseconds, rounded down (towards minus
// infinity, also for a negative span).
long long floorSeconds(long long millis) {
  long long q = millis / 1000;
  if (millis % 1000 != 0 && millis < 0) --q;
  return q;
}

}  // namespace

MatchNotices::MatchNotices(NoticeHost& host) : host_(host) {}

eng::Node* MatchNotices::screen() const {
  eng::Node* s = host_.noticeScreen();
  if (!s)
    eng::logLine("MatchNotices: the match screen has no view node yet; the notice is skipped");
  return s;
}

bool MatchNotices::active() const { return G().match.isOnLine && !leaving_; }

eng::Node* MatchNotices::notice() const {
  eng::Node* s = host_.noticeScreen();
  return s ? s->getChildByName(kPanelName) : nullptr;
}

void MatchNotices::removeNotice() {
  if (auto* n = notice()) n->removeFromParent();
}

std::optional<long long> MatchNotices::parseMillis(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // Digits only: no sign, no fraction, no exponent.
  if (b == e || !std::isdigit(static_cast<unsigned char>(text[b]))) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  if (ec != std::errc() || end != text.data() + e) return std::nullopt;
  return v;
}

// [SECTION] texts ---------------------------------------------------------------

std::pair<eng::NodePtr, float> MatchNotices::getDisconnectText(const std::string& name,
                                                               int seconds) {
  return layLine({
      {dtq_language(string_Player) + " ", std::nullopt, ""},
      {name + " ", kNameColor, ""},
      {dtq_language(string_disconnect) + " ", std::nullopt, ""},
      {std::to_string(seconds), kSecondsColor, kSecondsName},
  });
}

std::pair<eng::NodePtr, float> MatchNotices::getleaveText(const std::string& name) {
  return layLine({
      {dtq_language(string_Player) + " ", std::nullopt, ""},
      {name + " ", kNameColor, ""},
      {dtq_language(string_Hadleave), std::nullopt, ""},
  });
}

std::pair<eng::Node*, eng::Node*> MatchNotices::cteateTextLayer(const std::string& kind,
                                                                const std::string& name,
                                                                int seconds) {
  if (!G().match.isOnLine) return {nullptr, nullptr};
  std::pair<eng::NodePtr, float> line;
  if (kind == kDisconnect) {
    line = getDisconnectText(name, seconds);
  } else if (kind == kLeave) {
    line = getleaveText(name);
  } else {
    eng::logLine("MatchNotices: no notice of the kind \"" + kind +
                 "\" (use \"disconnect\" or \"leave\")");
    return {nullptr, nullptr};
  }
  eng::Node* scr = screen();
  if (!scr) return {nullptr, nullptr};

  auto panel =
      UI::createLayout(eng::Size(kPanelWidth, kPanelHeight), eng::Color3B::black(), kPanelOpacity);
  panel->setName(kPanelName);
  // Dims the whole screen on every shape, not only the 1280 x 960 rectangle.
  panel->setCoverScreen(true);
  // The match below cannot be touched while a notice is up.
  panel->setTouchEnabled(true);
  panel->setSwallowTouches(true);
  auto& [text, width] = line;
  text->setName(kTextName);
  // Centred across the panel (whose centre is at (640, 480) of its space).
  text->setPosition(kPanelWidth / 2 - width / 2, kPanelHeight / 2);
  panel->addChild(text);
  UI::moveCenter(panel.get());

  // One notice at a time, whichever path asked for it.
  removeNotice();
  panel->setGlobalZOrder(kPanelGlobalZ);
  scr->addChild(panel, kPanelZ);
  return {panel.get(), text.get()};
}

// [SECTION] countdown -----------------------------------------------------------

eng::Node* MatchNotices::showCountdown(const std::string& name, int seconds) {
  eng::Node* panel = cteateTextLayer(kDisconnect, name, seconds).first;
  if (!panel) return nullptr;
  auto count = std::make_shared<int>(seconds);
  std::weak_ptr<int> alive = alive_;
  // The timer lives on the panel: removing the notice ends it.
  UI::repeatEvery(panel, kCountdownTag, 1.0f, [this, alive, panel, count] {
    if (alive.expired() || !active()) return false;
    --*count;
    UI::setNodeString(panel->findDescendant(kSecondsName), std::to_string(*count));
    if (Util::isNetworkConnected()) {
      G().match.isNetWork = true;
      panel->removeFromParent();
      return false;
    }
    if (*count < 0) {
      leaveToLobby();
      return false;
    }
    return true;
  });
  return panel;
}

void MatchNotices::leaveToLobby() {
  leaving_ = true;
  G().match.isOnLine = false;
  host_.openLobby();
}

// [SECTION] entry points --------------------------------------------------------

void MatchNotices::setNetWorkState(const std::string& name, bool connected) {
  if (!active()) return;
  if (connected) {
    G().match.isNetWork = true;
    removeNotice();
    return;
  }
  if (notice()) return;
  G().match.isNetWork = false;
  showCountdown(name, kCountFrom);
}

void MatchNotices::setTimeFunc(const std::string& millis) {
  if (!active()) return;
  std::optional<long long> away = parseMillis(millis);
  if (!away) {
    eng::logLine("MatchNotices: the background time \"" + millis +
                 "\" is not a whole number of milliseconds; ignored");
    return;
  }
  if (*away < kShortStay) return;

  // What is left of a count already running carries over to the new notice.
  long long left = kCountFrom * 1000LL;
  if (eng::Node* n = notice()) {
    if (auto s = shownText(n->findDescendant(kSecondsName)))
      if (auto v = parseInt(*s)) left = *v * 1000LL;
  }
  removeNotice();

  eng::Node* scr = screen();
  if (!scr) return;
  // A newer return supersedes one still waiting, so two notices never stack.
  scr->stopAllActionsByTag(kReturnTag);
  std::weak_ptr<int> alive = alive_;
  auto wait = eng::Sequence::create(eng::DelayTime::create(kReturnDelay),
                                    eng::CallFunc::create([this, alive, t = *away, left] {
                                      if (!alive.expired()) afterReturn(t, left);
                                    }));
  wait->setTag(kReturnTag);
  scr->runAction(wait);
}

void MatchNotices::afterReturn(long long awayMillis, long long leftMillis) {
  if (!active()) return;
  if (awayMillis > kLongStay) {
    // The opponent "left" during the long stay: show it, freeze the match,
    // and abandon it a moment later.
    cteateTextLayer(kLeave, G().player.AIName, 0);
    leaving_ = true;
    host_.unScheduleGame();
    host_.AIStop();
    eng::Node* scr = screen();
    if (!scr) return;
    std::weak_ptr<int> alive = alive_;
    auto wait = eng::Sequence::create(eng::DelayTime::create(kLeaveDelay),
                                      eng::CallFunc::create([this, alive] {
                                        if (!alive.expired()) leaveToLobby();
                                      }));
    wait->setTag(kLeaveTag);
    scr->runAction(wait);
    return;
  }
  // A stay longer than the count had left would give a negative count; it
  // starts at 0 instead, so the first tick still decides (online: gone,
  // offline: the lobby) without ever showing a negative number.
  long long secs = floorSeconds(leftMillis - awayMillis);
  if (secs < 0) secs = 0;
  if (secs > INT_MAX) secs = INT_MAX;
  // The match goes on behind this notice: isNetWork is left as it is.
  showCountdown(G().player.UserName, int(secs));
}

void MatchNotices::aiOffLine() {
  if (!active()) return;
  if (eng::randomInt(1, kLossDraws) != kLossHit) return;
  if (!G().match.isNetWork) return;

  eng::Node* before = notice();
  G().match.isNetWork = false;
  setNetWorkState(G().player.AIName, false);
  eng::Node* after = notice();
  // With a notice already up, none was added: the loss's end removes nothing.
  opponentNotice_ =
      (after && after != before) ? after->weak_from_this() : std::weak_ptr<eng::Node>();

  eng::Node* scr = screen();
  if (!scr) return;
  int seconds = eng::randomInt(kLossMin, kLossMax);
  // An earlier loss's end still waiting would cut this one short.
  scr->stopAllActionsByTag(kOpponentBackTag);
  std::weak_ptr<int> alive = alive_;
  auto back = eng::Sequence::create(eng::DelayTime::create(float(seconds)),
                                    eng::CallFunc::create([this, alive] {
                                      if (alive.expired()) return;
                                      if (auto n = opponentNotice_.lock(); n && n->getParent())
                                        n->removeFromParent();
                                      opponentNotice_.reset();
                                      G().match.isNetWork = true;
                                    }));
  back->setTag(kOpponentBackTag);
  scr->runAction(back);
}

}  // namespace game
