// Registers every scene and template of the game with an engine.
#pragma once

class Engine;

void RegisterGameScenes(Engine& engine);
