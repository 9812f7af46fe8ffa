#pragma once

#include "core/OleDate.h"

// The period an export writes: the values of the export dialog's dtpFrom and
// dtpTo. The dialog registers itself while it is loaded; the export reads both
// values once per run, after its checks.
class ExportPeriod {
public:
    virtual ~ExportPeriod() = default;
    virtual OleDate dtpFrom() const = 0;
    virtual OleDate dtpTo() const = 0;
};

// Registers a period for the lifetime of the object (the export dialog from
// its load to its unload).
class LoadedExportPeriod {
public:
    explicit LoadedExportPeriod(const ExportPeriod& period);
    ~LoadedExportPeriod();
    LoadedExportPeriod(const LoadedExportPeriod&) = delete;
    LoadedExportPeriod& operator=(const LoadedExportPeriod&) = delete;

    // The period registered last; nullptr while none is.
    static const ExportPeriod* Current();

private:
    const ExportPeriod* previous_;
};
