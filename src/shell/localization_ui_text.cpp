/*
 * Fetches the text for key through the static GetText and keeps it in shownText even when the
 * object has no Text.
 */
#include "shell/localization_ui_text.h"

#include "shell/language_manager.h"

#include "platform/ui.h"

void LocalizationUIText::OnEnable() { Apply(); }

void LocalizationUIText::Apply() {
  if (!LanguageManager::Instance()) return;
  shownText = LanguageManager::GetText(key);
  if (Text* t = GetComponent<Text>()) t->text = shownText;
}
