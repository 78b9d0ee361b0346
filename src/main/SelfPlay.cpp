/*
 * Plays the requested matches by stepping the host one fixed frame at a time, then prints the
 * totals as JSON. The match screen reports strokes and match ends through two static callbacks
 * that update local counters, and the loop looks at the result after each frame. The callbacks
 * refer to those locals, so they are cleared once the loop is done.
 */
#include "main/SelfPlay.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/data/Constants.h"
#include "app/data/Globals.h"
#include "app/util/DefaultUtil.h"
#include "app/views/Autopilot.h"
#include "app/views/MainScene.h"
#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "main/Options.h"

namespace game {

// Besides 0 and 1, returns 2 when the stroke log cannot be opened and 3 when writing it fails. A
// lost match is a normal outcome and does not change the status.
int runSelfPlay(const Options& o, eng::AppHost& host, const SelfPlayLimits& limits) {
  const auto wallStart = std::chrono::steady_clock::now();
  // The start-up's first frame puts the match screen in its scene.
  host.step(eng::kFixedFrameTime);
  MainScene* screen = MainScene::self_;
  if (!screen || !screen->Table) {
    std::cerr << "billiards: self-play could not start the match screen\n";
    return 1;
  }
  // Without --difficulty the autopilot plays at the stored difficulty (the
  // global may already hold the opponent's, Startup).
  const int people = std::clamp(o.difficulty.value_or(DefaultUtil::getInteger("singleLevel", 1)), easy, hard);
  // With --difficulty 2 alone both sides play at 2; adding --opponent 3 gives 2 for the autopilot
  // and 3 for the computer.
  const int ai = std::clamp(o.opponent.value_or(people), easy, hard);
  // The computer reads its difficulty when a match starts: start-up gave
  // it the opponent's (Startup), and every replay below reads it again.
  G().player.singleLevel = ai;
  screen->setAutopilot(people);

  std::ofstream log;
  // Opened before the callbacks are set and any match is counted, so a bad path ends the run early
  // with nothing to undo.
  if (!o.logFile.empty()) {
    log.open(o.logFile);
    if (!log) {
      std::cerr << "billiards: cannot write the stroke log \"" << o.logFile << "\"\n";
      return 2;
    }
  }

  int matches = 0, peopleWins = 0, aiWins = 0, unfinished = 0, fouls = 0, strokes = 0, potted = 0;
  // Counts strokes that reported a problem, not balls.
  int unaccounted = 0;
  // A stroke log that could not be written (a full disk) fails the run.
  bool logFailed = false;
  std::string firstProblem;
  // Empty while a match is running, then true if the people side won and false if the computer
  // did.
  std::optional<bool> result;
  MainScene::onMatchEnd = [&](bool won) { result = won; };
  MainScene::onStroke = [&](const MainScene::StrokeEnd& s) {
    ++strokes;
    potted += s.potted;
    if (s.foul) ++fouls;
    if (!s.problem.empty()) {
      ++unaccounted;
      // `matches` rises only after a match ends, so the current one is number matches + 1. Only
      // the first problem is kept for the summary.
      if (firstProblem.empty()) firstProblem = "match " + std::to_string(matches + 1) + ": " + s.problem;
    }
    if (log.is_open() && !logFailed) {
      // The stroke number runs on across matches instead of restarting.
      nlohmann::json line{{"match", matches + 1}, {"stroke", strokes}, {"by", s.byPeople ? "people" : "ai"},
                          {"potted", s.potted}, {"foul", s.foul}};
      if (!s.problem.empty()) line["problem"] = s.problem;
      if (!s.byPeople) {
        line["variant"] = s.aiVariant;
        line["cue"] = s.aiCue;
      }
      log << line.dump() << "\n";
      logFailed = !log;
    }
  };

  long long frames = 0;
  // With the default limit this is 1800 * 60 = 108000 frames.
  const long long framesPerMatch = static_cast<long long>(limits.matchSeconds * 60);
  while (matches < o.games && !logFailed) {
    long long f = 0;
    result.reset();
    // Stops at the frame that delivers a result, and that frame is counted in `f`.
    for (; f < framesPerMatch && !result; ++f) host.step(eng::kFixedFrameTime);
    frames += f;
    ++matches;
    if (!result) {
      ++unfinished;
      eng::log("self-play: match %d did not end within %.0f s", matches, limits.matchSeconds);
    } else if (*result) {
      ++peopleWins;
    } else {
      ++aiWins;
    }
    // Skipped after the last match, so no extra one is started. A match cut short is also followed
    // by a replay.
    if (matches < o.games) screen->replay();
  }
  MainScene::onMatchEnd = nullptr;
  MainScene::onStroke = nullptr;
  if (log.is_open()) {
    // Buffered lines may reach the disk only now, so a write error can first show after closing.
    log.close();
    logFailed = logFailed || !log;
  }
  if (logFailed) {
    std::cerr << "billiards: cannot write the stroke log \"" << o.logFile << "\" (is the disk full?)\n";
    return 3;
  }

  // Wall time includes the start-up frame and setup above, while `frames` counts match frames
  // only.
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  nlohmann::json out{{"mode", o.mode},
                     {"matches", matches},
                     {"wins", {{"people", peopleWins}, {"ai", aiWins}}},
                     {"unfinished", unfinished},
                     {"strokes", strokes},
                     {"fouls", fouls},
                     {"potted", potted},
                     {"unaccounted", unaccounted},
                     {"frames", frames},
                     {"gameSeconds", frames / 60.0},
                     {"wallSeconds", wall},
                     {"difficulty", people},
                     {"opponent", ai}};
  if (G().match.cur_mode == mode_level) out["passes"] = peopleWins;
  if (!firstProblem.empty()) out["firstProblem"] = firstProblem;
  std::cout << out.dump() << std::endl;
  return unfinished == 0 && unaccounted == 0 ? 0 : 1;
}

}  // namespace game
