#pragma once

// Filter sets: an empty marker file "<name>.FLT" and beside it a folder "<name>" holding
// Filters_Data.mdb, a copy of every row of the main database's table Filters.

#include <string>
#include <vector>

class TDataMod;

inline constexpr const char* kFilterSetDatabase = "Filters_Data.mdb";

// The marker's path for a chosen save name: the name + ".FLT" unless it ends so
// (WithExtension). Folders are not looked at.
std::string FilterSetMarkerName(const std::string& chosen);

// The set's folder beside a marker: the marker's path without a ".FLT" ending (any case);
// a name without that ending is its own folder name. The folder there in another letter case
// is the set's (InAnyCase).
std::string FilterSetFolderOf(const std::string& marker);

// The set's database for a chosen marker: <folder>/Filters_Data.mdb.
std::string FilterSetDatabaseOf(const std::string& marker);

// What a save of the set writes besides its marker: the set's database, then its folder.
std::vector<std::string> FilterSetFolderPaths(const std::string& marker);

// Saves every row of the main table Filters: the set's folder first ("Cannot create " +
// folder; a folder made here goes again when the save fails), then its database (a rollback-journal
// database) from the staging model through a temporary file, then the empty marker, so a failure
// never leaves a marker without its rows. Scratch files a killed save left beside the two are
// removed first. Returns the marker. A row holding a text its load would refuse refuses the save
// before anything is written (RequireSavableFilters), and so does a folder the program keeps
// (RequireFolderOfItsOwn), such as the program folder's "Data" for a set named "Data".
std::string SaveFilterSet(const std::string& chosen, const std::string& stagingModel,
                          TDataMod& data);

// Replaces every row of the main table Filters with the set's, in one transaction, taking
// each column by its name. The set's database is only read (a read-only folder will do).
// ProgramError "Cannot find file:  " + path when the set's database is missing, or when it
// lacks a column of table Filters or holds a text longer than its column's bound (see
// CopyFiltersTable); a database that cannot be read (DbError) changes nothing. QueFilters
// is left closed.
void LoadFilterSet(const std::string& marker, TDataMod& data);
