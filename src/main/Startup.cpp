#include "main/Startup.h"

#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/data/Globals.h"
#include "app/dialog/ExitDialog.h"
#include "app/dialog/Nickname.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/util/RankUtil.h"
#include "app/util/Util.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/store/KeyValueStore.h"
#include "main/Automation.h"
#include "main/FakeNative.h"
#include "main/LogFile.h"
#include "main/MyApp.h"
#include "main/Script.h"
#include "main/SelfPlay.h"
#include "packages/mvc/SceneBase.h"

namespace game {
namespace {

// In the save folder, beside the store: the window's size and full screen.
constexpr const char* kWindowStateFile = "window.json";
// The title bar's icon, drawn by the asset generator.
constexpr const char* kWindowIcon = "icon/billiards-256.png";  // the desktop icon's largest size

// Sets what the lobby or the level select would set before a match of
// `mode` (already checked by the option parser).
void applyMatchMode(const std::string& mode) {
  auto& m = G().match;
  std::string kind = mode;
  m.isOnLine = false;
  if (kind.rfind("online-", 0) == 0) {
    m.isOnLine = true;
    kind = kind.substr(7);
    // The simulated online opponent: a nickname and one of the computer avatars.
    G().player.CurPlayer = eng::randomInt(1, 6);
    G().player.AIName = "Player" + std::to_string(eng::randomInt(1000, 9999));
  }
  if (kind.rfind("level:", 0) == 0) {
    m.cur_mode = mode_level;
    m.curLevel = std::stoi(kind.substr(6));
  } else if (kind == "9ball") {
    m.cur_mode = mode_sing9;
  } else if (kind == "snooker") {
    m.cur_mode = mode_singS;
  } else {
    m.cur_mode = mode_sing8;
  }
  useGeometry(tableKindOfMode(m.cur_mode));
}

bool isDir(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder of the running binary: the resources are built beside it.
std::string exeDir(const char* argv0) {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Where the pictures, sounds and layouts are: beside the binary in a build
// folder, or in ../share/billiards of an installed prefix (found from the
// binary's own location, so a moved prefix still works).
std::optional<std::string> findDataDir(const std::string& exe) {
  for (const std::string& d : {exe, exe + "/../share/billiards"}) {
    if (isDir(d + "/gen") && isDir(d + "/res")) return d;
  }
  return std::nullopt;
}

// The script's text, or nothing with the reason in `why`. A folder opens as
// a file on Linux and reads as empty, which would run nothing and pass.
std::optional<std::string> readScript(const std::string& file, std::string& why) {
  if (file == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    if (std::cin.bad()) {
      why = "cannot read the script from standard input";
      return std::nullopt;
    }
    return ss.str();
  }
  if (isDir(file)) {
    why = "the script \"" + file + "\" is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read the script \"" + file + "\"";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    why = "cannot read the script \"" + file + "\"";
    return std::nullopt;
  }
  return ss.str();
}

// Reads the stored values the shared globals start from.
void loadStoredConstants() {
  auto& store = DefaultUtil::store();
  StoredConstants sc;
  // A stored name is shown as the card would have saved it: an old or
  // hand-edited store must not draw a name past its box. One that shows
  // nothing counts as never saved.
  if (store.typeOf(Nickname::kUserNameKey) == eng::KeyValueStore::ValueType::String) {
    std::string name = Nickname::fromStored(DefaultUtil::getString(Nickname::kUserNameKey, ""));
    if (!name.empty()) sc.UserName = std::move(name);
  }
  sc.headimage = DefaultUtil::getInteger("headimage", -1);
  sc.curCue = DefaultUtil::getInteger("curCue", 1);
  sc.singleLevel = DefaultUtil::getInteger("singleLevel", 1);
  // A newly drawn avatar is written back at once so it stays the same next launch.
  if (applyStoredConstants(sc)) DefaultUtil::putInteger("headimage", G().player.headimage);
}

void installSceneHooks() {
  SceneBase::stepFlagsProvider = [] {
    const auto& m = G().match;
    return StepFlags{m.isPause, m.isWorldRun, m.OnSimulating};
  };
  SceneBase::enterMusicHook = [] { AudioUtil::playMusic(Music_1, true); };
}

// Everything the frame loop uses. Natively it lives for runGame's call; in a
// browser the page drives the frames after runGame has returned, so it lives
// on with the page.
struct GameSession {
  explicit GameSession(const Options& options) : o(options) {}
  const Options o;
  eng::AppHost host;
  std::shared_ptr<FakeNative> fake;
  std::unique_ptr<MyApp> app;
  std::unique_ptr<ScriptRunner> runner;
  int status = 0;

  // One frame's script work; false when the program should end.
  bool scriptFrame() {
    if (!runner) return !o.headless;
    try {
      auto st = runner->beforeFrame();
      if (st == ScriptRunner::State::Quit) return false;
      if (st == ScriptRunner::State::Done) {
        runner.reset();
        return !o.headless;  // headless, the end of the script ends the program
      }
    } catch (const ScriptFailure& f) {
      std::cerr << "billiards: script line " << f.line << ": " << f.reason << "\n";
      status = 3;
      return false;
    } catch (const std::exception& e) {
      std::cerr << "billiards: script line " << runner->currentLine() << ": " << e.what() << "\n";
      status = 3;
      return false;
    }
    return true;
  }
};

}  // namespace

int runGame(const Options& o, const char* argv0) {
  // Resources: the generated pictures and sounds first, then the hand-written files.
  const std::string dir = exeDir(argv0);
  const auto data = findDataDir(dir);
  if (!data) {
    std::cerr << "billiards: the resources are missing: neither " << dir << "/gen and " << dir
              << "/res (a build folder) nor " << dir << "/../share/billiards (an installed game); build with `make`\n";
    return 1;
  }
  eng::FileUtils::getInstance().setSearchPaths({*data + "/gen", *data + "/res"});

  // A windowed run also keeps its log lines in a file a player can send.
  if (!o.headless) LogFile::install(defaultLogPath());

  // The script is read and checked before anything starts, so a typo costs nothing.
  std::vector<ScriptCommand> commands;
  bool haveScript = !o.script.empty();
  if (haveScript) {
    std::string why;
    auto text = readScript(o.script, why);
    if (!text) {
      std::cerr << "billiards: " << why << "\n";
      return 2;
    }
    ScriptError err;
    auto parsed = parseScript(*text, err);
    if (!parsed) {
      std::cerr << "billiards: script line " << err.line << ": " << err.reason << "\n";
      return 3;
    }
    commands = std::move(*parsed);
  }

  const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  auto session = std::make_unique<GameSession>(o);
  eng::AppHost& host = session->host;
  eng::HostConfig hc;
  hc.headless = o.headless;
  hc.screenW = o.screenW;
  hc.screenH = o.screenH;
  if (!o.headless) {
    // The window keeps its size and full screen from launch to launch, unless
    // this launch asked for a screen size of its own.
    if (!o.screenGiven) hc.windowStateFile = dataDir + "/" + kWindowStateFile;
    hc.iconFile = eng::FileUtils::getInstance().fullPathForFilename(kWindowIcon);
  }
  std::string error;
  if (!host.init(hc, error)) {
    std::cerr << "billiards: " << error << "\n";
    return 1;
  }
  // The exit dialog's "Quit" ends the frame loop, windowed or headless.
  ExitDialog::endApplication = [&host] { host.quit(); };

  const uint64_t seed = o.seed ? *o.seed : static_cast<uint64_t>(std::time(nullptr));
  std::shared_ptr<FakeNative>& fake = session->fake;
  std::unique_ptr<MyApp>& app = session->app;
  const char* step = "seeding";
  try {
    eng::Random::instance().seed(seed);

    step = "loading the services";
    if (o.nativeFake) {
      fake = std::make_shared<FakeNative>();
      eng::NativeBridge::install(fake);
    }
    if (!DefaultUtil::open(dataDir)) {
      // Nothing has been written or changed on disk: the game stops before
      // the player could do anything that would not be kept.
      switch (DefaultUtil::store().openError()) {
        case eng::KeyValueStore::OpenError::InUse:
          throw std::runtime_error("the save folder \"" + dataDir +
                                   "\" is in use by another running copy of the game; close that one first "
                                   "(or give this one another --data-dir)");
        case eng::KeyValueStore::OpenError::Unreadable:
          throw std::runtime_error("the saves in \"" + dataDir +
                                   "\" cannot be read (see the line above); they are left as they are");
        default:
          throw std::runtime_error("cannot open the save store in \"" + dataDir + "\"");
      }
    }
    AudioUtil::create(std::shared_ptr<eng::AudioEngine>(eng::createAudioEngine(o.headless)));
    // The player record reads and writes through the settings store; the lobby loads it on its first entry.
    // Every experience gain submits the total to the leaderboard.
    GameDataStore::install([](int total) { RankUtil::commit_leader(total); });

    step = "loading the data";
    loadStoredConstants();
    if (o.difficulty) G().player.singleLevel = *o.difficulty;
    // Self-play: the difficulty is the autopilot's, the computer plays at
    // the opponent's, from the first match on (the match screen that the
    // first frame builds reads it).
    if (o.selfplay && o.opponent) G().player.singleLevel = *o.opponent;

    step = "starting the native bridge";
    G().settings.Platform = o.nativeFake ? "android" : kBuildPlatform;
    registerNativeCallbacks();

    step = "choosing the language";
    if (o.lang) eng::Device::setLanguageTagOverride(*o.lang);
    Util::getCurLanguage();
    Util::getCurLanguageFromJava();

    if (!o.mode.empty()) {
      step = "setting up the match mode";
      applyMatchMode(o.mode);
      // The lobby is skipped: the record it would load on its first entry is read now.
      GameDataStore::loadAll();
    }

    step = "entering the first scene";
    registerViews();
    installSceneHooks();
    app = std::make_unique<MyApp>(AppConfig(), seed);
    app->start();
    app->run(o.selfplay ? std::string("MainScene") : o.scene);
  } catch (const std::exception& e) {
    eng::log("start-up stopped while %s: %s", step, e.what());
    std::cerr << "billiards: start-up stopped while " << step << ": " << e.what() << "\n";
    return 1;
  }

  if (o.selfplay) {
    int selfplayStatus = 1;
    try {
      selfplayStatus = runSelfPlay(o, host);
    } catch (const std::exception& e) {
      std::cerr << "billiards: self-play stopped: " << e.what() << "\n";
    }
    host.shutdown();
    return selfplayStatus;
  }

  if (haveScript) session->runner = std::make_unique<ScriptRunner>(std::move(commands), host, fake.get());

  if (o.headless) {
    if (!session->runner) host.step(eng::kFixedFrameTime);  // start-up through its first frame
    while (!host.quitRequested() && session->scriptFrame()) host.step(eng::kFixedFrameTime);
  } else {
#ifdef __EMSCRIPTEN__
    // The page calls the frames from now on; the session stays with it.
    GameSession* s = session.release();
    s->host.runWindowed([s] {
      if (!s->scriptFrame()) s->host.quit();
    });
    return 0;
#else
    GameSession* s = session.get();
    host.runWindowed([s] {
      if (!s->scriptFrame()) s->host.quit();
    });
#endif
  }
  const int status = session->status;
  host.shutdown();
  return status;
}

}  // namespace game
