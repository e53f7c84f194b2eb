#pragma once

#include <filesystem>

// Where this build keeps what tests and benchmarks read. Only BuildPaths.cpp knows the
// folders, so every other unit compiles the same in any clone and a compiler cache shared
// across clones finds it.
std::filesystem::path BuildFolder();
std::filesystem::path ProgramFolderTemplate();
std::filesystem::path ProgramExecutable();
std::filesystem::path FixturesFolder();
std::filesystem::path TestSupportFolder();
