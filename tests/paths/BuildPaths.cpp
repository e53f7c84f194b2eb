/*
 * Builds each folder from a path fixed when the build is configured; the template folder and the
 * program both sit inside the build folder.
 */
#include "paths/BuildPaths.h"

std::filesystem::path BuildFolder() { return ARDEVAL_BUILD_HOME; }

std::filesystem::path ProgramFolderTemplate() { return BuildFolder() / "template"; }

std::filesystem::path ProgramExecutable() { return BuildFolder() / "ardeval"; }

std::filesystem::path FixturesFolder() { return ARDEVAL_FIXTURES; }

std::filesystem::path TestSupportFolder() { return ARDEVAL_TEST_SUPPORT; }
