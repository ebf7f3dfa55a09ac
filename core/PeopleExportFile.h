#pragma once
// The people file: a marker line ("46DBC598-4970-4a94-BD82-AEE8C702E965") and one line per person
// of 29 space-separated fields, lines ended by CR LF. Texts are GBK; an empty text is "null".
// Written so that every value reads back exactly: white space and "%" inside a text are written as
// "%XX", the text "null" as "%6Eull", numbers in plain decimal. Files of the older form (raw texts,
// numbers with thousands separators) still read.
#include <string>
#include <vector>

#include "core/commands/PeopleInfoOpt.h"

constexpr const char kPeopleFileSignature[] = "46DBC598-4970-4a94-BD82-AEE8C702E965";

// The person line without its line end.
std::string WritePersonLine(const PeopleInfo& person);
// The whole file for the persons of the list that are not deleted, in list order.
std::string WritePeopleFileText(const PeopleInfoList& list);

// Reads a people file: false when it does not begin with the marker word. Persons are read in
// order up to the first that is damaged (a field missing or unreadable) or has the null GUID.
bool ReadPeopleFileText(const std::string& text, std::vector<PeopleInfo>& persons);
