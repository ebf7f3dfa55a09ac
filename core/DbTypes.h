#pragma once
// The program's databases by type id, and the fixed names of the people database.
#include <string_view>

constexpr int kMainResultDb = 1;
constexpr int kPeopleDb = 8;
// A new accessor on every request, never opened by the manager: its user opens it on a path of
// its own.
constexpr int kUnopenedDb = 9;

// The people database in each user folder, and its template in the program folder.
constexpr std::string_view kPeopleDbFile = "mybook.db";
constexpr std::string_view kPeopleDbTemplate = "mb.db";

// The key the shipped result databases are written with; the installation setting's default.
constexpr std::string_view kShippedResultDbKey = "b2e07c4f1d93a6580f7e2c1b4d0a97xx";

// File of a result database in the program's data folder; empty for any other type.
std::string_view ResultDbFile(int type);
