#pragma once

#include <QString>

#include <cstdint>

// The program's version numbers, taken from the project's version: its first
// number is the major version, its second the revision.
namespace resources {

int32_t ProgramMajor();
int32_t ProgramRevision();

// "<major>.<revision as its last two digits>": 1 and 5 give "1.05", 1 and 111 "1.11".
QString VersionPart(int32_t major, int32_t revision);

} // namespace resources
