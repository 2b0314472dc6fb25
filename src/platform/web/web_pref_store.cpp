#include "platform/web/web_pref_store.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/log.h"

namespace {

// 1 when stored; 0 when the browser refused (quota, storage switched off).
EM_JS(int, webStorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, webStorageRemove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

// Every key with the prefix and its value, as "key\nvalue\n" pairs in one malloc'd string
// (keys and values this store writes never hold a newline).
EM_JS(char*, webStorageDump, (const char* prefixPtr), {
  var prefix = UTF8ToString(prefixPtr);
  var out = "";
  try {
    var s = window.localStorage;
    for (var i = 0; i < s.length; ++i) {
      var k = s.key(i);
      if (k === null || k.indexOf(prefix) !== 0) continue;
      var v = s.getItem(k);
      if (v === null || k.indexOf("\n") >= 0 || v.indexOf("\n") >= 0) continue;
      out += k.substring(prefix.length) + "\n" + v + "\n";
    }
  } catch (e) {
  }
  var n = lengthBytesUTF8(out) + 1;
  var p = _malloc(n);
  stringToUTF8(out, p, n);
  return p;
});

// Keys may hold any byte but a newline would break the dump: such keys are escaped.
std::string StorageKey(const std::string& key) {
  std::string k = WebPrefStore::kPrefix;
  for (char c : key) {
    if (c == '\n') k += "%0A";
    else if (c == '%') k += "%25";
    else k += c;
  }
  return k;
}

std::string UnescapeKey(const std::string& k) {
  std::string out;
  for (size_t i = 0; i < k.size(); ++i) {
    if (k.compare(i, 3, "%0A") == 0) out += '\n', i += 2;
    else if (k.compare(i, 3, "%25") == 0) out += '%', i += 2;
    else out += k[i];
  }
  return out;
}

}  // namespace

WebPrefStore::WebPrefStore() {
  char* dump = webStorageDump(kPrefix);
  std::string text = dump ? dump : "";
  std::free(dump);
  size_t pos = 0;
  int skipped = 0;
  while (pos < text.size()) {
    size_t a = text.find('\n', pos);
    if (a == std::string::npos) break;
    size_t b = text.find('\n', a + 1);
    if (b == std::string::npos) break;
    WebPrefCodec::Value v;
    std::string key = UnescapeKey(text.substr(pos, a - pos));
    if (!WebPrefCodec::Decode(text.substr(a + 1, b - a - 1), v))
      ++skipped;
    else if (const int32_t* i = std::get_if<int32_t>(&v))
      MemoryPrefStore::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&v))
      MemoryPrefStore::SetFloat(key, *f);
    else
      MemoryPrefStore::SetString(key, std::get<std::string>(v));
    pos = b + 1;
  }
  if (skipped) Debug::LogWarning("browser storage: " + std::to_string(skipped) + " unreadable entries ignored");
}

void WebPrefStore::SetInt(const std::string& key, int32_t value) {
  MemoryPrefStore::SetInt(key, value);
  Store(key, value);
}

void WebPrefStore::SetFloat(const std::string& key, float value) {
  MemoryPrefStore::SetFloat(key, value);
  Store(key, value);
}

void WebPrefStore::SetString(const std::string& key, const std::string& value) {
  MemoryPrefStore::SetString(key, value);
  Store(key, value);
}

void WebPrefStore::Store(const std::string& key, const WebPrefCodec::Value& value) {
  if (!webStorageSet(StorageKey(key).c_str(), WebPrefCodec::Encode(value).c_str()) && storageWorks_) {
    storageWorks_ = false;
    Debug::LogError("browser storage refused a write: progress is kept for this visit only");
  }
}

void WebPrefStore::DeleteKey(const std::string& key) {
  MemoryPrefStore::DeleteKey(key);
  webStorageRemove(StorageKey(key).c_str());
}

void WebPrefStore::DeleteAll() {
  for (const auto& kv : values()) webStorageRemove(StorageKey(kv.first).c_str());
  MemoryPrefStore::DeleteAll();
}
