/*
 * Builds the file with sqlite3 directly from the schema, then opens it through the program's own
 * connection.
 */
#include "support/TempDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

TempDatabase::TempDatabase(const std::string& schema) {
    const std::string path = dir_.file("test.db");
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Read before sqlite3_close, which frees the handle that holds the message.
    const std::string error = made ? "" : sqlite3_errmsg(db);
    sqlite3_close(db);
    if (!made) throw std::runtime_error("cannot make the test database: " + error);
    connection_.Open(path);
}
