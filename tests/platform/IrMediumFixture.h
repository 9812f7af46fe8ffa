#pragma once

#include <QTemporaryDir>

#include <cstdlib>
#include <string>

// A medium folder of its own for one test: MORVALE_IR_MEDIUM points there for
// the test's lifetime.
class ScopedIrMedium {
public:
    ScopedIrMedium() { ::setenv("MORVALE_IR_MEDIUM", Folder().c_str(), 1); }
    ~ScopedIrMedium() { ::unsetenv("MORVALE_IR_MEDIUM"); }
    ScopedIrMedium(const ScopedIrMedium&) = delete;
    ScopedIrMedium& operator=(const ScopedIrMedium&) = delete;

    std::string Folder() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
};
