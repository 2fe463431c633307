// The photo library's index: one SQLite file in the library folder, one row per asset. Every
// statement that carries data is prepared, with its values bound.

#include <sqlite3.h>

#include "PhotosInternals.h"
#include "device/Device.h"

namespace photos {

namespace {

constexpr const char* kIndexFile = "Photos.sqlite";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS assets ("
    "id TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('video', 'image')), "
    "file TEXT NOT NULL, "
    "size INTEGER NOT NULL, "
    "created TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO assets (id, kind, file, size, created) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectAll =
    "SELECT id, kind, file, size, created FROM assets ORDER BY rowid";
constexpr int kBusyTimeoutMilliseconds = 5000;

struct Database {
  ~Database() { sqlite3_close(handle); }
  sqlite3* handle = nullptr;
};

struct Statement {
  ~Statement() { sqlite3_finalize(handle); }
  sqlite3_stmt* handle = nullptr;
};

std::filesystem::path indexPath() {
  return device::Device::current().photosPath() / kIndexFile;
}

bool open(Database& database, int flags) {
  if (sqlite3_open_v2(indexPath().c_str(), &database.handle, flags, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(database.handle, kBusyTimeoutMilliseconds);
  return true;
}

// For the fixed statements above only.
bool execute(Database& database, const char* sql) {
  return sqlite3_exec(database.handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

bool bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

std::vector<Asset> listAssets() {
  std::error_code ignored;
  if (!std::filesystem::exists(indexPath(), ignored)) return {};
  Database database;
  Statement select;
  if (!open(database, SQLITE_OPEN_READONLY) ||
      sqlite3_prepare_v2(database.handle, kSelectAll, -1, &select.handle, nullptr) != SQLITE_OK)
    return {};
  std::vector<Asset> assets;
  while (sqlite3_step(select.handle) == SQLITE_ROW) {
    assets.push_back({columnText(select.handle, 0), columnText(select.handle, 1),
                      columnText(select.handle, 2), sqlite3_column_int64(select.handle, 3),
                      columnText(select.handle, 4)});
  }
  return assets;
}

bool detail::addAssets(const std::vector<Asset>& assets, std::string* failure) {
  Database database;
  if (!open(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    *failure = database.handle ? sqlite3_errmsg(database.handle) : "cannot open the index";
    return false;
  }
  Statement insert;
  if (!execute(database, kSchema) || !execute(database, "BEGIN IMMEDIATE") ||
      sqlite3_prepare_v2(database.handle, kInsert, -1, &insert.handle, nullptr) != SQLITE_OK) {
    *failure = sqlite3_errmsg(database.handle);
    return false;
  }
  for (const Asset& asset : assets) {
    const bool done =
        bindText(insert.handle, 1, asset.id) && bindText(insert.handle, 2, asset.kind) &&
        bindText(insert.handle, 3, asset.file) &&
        sqlite3_bind_int64(insert.handle, 4, asset.size) == SQLITE_OK &&
        bindText(insert.handle, 5, asset.created) && sqlite3_step(insert.handle) == SQLITE_DONE;
    if (!done) {
      *failure = sqlite3_errmsg(database.handle);
      execute(database, "ROLLBACK");
      return false;
    }
    sqlite3_reset(insert.handle);
    sqlite3_clear_bindings(insert.handle);
  }
  if (!execute(database, "COMMIT")) {
    *failure = sqlite3_errmsg(database.handle);
    execute(database, "ROLLBACK");
    return false;
  }
  return true;
}

}  // namespace photos
