#pragma once
// Account secrets: a random token handed out once at registration; only its SHA-256
// is stored, so a copied database does not let anyone act for a player.

#include <string>

namespace gameserver {

std::string newPlayerToken();                       // 32 random bytes as 64 hex digits
std::string sha256Hex(const std::string& data);
bool tokenMatches(const std::string& token, const std::string& storedHash);  // constant time
bool hashesEqual(const std::string& a, const std::string& b);                // constant time

}  // namespace gameserver
