// Where each group of screens and dialogs registers its views by name; the
// application calls them all at start-up (main/MyApp.cpp).
#pragma once

namespace game {

void registerLobbyViews();      // ModeScene, SettingDialog, HelpLayer, ExitDialog
void registerResultViews();     // DialogWin, GameResult, OnlineResult, LevelResult, SlotDialog, LevelUp
void registerAwardViews();      // AchievemtView, AchiFinishDialog, Loginbouns
void registerCueProfileViews(); // ChooseCue, GetNewCue, InfoView
void registerLevelViews();      // LevelScene, LockLV

}  // namespace game
