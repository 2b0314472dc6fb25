#include "shell/localization_ui_text.h"

#include "shell/language_manager.h"

#if __has_include("platform/ui.h")
#include "platform/ui.h"
#define FISHING_LOCALIZE_WIDGET 1
#endif

void LocalizationUIText::OnEnable() { Apply(); }

void LocalizationUIText::Apply() {
  if (!LanguageManager::Instance()) return;
  shownText = LanguageManager::GetText(key);
#ifdef FISHING_LOCALIZE_WIDGET
  if (Text* t = GetComponent<Text>()) t->text = shownText;
#endif
}
