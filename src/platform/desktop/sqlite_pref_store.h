// The preference store in a SQLite file. Reads come from a copy in memory; each write, or
// each batch of writes, is one committed transaction. A file that cannot be read as a saved
// game is moved aside under a dated name, and the store starts with whatever rows could
// still be read from it; a write storage refuses is kept in memory and written again at the
// next write.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePrefStore : public MemoryPrefStore {
 public:
  // Opens (or creates) the file. Never leaves the game without a store: when the file can be
  // neither read nor made anew, the store keeps everything in memory, refuses to save
  // (saved() false) and says why in error. openReport() tells what was found.
  static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string* error = nullptr);
  ~SqlitePrefStore() override;

  const std::string& path() const { return path_; }
  // The storage's words for the last refused write, "" while writes go through.
  const std::string& lastError() const { return lastError_; }

 protected:
  bool Persist(bool clearFirst, const std::vector<Change>& changes) override;

 private:
  SqlitePrefStore() = default;
  // Busy: another game holds the file. Damaged: its pages are not a sound database.
  // Unreadable: storage would not serve it (full disk, permissions): not a sign of damage.
  enum class ReadResult { Ok, Busy, Damaged, Unreadable };
  bool OpenFile(std::string* error);
  ReadResult ReadAll(std::string* error);
  // Reads what it can from a copy of the file's bytes; true when the table was read to its end.
  bool Salvage();
  bool MoveAside();
  bool Prepare();
  void Close();
  bool Exec(const char* sql);
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  bool readOnly_ = false;  // storage could not be read to the end: never written over
  bool fileInMemory_ = false;  // not open, but every row of the file is in memory
  std::string lastError_;
};
