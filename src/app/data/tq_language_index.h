// Language codes and the named string ids of the text table.
//
// A string id addresses one row of dtq_billiardlanguage (tq_billiardlanguage.h).
// Ids are grouped by screen: 1-86 general screens and match prompts, 90-150
// achievements, 170s login bonus, 190s tutorial, 210s slot machine, 230s
// achievements, 240s level lock, 250s why a level failed. Rows that only some
// screen uses by number (54-58, 63, 90-150, 170, 178, 190-198, 211, 212, 230, 231, 240, 241) have
// no name here; their callers use the number.
#pragma once

namespace game {

// The column of the text table a code reads. The native side answers the same
// integers, so these values are part of its interface.
inline constexpr int Language_CH = 1;  // simplified Chinese
inline constexpr int Language_EN = 2;  // English
inline constexpr int Language_TW = 3;  // traditional Chinese

// The language the texts are shown in. English when the data modules load;
// start-up then sets it from the device and the native side. Any other value
// (the native side may answer anything) reads the English column.
extern int CurrentLanguageType;

// Lobby, profile and result dialogs.
inline constexpr int string_challenges = 1;
inline constexpr int string_single = 2;
inline constexpr int string_online = 3;
inline constexpr int string_cancel = 4;
inline constexpr int string_save = 5;
inline constexpr int string_score = 6;
inline constexpr int string_Menu = 7;
inline constexpr int string_NewGame = 8;
inline constexpr int string_Ready = 9;
inline constexpr int string_Leave = 10;
inline constexpr int string_userdetail = 11;
inline constexpr int string_change = 12;
inline constexpr int string_avator = 13;
inline constexpr int string_nickname = 14;
inline constexpr int string_total = 15;
inline constexpr int string_PlayTime = 16;
inline constexpr int string_Win = 17;
inline constexpr int string_Link = 18;
inline constexpr int string_Exp = 19;
inline constexpr int string_WinRate = 20;
inline constexpr int string_Easy = 21;
inline constexpr int string_Medium = 22;
inline constexpr int string_Hard = 23;
inline constexpr int string_8ball = 24;
inline constexpr int string_9ball = 25;
inline constexpr int string_Snoker = 26;

// Match screen, challenge levels and their help.
inline constexpr int string_Mission = 30;  // "Level", then the level number
inline constexpr int string_Cue = 31;      // shot counter, then "used/allowed"
inline constexpr int string_Music = 32;
inline constexpr int string_Sound = 33;
inline constexpr int string_Replay = 34;
inline constexpr int string_Back = 35;
inline constexpr int string_ChallengesTishi1 = 36;
inline constexpr int string_ChallengesTishiGreen = 37;
inline constexpr int string_ChallengesTishiYellow = 38;
inline constexpr int string_ChallengesTishiRed = 39;
inline constexpr int string_ChallengesTishiBlack = 40;

// Match prompts (the ten tishiInfo slots are 41-46, 49, 75, 79, 80).
inline constexpr int string_GameYouTurn = 41;
inline constexpr int string_GameOpTurn = 42;
inline constexpr int string_GameContinue = 43;
inline constexpr int string_GameFoul = 44;
inline constexpr int string_GameYouBreak = 45;
inline constexpr int string_GameOpBreak = 46;
inline constexpr int string_GameSolids = 47;
inline constexpr int string_GameStripes = 48;
inline constexpr int string_TimeOut = 49;

// Cue chooser and new-cue dialog.
inline constexpr int string_CueTitle = 50;
inline constexpr int string_CueTishi10 = 51;
inline constexpr int string_CueTishi25 = 52;
inline constexpr int string_CueNew = 53;

// Online notices and the lobby's network toast.
inline constexpr int string_disconnect = 60;
inline constexpr int string_Player = 61;
inline constexpr int string_Neterror = 62;

// The exit dialog: its question and its leave button (the other button is string_cancel).
inline constexpr int string_ExitAsk = 64;
inline constexpr int string_Quit = 65;

// Buttons, names and the remaining match prompts.
inline constexpr int string_Ok = 70;
inline constexpr int string_NameEmpty = 71;
inline constexpr int string_Robot = 72;
inline constexpr int string_Hadleave = 73;
inline constexpr int string_unknown = 74;
inline constexpr int string_sfscore = 75;
inline constexpr int string_timeout = 76;  // format: one integer, the timeouts in a row
inline constexpr int string_timeoutfailtishi = 77;
inline constexpr int string_timeoutfail = 78;
inline constexpr int string_youplace = 79;
inline constexpr int string_youaddscore = 80;

// The level result's next-level button and the level-up dialog's title.
inline constexpr int string_NextLevel = 81;
inline constexpr int string_LevelUp = 82;

// The headings of the result dialogs, so a result reads in words and not by colour alone.
inline constexpr int string_YouWin = 83;
inline constexpr int string_YouLose = 84;
inline constexpr int string_LevelPassed = 85;
inline constexpr int string_LevelFailed = 86;

// The failed level's reason (LevelFail in app/data/LevelFail.h).
inline constexpr int string_FailRedFirst = 250;
inline constexpr int string_FailBlackFirst = 251;
inline constexpr int string_FailCueBall = 252;
inline constexpr int string_FailBlackPotted = 253;
inline constexpr int string_FailNoShots = 254;

// Challenge levels: the level select's count of passed levels, and a level
// whose layout file is missing or unreadable.
inline constexpr int string_LevelsPassed = 255;
inline constexpr int string_LevelBroken = 256;   // two lines: 256 and 257
inline constexpr int string_LevelBroken2 = 257;

}  // namespace game
