// The start scene: the first screen of a run.
#pragma once

class Engine;

inline constexpr const char* kStartSceneName = "StartScene";
void BuildStartScene(Engine& engine);
