// Runs before the game starts: mounts the data folder from IndexedDB and waits until its
// files are loaded, and saves it again when the page is hidden or closed.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("fishing-data");
  FS.syncfs(true, function(err) {
    if (err) console.warn("fishing: the saved data folder could not be read", err);
    removeRunDependency("fishing-data");
  });
  var save = function() {
    if (typeof _fishing_sync_data === "function") _fishing_sync_data();
  };
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden") save();
  });
  window.addEventListener("pagehide", save);
});
