// The main menu's tournament window (TournamentPanel with its controls).
#pragma once

#include "platform/object.h"

class Engine;

// Builds the window (hidden) under parent; returns its root.
GameObject* BuildTournamentWindow(Engine& engine, Transform* parent);
