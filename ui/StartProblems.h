#pragma once
// What the start-up tells the person when it cannot go on as usual: each says what happened to
// which file or folder and what to do, in the skinned box (no owner: no window of the program
// shows yet), and the same text goes to standard error for whoever started it from a terminal.
#include <filesystem>

namespace ui {

// The settings file could not be read and was set aside (the program goes on with a fresh one).
void TellSettingsSetAside(const std::filesystem::path& settings, const std::filesystem::path& aside);
// The data folder takes no file: the program cannot keep anything and ends.
void TellDataFolderNotWritable(const std::filesystem::path& folder);
// The people database is damaged: true when the person agrees to have it set aside and a fresh
// one made; false ends the program with the file left as it is.
bool AskToReplaceDamagedPeopleDb(const std::filesystem::path& database);
// The damaged people database could not be set aside: the program ends.
void TellPeopleDbNotSetAside(const std::filesystem::path& database);

}  // namespace ui
