// The player card's name change: a pencil beside the name opens a small window with a name
// field, the server's answer under it, and OK / Cancel.
#pragma once

class Engine;
class PlayerPanel;
class Transform;

// Longest name the field takes, in characters (the game server's own limit).
inline constexpr int kPlayerNameMaxChars = 20;

// Puts the pencil on the card (over its name row) and builds the hidden window on a
// canvas of its own; wires the panel's name-change fields.
void BuildChangeNamePanel(Engine& engine, PlayerPanel* panel, Transform* card);
