// The quest map scene: the globe of quest countries, their locations and the location panel.
#pragma once

class Engine;

inline constexpr const char* kQuestSceneName = "QuestScene";
void BuildQuestMapScene(Engine& engine);
