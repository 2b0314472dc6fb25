// The quest of a fishing location: the quest manager, told of every landed fish, and the
// templates of its panels (the panel while fishing and the two end panels).
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

class ActiveEqupment;
class QuestManager;

namespace LocationQuest {
// Makes the "QuestManager" object (it stays idle unless the location was opened as a quest).
QuestManager* Build(Engine& engine, ActiveEqupment* equipment);
// Registers "QuestPanel", "QuestPanelDone" and "QuestPanelTimeOut".
void RegisterTemplates(Engine& engine);
// On a tall screen the fish info panel opens in the top corner: a panel box standing there
// (on root) steps down below it while a fish is in hand.
void DodgeFishInfo(GameObject* root, RectTransform* box);
}  // namespace LocationQuest
