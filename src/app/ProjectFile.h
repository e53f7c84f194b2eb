#pragma once

// Projects: a file "<name>.pr2" holding the lines of the played lottery's Current_Set.ini,
// and a folder "<name>" beside it with Tickets.Txt, Filters_Data.mdb and randomlines.txt.

#include <string>
#include <vector>

class TDataMod;

inline constexpr const char* kProjectTickets = "Tickets.Txt";
inline constexpr const char* kProjectFilters = "Filters_Data.mdb";
inline constexpr const char* kProjectRandomLines = "randomlines.txt";

// The chosen name with ".pr2" appended unless it ends so (WithExtension).
std::string ProjectFileName(const std::string& chosen);

// The project file's path without its extension (from the last "." of the file's name), as
// the folder there is named in any letter case (InAnyCase): one project, one folder.
std::string ProjectFolderOf(const std::string& projectFile);

// What a save of the project writes besides its file: the files of its folder, then the
// folder.
std::vector<std::string> ProjectFolderPaths(const std::string& projectFile);

// Whether `folder` is one the program keeps in its program folder `appDir`: that folder
// itself, Data or Drawings or any folder in them, or the folder of one of `lotteryNames`.
// Names in the program folder are compared without regard to letter case, as a FAT or exFAT
// stick compares them; the folders themselves are known by device and inode, so that a link
// or a bind mount elsewhere is the folder it shows, or by a scratch file made in them for the
// look, so that a network mount of them (sshfs, with inode numbers of its own) is too.
// SaveProjectFiles and ApplyProject refuse a project whose folder is such a folder of the
// running program (the lotteries of its catalogue and the played one), before anything is
// written, with ProgramError "The folder "<folder>" is Ardeval's own and cannot hold a
// project.".
bool IsProgramsOwnFolder(const std::string& folder, const std::string& appDir,
                         const std::vector<std::string>& lotteryNames);

// A project or a filter set in a folder the program keeps would write over the program's
// files with its own, or be read from them: ProgramError "The folder "<folder>" is Ardeval's
// own and cannot hold a <kind>." when `folder` is one of the running program's
// (IsProgramsOwnFolder).
void RequireFolderOfItsOwn(const std::string& folder, const std::string& kind, TDataMod& data);

// What a project is saved from.
struct ProjectSources {
    std::string currentSetFile;   // the played lottery's Current_Set.ini
    std::string ticketsFile;      // the tickets working file
    std::string randomLinesFile;  // the One Line random lines (may be missing)
    std::string filtersModel;     // the shipped Filters_Data.mdb the project's copy starts from
};

// Writes the project: the folder first (ProgramError "Cannot create:<folder> directory.";
// a folder made here goes again when the save fails),
// then every new file whole beside the old one, and only then all of them in the old
// ones' places, the project file last, through a FileSwitch on the main database: a
// failure ("Cannot create file "<path>"") or a kill leaves the whole old project or the
// whole new one. The folder's Filters_Data.mdb is a copy of the model filled with every
// row of the main database's table Filters (through daConnectFilters, open only
// meanwhile). Scratch files a killed save left in the folders are removed first. A filter
// row holding a text its load would refuse refuses the save before anything is written
// (RequireSavableFilters).
void SaveProjectFiles(const std::string& projectFile, const ProjectSources& sources,
                      TDataMod& data);

// A project read and checked before anything of the program is replaced.
struct LoadedProject {
    std::vector<std::string> settingsLines;
    std::string folder;
    std::string filtersFile;
    std::string ticketsFile;
    std::string randomLinesFile;  // "" when the folder has none
};

// Throws ProgramError when the project file cannot be read ("Cannot open file:  <path>")
// or its folder lacks Filters_Data.mdb or Tickets.Txt ("Cannot find file:  <path>").
LoadedProject CheckProject(const std::string& projectFile);

// Replaces the main database's table Filters with the project's, the lottery's
// Current_Set.ini with the project's lines and the tickets file with the project's
// Tickets.Txt, all or nothing, a kill included: both files are written and synced beside
// their targets, and the rows are replaced in the transaction that records the renames
// (FileSwitch). The project's files are only read. Throws (DbError, or ProgramError
// "Cannot create file ..." / "Cannot open file:  ...", or CopyFiltersTable's refusal of a
// table without a column or with a text longer than its column's bound) with every file and
// row as it was.
void ApplyProject(const LoadedProject& project, const std::string& currentSetFile,
                  const std::string& ticketsFile, TDataMod& data);

// Writes a copy of the `model` database holding every row of the main database's table
// Filters as a scratch file beside `target` and returns its path, for the caller to rename
// over the target (a rollback-journal database, as a user's file should be). ProgramError
// "Cannot find file:  " + model when the model is missing, "Cannot create file
// "<target>"" when the copy cannot be written.
std::string PrepareFiltersDatabase(const std::string& target, const std::string& model,
                                   TDataMod& data);

// The same, renamed over the target (a failure leaves the old target whole).
void WriteFiltersDatabase(const std::string& target, const std::string& model, TDataMod& data);
