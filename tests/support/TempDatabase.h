#pragma once

#include <string>

#include "platform/Db.h"
#include "support/TestProgramFolder.h"

// A SQLite database file in a temporary folder, made from `schema` and opened.
class TempDatabase {
public:
    explicit TempDatabase(const std::string& schema);
    DbConnection& connection() { return connection_; }

private:
    TempDir dir_;
    DbConnection connection_;
};
