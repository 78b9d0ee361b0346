// Every screen and dialog on every shape of phone the resolution policy
// gives: the 16:9 design screen, a 4:3 tablet (letterboxed), the tallest
// canvas fitted by width (just above 4:3) and two long phones (20:9 and
// 21:9, fitted by height). Each tour drives the real binary headless through
// a group of screens, takes a screenshot of each (kept in build/screenshots
// as shape_<tour>_<what>_<WxH>.png for people to look at) and checks two
// faults a player sees at once on a phone of another shape:
//   - an uncovered border: the renderer's black showing at an edge of the
//     visible canvas because a background or a dimming layer stops short;
//   - a parked control in view: the force control or the fine-angle wheel,
//     put away during the opponent's turn, still showing at an edge (or
//     caught across it).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

// [SECTION] the tours -------------------------------------------------------------------------------

// One screenshot: what leads to it from the previous one, and what must be
// open when it is taken.
struct Step {
  const char* what;
  std::string script;
  std::vector<const char*> views = {};  // dialogs (views) that must be open
  bool controlsAway = false;            // the opponent's turn: both controls parked outside the canvas
};

struct Tour {
  const char* name;
  std::vector<std::string> args;
  std::string record;  // the stored player record to start from; "" for a new player
  std::vector<Step> steps;
  bool match = false;  // a match screen: the controls are checked
};

// A new player's record with plenty of coins (a cue can be bought), one point
// short of level 2 (the next result levels up) and the slot machine's counter
// full (the next result opens it). Fields as stored, 1-based: level, coins,
// energy, experience, level experience, ..., slot experience.
const std::string kRichRecordNearLevelUp = "1,5000,5,0,99,0,0,0,0,0,0,100000";

// The autopilot plays the person's side until the result shows; the match
// ends well within these game seconds (and the dialog then stays open).
constexpr const char* kPlayToTheEnd = "autoplay on 3\nwait 900\nautoplay off\n";
// The slot machine over a result: spin, wait for the reels, claim.
constexpr const char* kClaimTheSlot = "tapnode btn_spin\nwait 7\ntapnode btn_spin\nwait 3\n";

std::vector<Tour> tours() {
  return {
      {"lobby",
       {},
       "",
       {{"loading", "wait 0.5\n"},
        {"login", "wait 3\n", {"Loginbouns"}},
        {"lobby", "tapnode receivebtn\nwait 4\n"},
        {"single", "tapnode single\nwait 0.6\n"},
        {"online", "key back\nwait 0.5\ntapnode online\nwait 0.6\n"},
        {"search", "tapnode onlinebox/btn_mode_8\nwait 1.2\n"},
        {"settings", "tapnode cancel\nwait 0.5\ntapnode setbtn\nwait 0.6\n", {"SettingDialog"}},
        {"exit", "key back\nwait 0.5\nkey back\nwait 0.6\n", {"ExitDialog"}},
        {"achievements", "key back\nwait 0.6\ntapnode achievebtn\nwait 1\n", {"AchievemtView"}},
        {"profile", "key back\nwait 0.8\ntapnode main_box/player\nwait 1\n", {"InfoView"}}}},
      {"levels",
       {"--scene", "LevelScene"},
       "",
       {{"select", "wait 0.6\n"}, {"unlock", "tapnode level2\nwait 0.8\n", {"LockLV"}}}},
      // Seed 7: the computer breaks, so the controls start put away.
      {"match",
       {"--scene", "MainScene", "--mode", "8ball"},
       kRichRecordNearLevelUp,
       {{"opponent", "wait 1.5\n", {}, true},
        {"menu", "tapnode settingbtn\nwait 0.6\n"},
        {"cues", "key back\nwait 0.5\ntapnode cuebtn\nwait 1\n", {"ChooseCue"}},
        {"newcue", "tapnode cue2/btn2\nwait 1\n", {"ChooseCue", "GetNewCue"}},
        {"slot", std::string("tapnode GetNewCue/Layer/Panel/cuebox/okbtn\nwait 0.5\ntapnode closebtn\nwait 1\n") +
                     kPlayToTheEnd,
         {"DialogWin", "SlotDialog"}},
        {"result", kClaimTheSlot, {"DialogWin"}}},
       true},
      // A challenge level: the person alone, aiming, then the spin panel.
      {"level",
       {"--scene", "MainScene", "--mode", "level:6"},
       "",
       {{"aiming", "wait 2\n"},
        {"help", "tapnode helpbtn\nwait 1\n", {"HelpLayer"}},
        {"spin", "key back\nwait 0.6\ntapnode gasserbtn\nwait 0.8\n"}},
       true},
      // The first lesson's own stroke passes level 1.
      {"levelresult", {"--scene", "MainScene", "--mode", "level:1"}, "",
       {{"result", "wait 3\naim 141.1\nstrike 90\nwait 15\n", {"LevelResult"}}}, true},
      {"snooker", {"--scene", "MainScene", "--mode", "snooker"}, "", {{"result", "autoplay on 3\nwait 2400\nautoplay off\n", {"GameResult"}}}, true},
      // Online: the notice of a lost network, then the result with the slot
      // machine and the level-up the seeded record brings.
      {"online",
       {"--scene", "MainScene", "--mode", "online-8ball", "--native", "fake"},
       kRichRecordNearLevelUp,
       {{"notice", "wait 2\nset native.network false\nnative putCurNetWorkState false\nwait 1\n"},
        {"slot", std::string("set native.network true\nnative putCurNetWorkState true\nwait 1\n") + kPlayToTheEnd,
         {"OnlineResult", "SlotDialog"}},
        {"result", kClaimTheSlot, {"OnlineResult"}}},
       true},
  };
}

struct Shape {
  int w, h;
};

const Shape kShapes[] = {{1280, 720}, {1024, 768}, {1350, 1000}, {2400, 1080}, {2520, 1080}};

// [SECTION] reading the screenshots ---------------------------------------------------------------------

class Picture {
 public:
  explicit Picture(const std::string& path) {
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
      rgba_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
    }
  }
  ~Picture() {
    if (rgba_) SDL_FreeSurface(rgba_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return rgba_ != nullptr; }
  int width() const { return rgba_->w; }
  int height() const { return rgba_->h; }
  // The renderer's clear colour: nothing was drawn on this pixel.
  bool uncovered(int x, int y) const {
    const uint8_t* p = static_cast<const uint8_t*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }

 private:
  SDL_Surface* rgba_ = nullptr;
};

// The share of uncovered pixels along each edge of the visible canvas, one
// pixel inside it (rounding of the letterbox must not count).
struct EdgeReport {
  double left = 0, right = 0, bottom = 0, top = 0;
  double worst() const { return std::max({left, right, bottom, top}); }
};

EdgeReport edges(const Picture& p, const eng::Resolution& res) {
  const int x0 = int(res.offset.x) + 1, y0 = int(res.offset.y) + 1;
  const int x1 = int(res.offset.x + res.visible.width * res.scale) - 2;
  const int y1 = int(res.offset.y + res.visible.height * res.scale) - 2;
  auto column = [&](int x) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += p.uncovered(x, y);
    return double(n) / (y1 - y0 + 1);
  };
  auto row = [&](int y) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += p.uncovered(x, y);
    return double(n) / (x1 - x0 + 1);
  };
  // Picture rows run downwards: y0 is the canvas's top.
  return {column(x0), column(x1), row(y1), row(y0)};
}

// The horizontal extent of a control about its position, from the match
// layout (its size, anchor and scale), design points.
struct Extent {
  float left = 0, right = 0;
};

const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children"))
    for (const auto& c : node["children"])
      if (const auto* f = findNode(c, name)) return f;
  return nullptr;
}

Extent extentOf(const std::string& name) {
  static const nlohmann::json layout =
      readJson(std::string(BILLIARDS_SOURCE_DIR) + "/res/MainScene/MainScene.json")["root"];
  const nlohmann::json* n = findNode(layout, name);
  if (!n) return {};
  const float w = (*n)["size"][0].get<float>();
  // Layouts anchor at their corner unless told otherwise.
  const float ax = n->contains("anchor") ? (*n)["anchor"][0].get<float>() : 0.0f;
  float sx = 1;
  if (n->contains("scale")) sx = (*n)["scale"].is_array() ? (*n)["scale"][0].get<float>() : (*n)["scale"].get<float>();
  return {ax * w * sx, (1 - ax) * w * sx};
}

// [SECTION] the test ----------------------------------------------------------------------------------------

std::string shotDir() {
  const std::string d = std::string(BILLIARDS_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(d);
  return d;
}

class ScreenShapes : public ::testing::TestWithParam<std::tuple<int, Shape>> {};

TEST_P(ScreenShapes, EveryScreenCoversTheCanvasAndKeepsParkedControlsOutOfView) {
  const Tour tour = tours()[size_t(std::get<0>(GetParam()))];
  const Shape shape = std::get<1>(GetParam());
  const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
  const eng::Resolution res = eng::computeResolution(shape.w, shape.h);
  TempDir dir;
  if (!tour.record.empty()) {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(dir.file("data")));
    ASSERT_TRUE(store.putString("GameData", tour.record));
  }
  auto shot = [&](const Step& s) {
    return shotDir() + "/shape_" + tour.name + "_" + s.what + "_" + size + ".png";
  };
  std::string script;
  for (const Step& s : tour.steps) {
    script += s.script + "screenshot " + shot(s) + "\ndump " + dir.file(std::string(s.what) + ".json") + "\n";
    if (tour.match)
      for (const char* control : {"forcebtn", "angleBtn"})
        script += std::string("node ") + control + " " + dir.file(std::string(s.what) + "_" + control + ".json") + "\n";
  }
  std::vector<std::string> args = baseArgs(dir, {"--screen", size});
  args.insert(args.end(), tour.args.begin(), tour.args.end());
  auto r = runGame(dir, args, script);
  ASSERT_EQ(r.status, 0) << r.err;

  for (const Step& s : tour.steps) {
    SCOPED_TRACE(std::string(tour.name) + " " + s.what + " at " + size);
    const auto dump = readJson(dir.file(std::string(s.what) + ".json"));
    for (const char* view : s.views) {
      const auto& open = dump["views"];
      EXPECT_NE(std::find(open.begin(), open.end(), view), open.end()) << view << " is not open: " << open.dump();
    }
    const float visW = dump["visibleSize"][0].get<float>();
    EXPECT_FLOAT_EQ(visW, res.visible.width);

    Picture p(shot(s));
    ASSERT_TRUE(p.ok()) << IMG_GetError();
    ASSERT_EQ(p.width(), shape.w);
    ASSERT_EQ(p.height(), shape.h);
    const EdgeReport e = edges(p, res);
    // A few dark pixels may be picture; an uncovered border is a whole edge.
    EXPECT_LT(e.worst(), 0.02) << "uncovered border (share of black along the edge): left " << e.left << ", right "
                               << e.right << ", bottom " << e.bottom << ", top " << e.top;

    if (!tour.match) continue;
    for (const char* control : {"forcebtn", "angleBtn"}) {
      const auto node = readJson(dir.file(std::string(s.what) + "_" + control + ".json"));
      if (!node["shown"].get<bool>()) continue;
      const Extent ext = extentOf(control);
      const float x = node["x"].get<float>(), minX = x - ext.left, maxX = x + ext.right;
      const bool outside = maxX <= 0 || minX >= visW, inside = minX >= 0 && maxX <= visW;
      if (s.controlsAway)
        EXPECT_TRUE(outside) << control << " is parked in view: x " << minX << ".." << maxX << " of " << visW;
      else
        EXPECT_TRUE(outside || inside) << control << " is caught across the canvas's edge: x " << minX << ".."
                                       << maxX << " of " << visW;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ToursAndShapes, ScreenShapes,
                         ::testing::Combine(::testing::Range(0, int(tours().size())), ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                           const Shape s = std::get<1>(info.param);
                           return std::string(tours()[size_t(std::get<0>(info.param))].name) + "_" +
                                  std::to_string(s.w) + "x" + std::to_string(s.h);
                         });

}  // namespace
