#include "shell/localization_ui_text.h"

#include "shell/language_manager.h"

void LocalizationUIText::OnEnable() { Apply(); }

void LocalizationUIText::Apply() {
  if (!LanguageManager::Instance()) return;
  shownText = LanguageManager::GetText(key);
}
