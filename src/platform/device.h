// Device services: system language, local clock, vibration, screen, quit, opening
// addresses, the back key, the on-screen keyboard. This portable version records what it is asked; the
// desktop and web backends override the parts that reach the outside world.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class SystemLanguage {
  Unknown,
  English,
  Polish,
  Russian,
  Belarusian,
  Ukrainian,
  Spanish,
  German,
  French,
  Italian,
  Vietnamese,
  Portuguese,
  Japanese,
  Chinese,
  Other,
};

// A moment on the device's local clock.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  int64_t unixSeconds = 0;
  int utcOffsetSeconds = 0;
  // Builds the local date and time of a Unix moment at a fixed offset from UTC.
  static LocalDateTime FromUnix(int64_t unixSeconds, int utcOffsetSeconds = 0);
  // Unix moment of a local date and time at the given offset (no validation).
  static int64_t ToUnix(int year, int month, int day, int hour, int minute, int second, int utcOffsetSeconds = 0);
};

class Device {
 public:
  virtual ~Device() = default;

  // Language of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or as set.
  SystemLanguage systemLanguage() const { return language_; }
  void SetSystemLanguage(SystemLanguage l) { language_ = l; }
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  static SystemLanguage LanguageFromEnvironment();
  static const char* LanguageName(SystemLanguage l);

  // The local clock; tests inject their own.
  LocalDateTime Now() const { return clock_ ? clock_() : SystemNow(); }
  void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }
  static LocalDateTime SystemNow();

  // One vibration; counted so tests can see it.
  virtual void Vibrate() { ++vibrations_; }
  int vibrationCount() const { return vibrations_; }

  void SetScreenNeverSleeps(bool on) { neverSleep_ = on; }
  bool screenNeverSleeps() const { return neverSleep_; }

  virtual void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Whether the game may offer a way out: a browser page cannot close itself.
  virtual bool canQuit() const { return true; }

  // Opens an http or https address with the system's handler; false for anything else.
  bool OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return opened_; }
  static bool IsWebAddress(const std::string& url);

  // Screen size in pixels and density in dots per inch.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  float dpi() const { return dpi_; }
  void SetScreen(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
  }

  // The back key (Escape on desktop): queued by input, true for one frame.
  void QueueBackKey() {
    ++queuedBack_;
    ++backPresses_;
  }
  // Back keys queued since the run began (a session recording counts them per frame).
  int64_t backKeyPresses() const { return backPresses_; }
  void NewFrame() {
    backThisFrame_ = queuedBack_ > 0;
    if (queuedBack_ > 0) --queuedBack_;
  }
  bool BackKeyDown() const { return backThisFrame_; }

  // The application gained (true) or lost (false) the focus: the window reports it and
  // listeners hear it at once. OnFocusChanged returns an id for RemoveFocusListener.
  void NotifyFocus(bool focused) {
    auto copy = focusListeners_;
    for (auto& [id, fn] : copy)
      if (fn) fn(focused);
  }
  int OnFocusChanged(std::function<void(bool)> fn) {
    focusListeners_.emplace_back(++nextFocusId_, std::move(fn));
    return nextFocusId_;
  }
  // The on-screen keyboard of a phone. A text field opens it when it takes the focus, with
  // its text and character limit (0 = none), gives it its own filtered text back after an
  // edit there, and closes it when the edit ends. What the player types comes back as input
  // (EventSystem::KeyboardText, KeyboardClosed). Desktop and headless runs type on keys,
  // so this version only keeps the state for tests to see.
  void OpenTextKeyboard(const std::string& text, int characterLimit);
  void SetTextKeyboardText(const std::string& text);
  void CloseTextKeyboard();
  bool textKeyboardOpen() const { return keyboardOpen_; }
  // The text the game last gave the keyboard (at opening or after filtering).
  const std::string& textKeyboardText() const { return keyboardText_; }
  int textKeyboardLimit() const { return keyboardLimit_; }
  int textKeyboardOpenCount() const { return keyboardOpens_; }

  void RemoveFocusListener(int id) {
    for (size_t i = 0; i < focusListeners_.size(); ++i)
      if (focusListeners_[i].first == id) {
        focusListeners_.erase(focusListeners_.begin() + static_cast<long>(i));
        return;
      }
  }

 protected:
  // Hands a checked address to the system; the portable version only records it.
  virtual bool Launch(const std::string& /*url*/) { return true; }
  // The backend's keyboard: show it holding text, replace what it holds, put it away.
  virtual void ShowTextKeyboard(const std::string& /*text*/, int /*characterLimit*/) {}
  virtual void ReplaceTextKeyboardText(const std::string& /*text*/) {}
  virtual void HideTextKeyboard() {}

 private:
  SystemLanguage language_ = LanguageFromEnvironment();
  std::function<LocalDateTime()> clock_;
  int vibrations_ = 0;
  bool neverSleep_ = false;
  bool quit_ = false;
  std::vector<std::string> opened_;
  int width_ = 1280, height_ = 720;
  float dpi_ = 96.0f;
  int queuedBack_ = 0;
  int64_t backPresses_ = 0;
  bool backThisFrame_ = false;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
  int nextFocusId_ = 0;
  bool keyboardOpen_ = false;
  std::string keyboardText_;
  int keyboardLimit_ = 0;
  int keyboardOpens_ = 0;
};
