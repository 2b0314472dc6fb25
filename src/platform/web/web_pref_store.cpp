#include "platform/web/web_pref_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>

#include "platform/log.h"

namespace {

// Applies "storageKey\nencodedValue\n" pairs (an empty value removes the key), after
// removing every key with the prefix when clearFirst. 1 when all of it was stored; 0 when
// the browser refused (quota, storage switched off), with everything put back as it was.
EM_JS(int, webStorageApply, (const char* prefixPtr, int clearFirst, const char* opsPtr), {
  var prefix = UTF8ToString(prefixPtr);
  var ops = UTF8ToString(opsPtr).split("\n");
  var s;
  try {
    s = window.localStorage;
  } catch (e) {
    return 0;
  }
  var undo = [];
  try {
    if (clearFirst) {
      var keys = [];
      for (var i = 0; i < s.length; ++i) {
        var k = s.key(i);
        if (k !== null && k.indexOf(prefix) === 0) keys.push(k);
      }
      for (var j = 0; j < keys.length; ++j) {
        undo.push([keys[j], s.getItem(keys[j])]);
        s.removeItem(keys[j]);
      }
    }
    for (var n = 0; n + 1 < ops.length; n += 2) {
      undo.push([ops[n], s.getItem(ops[n])]);
      if (ops[n + 1] === "") s.removeItem(ops[n]);
      else s.setItem(ops[n], ops[n + 1]);
    }
    return 1;
  } catch (e) {
    for (var u = undo.length - 1; u >= 0; --u) {
      try {
        if (undo[u][1] === null) s.removeItem(undo[u][0]);
        else s.setItem(undo[u][0], undo[u][1]);
      } catch (e2) {
      }
    }
    return 0;
  }
});

// A download of text as a file named name.
EM_JS(void, webDownloadText, (const char* namePtr, const char* textPtr), {
  try {
    var blob = new Blob([UTF8ToString(textPtr)], {type : "application/json"});
    var a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(namePtr);
    document.body.appendChild(a);
    a.click();
    setTimeout(function() {
      URL.revokeObjectURL(a.href);
      a.remove();
    }, 1000);
  } catch (e) {
  }
});

// Opens the browser's file picker; the chosen file's text comes back through
// fishing_picked_file(ok, text).
EM_JS(void, webPickFile, (), {
  var input = document.createElement("input");
  input.type = "file";
  input.accept = ".json,application/json";
  input.onchange = function() {
    var f = input.files && input.files[0];
    if (!f) {
      ccall("fishing_picked_file", null, [ "number", "string" ], [ 0, "" ]);
      return;
    }
    var r = new FileReader();
    r.onload = function() { ccall("fishing_picked_file", null, [ "number", "string" ], [ 1, String(r.result) ]); };
    r.onerror = function() { ccall("fishing_picked_file", null, [ "number", "string" ], [ 0, "" ]); };
    r.readAsText(f);
  };
  input.click();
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
  std::string moveAside;
  while (pos < text.size()) {
    size_t a = text.find('\n', pos);
    if (a == std::string::npos) break;
    size_t b = text.find('\n', a + 1);
    if (b == std::string::npos) break;
    WebPrefCodec::Value v;
    const std::string stored = text.substr(pos, a - pos), raw = text.substr(a + 1, b - a - 1);
    std::string key = UnescapeKey(stored);
    if (!WebPrefCodec::Decode(raw, v)) {
      ++skipped;
      // Moved out of the game's keys, kept beside them for a look: reported once, not at every start.
      if (!raw.empty()) moveAside += std::string(kAsidePrefix) + stored + '\n' + raw + '\n';
      moveAside += std::string(kPrefix) + stored + "\n\n";
    }
    else if (const int32_t* i = std::get_if<int32_t>(&v))
      Loaded(key, *i);
    else if (const float* f = std::get_if<float>(&v))
      Loaded(key, *f);
    else
      Loaded(key, std::get<std::string>(v));
    pos = b + 1;
  }
  report_.rowsLost = skipped;
  if (skipped) {
    Debug::LogWarning("browser storage: " + std::to_string(skipped) + " unreadable entries set aside under " +
                      kAsidePrefix);
    webStorageApply(kPrefix, 0, moveAside.c_str());
  }
}

bool WebPrefStore::Persist(bool clearFirst, const std::vector<Change>& changes) {
  std::string ops;
  for (const Change& c : changes) {
    ops += StorageKey(*c.key);
    ops += '\n';
    if (c.value) ops += WebPrefCodec::Encode(*c.value);  // never empty, never a newline
    ops += '\n';
  }
  const bool ok = webStorageApply(kPrefix, clearFirst ? 1 : 0, ops.c_str()) != 0;
  if (!ok && saved()) Debug::LogError("browser storage refused a write: progress is kept for this visit only");
  return ok;
}

namespace {
std::function<void(bool, const std::string&)>& PickedFileCallback() {
  static std::function<void(bool, const std::string&)> done;
  return done;
}
}  // namespace

void WebPrefStore::Download(const std::string& name, const std::string& text) {
  webDownloadText(name.c_str(), text.c_str());
}

void WebPrefStore::PickFile(std::function<void(bool ok, const std::string& text)> done) {
  PickedFileCallback() = std::move(done);
  webPickFile();
}

extern "C" EMSCRIPTEN_KEEPALIVE void fishing_picked_file(int ok, const char* text) {
  auto done = std::move(PickedFileCallback());
  PickedFileCallback() = nullptr;
  if (done) done(ok != 0, text ? std::string(text) : std::string());
}
