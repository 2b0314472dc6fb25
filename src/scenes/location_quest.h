// The quest of a fishing location: the quest manager, told of every landed fish, and the
// templates of its panels (the panel while fishing and the two end panels).
#pragma once

#include "platform/engine.h"

class ActiveEqupment;
class QuestManager;

namespace LocationQuest {
// Makes the "QuestManager" object (it stays idle unless the location was opened as a quest).
QuestManager* Build(Engine& engine, ActiveEqupment* equipment);
// Registers "QuestPanel", "QuestPanelDone" and "QuestPanelTimeOut".
void RegisterTemplates(Engine& engine);
}  // namespace LocationQuest
