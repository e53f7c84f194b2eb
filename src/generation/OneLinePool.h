#pragma once

#include <string>
#include <vector>

class Random;

// A One Line button: an unpicked number joins the end of the pool, a picked one leaves it.
void ToggleOneLineNumber(std::vector<std::string>& pool, const std::string& number);

// "All": every number not yet in the pool joins it, from 9 down to 0.
void AddAllOneLineNumbers(std::vector<std::string>& pool);

// `count` random lines of `match` digits 0 to 9 joined by single blanks.
std::vector<std::string> MakeRandomLines(int count, int match, Random& random);

// Replaces the random lines file with the lines, each ended by CR LF. False (the old file
// kept) when it cannot be written.
bool WriteRandomLines(const std::string& path, const std::vector<std::string>& lines);
