#pragma once

#include <string>
#include <vector>

// The files of a game folder, written by the game's own code into the
// working folder.

// `count` distinct words of five capitals A-Z, spread over the alphabet.
std::vector<std::string> BenchWords(int count);

// A full word-list file: MaxRecords words. Returns false when not written.
bool WriteFullWordFile();

// A settings-and-records file with the sounds on or off and three records
// in each table.
enum class Sounds { On, Off };
bool WriteSettingsFile(Sounds sounds);
