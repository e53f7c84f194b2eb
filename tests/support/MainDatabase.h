#pragma once

#include <string>
#include <vector>

#include "app/Globals.h"
#include "platform/Db.h"

using Table = std::vector<std::vector<std::string>>;

// The rows an open query holds, NULL as "null".
inline Table QueryRows(const DbQuery& query) {
    Table rows;
    for (int r = 0; r < query.RecordCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < query.FieldCount(); ++c) {
            const DbValue& value = query.ValueAt(r, c);
            row.push_back(value.index() == 0 ? "null" : DbValueText(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of a table of an open database, NULL as "null".
inline Table TableRows(DbConnection& connection, const std::string& table) {
    DbQuery query(connection, "select * from " + QuoteIdentifier(table));
    query.Open();
    return QueryRows(query);
}

// The rows of a table as the program folder's main database file holds them.
inline Table ReadTable(const std::string& table) {
    DbConnection connection;
    connection.Open(g_sAppDir + "Data/Morvethian_data.mdb");
    return TableRows(connection, table);
}
