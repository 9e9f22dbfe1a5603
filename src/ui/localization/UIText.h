#pragma once

#include "engine/base/Enum.h"

namespace Quorvale {

// The keys of the interface texts.
QUORVALE_ENUM(
    UIText, int, None, Play, Tutorial, Options, Achievements, CreateCharacter, SelectPlayer, EnterPlayerName, Random,
    Enter, SelectWorld, CreateWorld, Cancel, Delete, ShowFPS, Credits, BackToGame, WorldMap, ExitToMainMenu, Craft,
    EnterWorldName, Help, Shop, Close, WatchRV, ReceiveRVReward, Equipment, Stats, Accessories, Buy, MusicBy, SoundsBy,
    Version, Loading, CoinsAmount, BuyPrice, RVHeader, YourReward, RVReceiveHeader, DeleteWorld, DeletePlayer,
    SpawnPointChanged, Skip, NewItems, Later, RateUs, Never, Yes, ExitWindow, Death, Select, Tutorial0, Tutorial1,
    Tutorial2, Tutorial3, Tutorial4, Tutorial5, Tutorial6, Tutorial7, Tutorial8, Tutorial9, Tutorial10, Tutorial11,
    Tutorial12, Tutorial13, Tutorial14, Tutorial15, Tutorial16, Tutorial17, Tutorial18, Tutorial19, Tutorial20,
    Tutorial21, Tutorial22, Tutorial23, Tutorial24, Tutorial25, Tutorial26, Tutorial27, Tutorial28, Tutorial29,
    Tutorial30, Tutorial31, Tutorial32, Tutorial33, Tutorial34, Tutorial35, Tutorial36, TapHere, TapHereSwap, TapThere,
    TapOnSwap, CloseRecipeWindow, IfYouLike, LanguageRU, LanguageEN, LanguagePT, LanguageES, LanguageFR, LanguageDE,
    LanguageVI, EnterName, LeavingZone, ContainsLetters, Difficulty, Easy, Normal, Hard, ConfirmSellWindow, NoFreeSpace,
    PotionSellerText1, PotionSellerText2, NewQuest, CollectQuest, KillQuest, ReceivedNewQuest, Time, QuestJournal,
    AdPlaceholder, ReplaceQuest, RemoveQuest, AchievementUnlocked, AchievementTutorial, AchievementTutorialGoal,
    AchievementWood, AchievementWoodGoal, AchievementHammer, AchievementHammerGoal, AchievementOre, AchievementOreGoal,
    AchievementCrystalHeart, AchievementCrystalHeartGoal, AchievementAnvil, AchievementAnvilGoal, AchievementChest,
    AchievementChestGoal, AchievementUnderworld, AchievementUnderworldGoal, AchievementDay, AchievementDayGoal,
    AchievementArmorSet, AchievementArmorSetGoal, AchievementStations, AchievementStationsGoal, AchievementAllArmor,
    AchievementAllArmorGoal, AchievementDigger, AchievementDiggerGoal, AchievementSlimes, AchievementSlimesGoal,
    AchievementBosses, AchievementBossesGoal, AchievementDarkSpirit, AchievementDarkSpiritGoal, AchievementMegaSkeleton,
    AchievementMegaSkeletonGoal, AchievementMegaSlime, AchievementMegaSlimeGoal, AchievementMegaZombie,
    AchievementMegaZombieGoal, AchievementWyvern, AchievementWyvernGoal, AchievementHealth, AchievementHealthGoal,
    Tutorial0Desktop, Tutorial1Desktop, Tutorial2Desktop, Tutorial3Desktop, Tutorial5Desktop, Tutorial6Desktop,
    Tutorial8Desktop, Tutorial11Desktop, Tutorial12Desktop, Tutorial18Desktop, Tutorial21Desktop, Tutorial32Desktop,
    Tutorial35Desktop, TapHereWoodenPlatform, TapHereWorkbench, TapHereTorch, TapHereFurnace, TapHereWoodenChestplate,
    TapHereCopperBar, TapHereSwapWoodenSword, TapHereSwapCopperPickaxe, TapHereSwapWoodenPlatform, TapHereSwapWorkbench,
    TapHereSwapFurnace, NotSaved, NotSavedNoRoom, NotSavedRefused, SavedAgain, SavedAgainText, CharacterRefused,
    SavesMayBeCleared, SavesKeptOnHomeScreen, SavesKeptByBrowserSetting, SavesMayBeClearedSetting, Saving, SaveStalled);

} // namespace Quorvale
