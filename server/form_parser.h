#pragma once
// The game's form posts: application/x-www-form-urlencoded and multipart/form-data. In
// both a repeated field keeps its first value, so the two read one request alike.

#include <string>

#include "server/game_service.h"

namespace gameserver {

// Fills form from a body of the given Content-Type (url-encoded when it names no
// multipart). False on a malformed body.
bool parseForm(const std::string& contentType, const std::string& body, Form& form);

// "a=1&b=2" (also a URL's query). False on a malformed escape.
bool parseUrlEncoded(const std::string& text, Form& form);

}  // namespace gameserver
