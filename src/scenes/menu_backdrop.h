// The lake behind the start screen and the main menu: terrain around a lake, water, trees,
// reeds, rocks and a boat under a clear sky, with the camera over the water. The scenery
// hangs under one root, centred on the lake, so turning the root pans the view.
#pragma once

#include "platform/engine.h"

struct MenuBackdrop {
  GameObject* root = nullptr;    // turns the scenery when rotated about its up axis
  GameObject* camera = nullptr;  // "Main Camera"
};

// Builds the backdrop into the current scene; variant changes the shore's shape.
MenuBackdrop BuildMenuBackdrop(Engine& engine, int variant, float cameraHeight);
