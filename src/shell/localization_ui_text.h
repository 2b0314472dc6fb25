// Sits next to a static text and fills it from the language tables when it starts and
// every time it is enabled again (which is how a language change reaches it).
#pragma once

#include <string>

#include "platform/object.h"

class LocalizationUIText : public Behaviour {
 public:
  std::string key;

  void Start() override { Apply(); }
  void OnEnable() override;
  // Fetches the text for key now; without a LanguageManager the authored text stays.
  void Apply();

  // The text last fetched (also written into the Text on this object).
  std::string shownText;

};
