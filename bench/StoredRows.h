#pragma once

// The rows of a database file as another program would find them there: each reading opens
// a read-only SQLite connection of its own, so rows never committed, or kept only in the
// memory of the query that wrote them, are not seen.
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class StoredRows {
public:
    explicit StoredRows(std::string path) : path_(std::move(path)) {}

    // Every row of `sql`, each cell as text ("" for NULL); `params` bound to ?1, ?2, ...
    std::vector<std::vector<std::string>> Select(const std::string& sql,
                                                 const std::vector<long long>& params = {}) const {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(opened, sqlite3_close);
        if (status != SQLITE_OK) Fail(db.get(), "cannot open " + path_);
        sqlite3_stmt* prepared = nullptr;
        if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &prepared, nullptr) != SQLITE_OK)
            Fail(db.get(), sql);
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared,
                                                                              sqlite3_finalize);
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_int64(statement.get(), static_cast<int>(i + 1), params[i]);
        std::vector<std::vector<std::string>> rows;
        int stepped;
        while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement.get()); ++c) {
                const auto* text = sqlite3_column_text(statement.get(), c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        if (stepped != SQLITE_DONE) Fail(db.get(), sql);
        return rows;
    }

    long long Count(const std::string& table) const {
        return std::stoll(Select("select count(*) from \"" + table + "\"").at(0).at(0));
    }

    // `count` rows of `table` from the 0-based `first` on, in the order they were written.
    std::vector<std::vector<std::string>> Rows(const std::string& table, long long first,
                                               long long count = 1) const {
        return Select("select * from \"" + table + "\" order by rowid limit ?1 offset ?2",
                      {count, first});
    }

    // The count the "Total" row of the summary table tmp gives, -1 when it has no such row.
    int SummaryTotal() const {
        for (const auto& row : Select("select * from tmp order by rowid"))
            if (row.size() > 1 && row[0] == "Total") return std::stoi(row[1]);
        return -1;
    }

private:
    [[noreturn]] static void Fail(sqlite3* db, const std::string& what) {
        throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
    }

    std::string path_;
};
