// The tournament part of a fishing location: its panel templates and the manager, told of
// every landed fish by the angler's equipment.
#pragma once

class ActiveEqupment;
class Engine;
class TournamentManager;

namespace LocationTournament {
void RegisterTemplates(Engine& engine);
TournamentManager* Build(Engine& engine, ActiveEqupment* equipment);
}  // namespace LocationTournament
