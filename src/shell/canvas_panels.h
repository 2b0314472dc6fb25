// Panels made from templates over a scene's canvas (the quest and tournament panels of a
// fishing location, their end panels).
#pragma once

#include <string>

#include "platform/object.h"

class Engine;

// A template's root: a widget covering its whole parent; its content places itself inside.
GameObject* CanvasTemplateRoot(Engine& engine, const std::string& name);
// Makes templateName under the active object canvasName, at anchored position (0, 0), as
// its first or last child; nullptr when either is missing.
GameObject* CreateOnCanvas(Engine& engine, const std::string& canvasName, const std::string& templateName, bool first);
