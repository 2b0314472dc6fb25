// Store keys of the player profile.
#pragma once

namespace PrefKey {
// The text on the right is what sits in the store and, through SaveFile::Export, in the player's
// exported saves. Changing it leaves values already stored under the old text unread, while the
// constant's own name can change freely.
inline constexpr const char* PlayerId = "PLAYER_ID";
inline constexpr const char* Name = "NAME";
inline constexpr const char* Country = "COUNTRY";
inline constexpr const char* Coins = "COINS";
inline constexpr const char* Level = "LEVEL";
inline constexpr const char* Awards = "AWARDS";
inline constexpr const char* TotalFish = "TOTAL_FISH";
inline constexpr const char* TotalFishWeight = "TOTAL_FISH_WEIGHT";
inline constexpr const char* Tutorial = "TUTORIAL";
inline constexpr const char* GameOld = "GAME_OLD";
inline constexpr const char* LastDayGame = "LAST_DAY_GAME";
inline constexpr const char* Share = "SHARE";
inline constexpr const char* Rate = "RATE";
inline constexpr const char* Banned = "BANNED";
inline constexpr const char* Graphics = "GRAPHICS";
inline constexpr const char* Sound = "SOUND";
inline constexpr const char* WeightUnit = "WEIGHT_UNIT";
inline constexpr const char* Vibration = "VIBRATION";
inline constexpr const char* JoystickSide = "JOYSTICK_SIDE";
// Comfort settings: text size 0..2, the location controls mirrored for the left hand, strong
// outlines on the float and the aim marker, window sessions kept as recordings.
inline constexpr const char* TextSize = "TEXT_SIZE";
inline constexpr const char* LeftHanded = "LEFT_HANDED";
inline constexpr const char* HighContrast = "HIGH_CONTRAST";
inline constexpr const char* RecordSessions = "RECORD_SESSIONS";
inline constexpr const char* AvatarUrl = "AVATAR_URL";
// From here to Groundbaits each key holds a counted list: "id;count" records joined by '*', where
// a count of -1 means unlimited. "0;-1*3;10" is item 0 without limit and ten of item 3.
inline constexpr const char* Baits = "BAITS";
inline constexpr const char* Reels = "REELS";
inline constexpr const char* Hooks = "HOOKS";
inline constexpr const char* Lines = "LINES";
inline constexpr const char* Rods = "RODS";
inline constexpr const char* Floats = "FLOATS";
inline constexpr const char* Boats = "BOATS";
inline constexpr const char* Sonars = "SONARS";
inline constexpr const char* Groundbaits = "GROUNDBAITS";
inline constexpr const char* Net = "NET";
// Fish in the keepnet as "species;kilograms" records joined by '*', such as "4;1.25*7;0.3". Order
// matters, because fish are removed by position.
inline constexpr const char* NetFishes = "NET_FISHES";
inline constexpr const char* Catapult = "CATAPULT";
inline constexpr const char* Licence = "LICENCE";
inline constexpr const char* CurrentRod = "CurrentROD";
inline constexpr const char* CurrentReel = "CurrentREEL";
inline constexpr const char* CurrentLine = "CurrentLINE";
inline constexpr const char* CurrentFloat = "CurrentFLOAT";
inline constexpr const char* CurrentHook = "CurrentHOOK";
inline constexpr const char* CurrentBait = "CurrentBAIT";
inline constexpr const char* IsChangeName = "isChangeName";
// Quest progress: "COUNTRY_" followed by the country's index.
inline constexpr const char* CountryPrefix = "COUNTRY_";

// Parses to one record: id 0 with count -1, the unlimited basic item.
inline constexpr const char* kBasicItemsText = "0;-1";
// One flag per licence, found by position: the first is held, the rest are not.
inline constexpr const char* kLicencesDefault = "1;0;0;0;0;0;0;0;0;0;0;0";
// Two groups of six unreached targets. Here ';' parts the groups and '*' the flags inside them,
// the reverse of the item lists.
inline constexpr const char* kQuestProgressDefault = "0*0*0*0*0*0;0*0*0*0*0*0";
}  // namespace PrefKey
