#pragma once
#include "server/database.h"

namespace gameserver {

// Creates the tables on an empty database and brings an older one up to date.
// Safe when several server processes start at once on one PostgreSQL database.
void migrateSchema(Database& db);

// The schema version this build writes.
int currentSchemaVersion();

}  // namespace gameserver
