/*
 * Holds the game's own texts in three language columns and answers lookups by string id. The
 * constant rows are copied once, on first use, into a map keyed by id; dtq_language finds the row
 * there and LanguageRow::text picks the column. The dtq_format pair does the same lookup, then
 * hands the pattern through formatText to substitute, which puts the value where the placeholder
 * stands. After the map is built, the only state that changes here is the set of missing ids
 * already logged; the language is read from CurrentLanguageType at the time of each call.
 */
#include "app/data/tq_billiardlanguage.h"

#include <set>
#include <string_view>

#include "engine/core/Log.h"

namespace game {
namespace {

// One row as plain pointers to string literals, so that kRows can be constexpr and needs no
// construction at start-up. The rows are initialized by position, and the last four fields share
// one type: swapping two of them here without swapping them in every row would still compile, but
// would show texts in the wrong language.
struct RowText {
  // Must be unique in kRows. The map is filled by assignment, so a second row with the same id
  // would silently replace the first. Gaps are harmless, such as the one between 26 and 30,
  // because lookups go by key and not by position.
  int id;
  // Carried into LanguageRow for people reading the table; text() never selects it.
  const char* des;
  const char* CH;
  const char* EN;
  const char* TW;
};

// Rows in id order. Format rows carry exactly one "%d" or "%s" in every
// column; no other row contains a placeholder.
constexpr RowText kRows[] = {
    // General screens: lobby, profile, result dialogs.
    {1, "lobby", "关卡", "Levels", "關卡"},
    {2, "lobby, profile", "单机", "Single", "單機"},
    {3, "lobby, profile", "联网", "Online", "聯網"},
    {4, "lobby matching", "取消", "Cancel", "取消"},
    {5, "profile", "保存成功", "Save successfully", "保存成功"},
    {6, "result", "分数", "Score", "分數"},
    {7, "online result", "主页", "Menu", "主頁"},
    {8, "online result", "重新匹配", "New Game", "重新匹配"},
    {9, "online result", "再来一局", "Ready", "再來壹局"},
    {10, "online result", "离开", "Leave", "離開"},
    {11, "profile", "信息", "Details", "信息"},
    {12, "profile", "更换", "Modify", "更換"},
    {13, "profile avatar", "头像", "Avatar", "頭像"},
    {14, "profile", "昵称", "Nickname", "昵稱"},
    {15, "profile", "总计", "Total", "總計"},
    {16, "profile", "总局数", "Play Times", "總局數"},
    {17, "profile", "胜利场", "Win", "勝利場"},
    {18, "profile", "一杆清桌", "Link", "壹桿清桌"},
    {19, "profile", "经验", "Exp", "經驗"},
    {20, "profile", "胜率", "Win Rate", "勝率"},
    {21, "lobby difficulty", "简单", "Easy", "簡單"},
    {22, "lobby difficulty", "普通", "Medium", "普通"},
    {23, "lobby difficulty", "困难", "Hard", "困難"},
    {24, "lobby rule set", "8球", "8-ball", "8球"},
    {25, "lobby rule set", "9球", "9-ball", "9球"},
    {26, "lobby rule set", "斯诺克", "Snooker", "斯諾克"},

    // Match screen: challenge counters, menu, challenge help.
    {30, "challenge level label", "关卡", "Level", "關卡"},
    {31, "challenge shot counter", "杆数", "Shots", "桿數"},
    {32, "settings, match menu", "音乐", "Music", "音樂"},
    {33, "settings, match menu", "音效", "Sound", "音效"},
    {34, "match menu", "重玩", "Replay", "重玩"},
    {35, "match menu", "返回", "Back", "返回"},
    {36, "challenge help",
     "在限定杆数内打进全部绿球即可过关。只判定整局挑战中母球碰到的第一颗球；母球或黑球落袋则失败。",
     "Pot every green within the shot limit. Only the first ball the cue ball touches in the attempt is "
     "judged; potting the cue ball or the black fails at any shot.",
     "在限定桿數內打進全部綠球即可過關。只判定整局挑戰中母球碰到的第一顆球；母球或黑球落袋則失敗。"},
    {37, "challenge help", "绿球：目标球，全部打进即可过关。", "Green: the targets. Pot them all to pass.",
     "綠球：目標球，全部打進即可過關。"},
    {38, "challenge help", "黄、棕、蓝、粉球：可以先碰，也可以打进，不影响结果；可借它们撞进绿球。",
     "Yellow, brown, blue, pink: free to hit first and to pot; play one onto a green to pot it.",
     "黃、棕、藍、粉球：可以先碰，也可以打進，不影響結果；可借它們撞進綠球。"},
    {39, "challenge help", "红球：若是整局挑战中母球碰到的第一颗球即失败；打进无影响。",
     "Red: the attempt fails if it is the first ball hit; potting one does nothing.",
     "紅球：若是整局挑戰中母球碰到的第一顆球即失敗；打進無影響。"},
    {40, "challenge help", "黑球：作为挑战中第一颗被碰到的球或落袋，都会失败。",
     "Black: the attempt fails if it is the first ball hit, or whenever it is potted.",
     "黑球：作為挑戰中第一顆被碰到的球或落袋，都會失敗。"},

    // Match prompts.
    {41, "match prompt", "轮到你击球", "It's your turn", "輪到你擊球"},
    {42, "match prompt", "轮到对手击球", "Your opponent's turn", "輪到對手擊球"},
    {43, "match prompt", "继续击球", "Turn continues", "繼續擊球"},
    {44, "match prompt", "犯规！对手获得自由球", "Foul! Your opponent has ball in hand",
     "犯規！對手獲得自由球"},
    {45, "match prompt", "由你开球，祝你好运！", "You break. Good luck!", "由你開球，祝你好運！"},
    {46, "match prompt", "对手开球", "Your opponent breaks", "對手開球"},
    {47, "match ball group", "你打全色球", "You play solids", "你打全色球"},
    {48, "match ball group", "你打花色球", "You play stripes", "你打花色球"},
    {49, "match prompt", "超时", "Time out", "超時"},

    // Cue chooser and new-cue dialog.
    {50, "cue chooser", "球杆", "Cues", "球桿"},
    {51, "cue chooser", "力度更大，瞄准线更长", "More power and a longer aim line",
     "力度更大，瞄準線更長"},
    {52, "cue chooser", "最大力度，最长瞄准线", "Top power and the longest aim line",
     "最大力度，最長瞄準線"},
    {53, "new cue", "恭喜获得新球杆！", "You got a new cue!", "恭喜獲得新球桿！"},
    {54, "cue chooser", "力度", "Power", "力度"},
    {55, "cue chooser", "瞄准", "Aim", "瞄準"},
    {56, "cue chooser", "使用中", "In use", "使用中"},
    {57, "cue chooser, level lock", "金币不足", "Not enough coins", "金幣不足"},
    {58, "cue chooser", "使用", "Use", "使用"},

    // Online notices, lobby toast, settings.
    {60, "online notice", "已断线，等待重连", "lost connection, waiting", "已斷線，等待重連"},
    {61, "online notice", "玩家", "Player", "玩家"},
    {62, "lobby matching", "网络未连接，请检查网络后重试",
     "No network. Check your connection and try again.", "網絡未連接，請檢查網絡後重試"},
    {63, "settings", "设置", "Settings", "設置"},
    {64, "exit dialog", "确定要退出游戏吗？", "Do you want to quit the game?", "確定要退出遊戲嗎？"},
    {65, "exit dialog", "退出", "Quit", "退出"},

    {70, "new cue, avatar chooser", "确定", "OK", "確定"},
    {71, "profile", "昵称不能为空", "Nickname cannot be empty", "昵稱不能為空"},
    {72, "computer opponent name", "机器人", "Robot", "機器人"},
    {73, "online notice", "已离开游戏", "has left the game", "已離開遊戲"},
    {74, "lobby matching", "未知", "Unknown", "未知"},
    {75, "match prompt", "犯规！对手得分", "Foul! Your opponent scores", "犯規！對手得分"},
    {76, "match timeout toast", "连续超时%d次", "Time out! %d in a row", "連續超時%d次"},
    {77, "match timeout toast", "连续超时3次将判负", "3 timeouts in a row lose the game",
     "連續超時3次將判負"},
    {78, "online result", "连续超时3次，本局判负", "3 timeouts in a row: game lost",
     "連續超時3次，本局判負"},
    {79, "match prompt", "对手犯规，你获得自由球", "Opponent fouled. Ball in hand!",
     "對手犯規，你獲得自由球"},
    {80, "match prompt", "对手犯规，你获得罚分", "Opponent fouled. Penalty points to you!",
     "對手犯規，你獲得罰分"},
    {81, "level result", "下一关", "Next", "下一關"},
    {82, "level-up dialog", "升级了！", "Level Up!", "升級了！"},
    {83, "result heading: won", "你赢了！", "You win!", "你贏了！"},
    {84, "result heading: lost", "你输了", "You lose", "你輸了"},
    {85, "level result heading: passed", "过关成功！", "Level passed!", "過關成功！"},
    {86, "level result heading: failed", "挑战失败", "Level failed", "挑戰失敗"},

    // Achievements: descriptions (each filled with its goal), view, buttons.
    {90, "achievement: levels passed", "通过%d个关卡", "Pass %d challenge levels", "通過%d個關卡"},
    {91, "achievement: stars", "在单机8球和9球对局中获得%d颗星",
     "Collect %d stars in single 8-ball and 9-ball games", "在單機8球和9球對局中獲得%d顆星"},
    {92, "achievement: best combo", "一轮连续打进%d球", "Pot %d balls in one turn",
     "一輪連續打進%d球"},
    {93, "achievement: online win run", "联网对战连胜%d局", "Win %d online games in a row",
     "聯網對戰連勝%d局"},
    {94, "achievement: experience in one game", "单局获得%d点经验", "Earn %d Exp in one game",
     "單局獲得%d點經驗"},
    {95, "achievements view", "成就", "Achievements", "成就"},
    {96, "achievements view, login bonus", "领取", "Claim", "領取"},
    {97, "achievements view", "前往", "Go", "前往"},
    {99, "achievement: login days", "累计登录%d天", "Log in on %d days", "累計登錄%d天"},

    // Achievement names, five steps per kind.
    {100, "achievement name: levels passed", "闯关新手", "Level Rookie", "闖關新手"},
    {101, "achievement name: levels passed", "闯关能手", "Level Hunter", "闖關能手"},
    {102, "achievement name: levels passed", "闯关高手", "Level Expert", "闖關高手"},
    {103, "achievement name: levels passed", "闯关大师", "Level Master", "闖關大師"},
    {104, "achievement name: levels passed", "闯关传奇", "Level Legend", "闖關傳奇"},
    {110, "achievement name: stars", "初露锋芒", "Rising Star", "初露鋒芒"},
    {111, "achievement name: stars", "摘星者", "Star Collector", "摘星者"},
    {112, "achievement name: stars", "星光闪耀", "Shining Star", "星光閃耀"},
    {113, "achievement name: stars", "群星璀璨", "Star Cluster", "群星璀璨"},
    {114, "achievement name: stars", "超级巨星", "Superstar", "超級巨星"},
    {120, "achievement name: best combo", "手感火热", "On a Roll", "手感火熱"},
    {121, "achievement name: best combo", "连击能手", "Combo Maker", "連擊能手"},
    {122, "achievement name: best combo", "连击高手", "Combo Pro", "連擊高手"},
    {123, "achievement name: best combo", "连击大师", "Combo Master", "連擊大師"},
    {124, "achievement name: best combo", "连击之王", "Combo King", "連擊之王"},
    {130, "achievement name: online win run", "连胜起步", "Back to Back", "連勝起步"},
    {131, "achievement name: online win run", "连胜达人", "Win Streak", "連勝達人"},
    {132, "achievement name: online win run", "势不可挡", "Unstoppable", "勢不可擋"},
    {133, "achievement name: online win run", "称霸赛场", "Dominator", "稱霸賽場"},
    {134, "achievement name: online win run", "所向无敌", "Invincible", "所向無敵"},
    {140, "achievement name: experience in one game", "小有收获", "Good Game", "小有收穫"},
    {141, "achievement name: experience in one game", "收获颇丰", "Big Haul", "收穫頗豐"},
    {142, "achievement name: experience in one game", "满载而归", "Rich Reward", "滿載而歸"},
    {143, "achievement name: experience in one game", "经验爆棚", "Exp Surge", "經驗爆棚"},
    {144, "achievement name: experience in one game", "传奇之战", "Legendary Game", "傳奇之戰"},
    {150, "achievement name: login days", "忠实玩家", "Loyal Player", "忠實玩家"},

    // Login bonus.
    {170, "login bonus", "连续登录，奖励更丰厚！", "Log in every day for bigger rewards!",
     "連續登錄，獎勵更豐厚！"},
    {178, "login bonus day title", "第%d天", "Day %d", "第%d天"},

    // Tutorial chat bubbles on the spin button, one per level 2 to 5; "|" breaks lines.
    {190, "tutorial level 2: draw", "点击加塞按钮，|在母球下方加塞（低杆），|母球击球后会往回缩。",
     "Tap the spin button.|Put the hit point low (draw):|the cue ball will roll back.",
     "點擊加塞按鈕，|在母球下方加塞（低桿），|母球擊球後會往回縮。"},
    {192, "tutorial level 3: follow", "点击加塞按钮，|在母球上方加塞（高杆），|母球击球后会继续向前。",
     "Tap the spin button.|Put the hit point high (follow):|the cue ball will roll on.",
     "點擊加塞按鈕，|在母球上方加塞（高桿），|母球擊球後會繼續向前。"},
    {196, "tutorial level 4: side spin", "现在试试侧旋，|击打母球右侧（右塞），|母球碰库后会改变方向。",
     "Now try side spin.|Hit the cue ball on the right:|it turns off the cushion.",
     "現在試試側旋，|擊打母球右側（右塞），|母球碰庫後會改變方向。"},
    {198, "tutorial level 5: curve", "让母球走出弧线！|在母球右下方加塞，|再把球杆抬高。",
     "Curve the cue ball!|Hit it low on the right,|then raise the cue.",
     "讓母球走出弧線！|在母球右下方加塞，|再把球桿抬高。"},

    // Slot machine.
    {211, "slot machine", "开始", "Spin", "開始"},
    {212, "slot machine", "领取", "Claim", "領取"},

    // Achievements: login-days button, finish banner (filled with the name).
    {230, "achievements view", "每日登录", "Log in daily", "每日登錄"},
    {231, "achievement finished", "达成成就：%s", "Achievement unlocked: %s", "達成成就：%s"},

    // Level lock dialog.
    {240, "level lock", "解锁关卡", "Unlock Level", "解鎖關卡"},
    {241, "level lock", "解锁", "Unlock", "解鎖"},

    // Why a challenge attempt failed, under the failed level's heading.
    {250, "level failed: red first", "首先碰到的是红球", "The first ball hit was a red", "首先碰到的是紅球"},
    {251, "level failed: black first", "首先碰到的是黑球", "The first ball hit was the black",
     "首先碰到的是黑球"},
    {252, "level failed: cue ball potted", "白球落袋了", "The cue ball dropped", "白球落袋了"},
    {253, "level failed: black potted", "黑球落袋了", "The black dropped", "黑球落袋了"},
    {254, "level failed: out of shots", "杆数用完了", "The shots ran out", "桿數用完了"},
    // Challenge levels: the level select's count and a level that cannot be read.
    {255, "level select: passed count", "已过关", "Passed", "已過關"},
    {256, "level refused: broken layout, first line", "该关卡的文件缺失或已损坏，", "This level's file is missing or damaged:",
     "該關卡的檔案缺失或已損壞，"},
    {257, "level refused: broken layout, second line", "无法进行。", "it cannot be played.", "無法進行。"},
};

// Lets dtq_language keep its reference return type when an id has no row. The string is static
// because a reference to a local one would dangle as soon as the call returned.
const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

// Ids asked for that have no row: each is logged once, so a screen that
// refreshes every frame does not flood the log.
std::set<int>& reportedMissing() {
  // Lives for the whole run and is never cleared, so it holds one entry per distinct missing id,
  // however often that id is asked for.
  static std::set<int> ids;
  return ids;
}

// Builds a new string from three pieces: the pattern before the placeholder, the value, and the
// pattern after it. With "Day %d" and "3" the placeholder is found at 4, so "Day " is copied, then
// "3", then the rest from position 6, which is empty, giving "Day 3". Only the pattern is
// searched, and only once, so a "%s" inside the value stays as it is and a second placeholder in
// the pattern would remain visible.
std::string substitute(const std::string& pattern, std::string_view placeholder,
                       const std::string& value) {
  const size_t at = pattern.find(placeholder);
  // This return must come before the arithmetic below. npos is the largest size_t, so npos + 2
  // wraps round to 1: the result would be the whole pattern, the value, and then the pattern again
  // from its second byte. An empty pattern, which a missing id yields, would make the last append
  // throw.
  if (at == std::string::npos) return pattern;
  std::string out;
  // Only saves reallocations. A 32-bit integer needs at most 11 characters, as in "-2147483648",
  // so it fits in the extra 16; a longer string value simply makes the buffer grow.
  out.reserve(pattern.size() + 16);
  out.append(pattern, 0, at);
  out.append(value);
  // Resumes after the placeholder, so text that follows it is kept, as in "Pass %d challenge
  // levels", where the goal lands in the middle of the sentence.
  out.append(pattern, at + placeholder.size(), std::string::npos);
  return out;
}

}  // namespace

// Returns a reference into this row, so the result is valid only as long as the row is. Rows of
// the static table last for the whole run, but calling this on a temporary LanguageRow would leave
// the reference dangling.
const std::string& LanguageRow::text(int languageType) const {
  switch (languageType) {
    case Language_CH: return CH;
    case Language_TW: return TW;
    // Language_EN has no case of its own and arrives here along with unknown codes, so a new
    // language needs both a column and a case, or it will read English.
    default: return EN;
  }
}

// The function-local static is built by the first caller, and the language guarantees that this
// happens once even if several threads arrive together. It also makes the table usable from other
// files' static initializers, whatever order those run in. Nothing changes the map afterwards, so
// references to its rows and strings stay valid.
const std::map<int, LanguageRow>& dtq_billiardlanguage() {
  static const std::map<int, LanguageRow> table = [] {
    std::map<int, LanguageRow> t;
    // Copies field by field in the declaration order of LanguageRow, which has to match the
    // argument order here: id, des, CH, EN, TW.
    for (const RowText& r : kRows) t[r.id] = LanguageRow{r.id, r.des, r.CH, r.EN, r.TW};
    return t;
  }();
  return table;
}

// Reads the current language anew on each call, so a language change shows at the next lookup. A
// reference or copy taken earlier still holds the text of the old language, and a screen already
// filled has to ask again.
const std::string& dtq_language(int id) { return dtq_language(id, CurrentLanguageType); }

// Both overloads end here. The result points either into the static table or at the shared empty
// string, so callers may keep the reference and never need to test for null.
const std::string& dtq_language(int id, int languageType) {
  const auto& table = dtq_billiardlanguage();
  auto it = table.find(id);
  if (it == table.end()) {
    // insert() reports true in second only when the id was not in the set yet, which is what
    // limits the log to one line. The language is not part of the key, so asking for the same
    // missing id in another language logs nothing more.
    if (reportedMissing().insert(id).second) eng::log("text table: no row for string id %d", id);
    return emptyText();
  }
  return it->second.text(languageType);
}

// The overload decides which placeholder is looked for: an integer fills only "%d". Used on a "%s"
// pattern such as row 231, it finds nothing to replace and the "%s" stays in the text.
// std::to_string writes plain digits with a leading minus for negative values and no grouping.
std::string formatText(const std::string& pattern, int value) {
  return substitute(pattern, "%d", std::to_string(value));
}

// The counterpart for "%s"; a number already turned into a string does not fill a "%d" row through
// this overload.
std::string formatText(const std::string& pattern, const std::string& value) {
  return substitute(pattern, "%s", value);
}

// In English, dtq_format(76, 2) takes "Time out! %d in a row" and gives "Time out! 2 in a row".
// The result is a new string and the table row keeps its placeholder for the next call. With a
// missing id the pattern is "", so the result is "" too and the value is dropped.
std::string dtq_format(int id, int value) { return formatText(dtq_language(id), value); }

// A value that is itself a table text, such as an achievement name put into row 231, must be
// looked up by the caller first; only the pattern is looked up here.
std::string dtq_format(int id, const std::string& value) {
  return formatText(dtq_language(id), value);
}

}  // namespace game
