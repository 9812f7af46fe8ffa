#pragma once

#include "data/ConvProgress.h"

#include <QString>

#include <map>
#include <string>
#include <string_view>

// Where the opener takes a file's bytes from and where it rewrites a header:
// the disk in the program, memory for fuzzing and benchmarks.
class MeasurementSource {
public:
    virtual ~MeasurementSource() = default;

    virtual bool Exists(const QString& path) = 0;
    // The first Length bytes, fewer for a shorter file.
    virtual std::string Head(const QString& path, size_t length) = 0;
    virtual std::string Mv2Body(const QString& path, const WorkStatusHandler& handler) = 0;
    virtual std::string MvlBody(std::string_view header, const QString& path,
                                const WorkStatusHandler& handler) = 0;
    // Replaces the whole file; false leaves the old one.
    virtual bool Rewrite(const QString& path, const std::string& bytes) = 0;
};

// Files on disk; a file that cannot be read raises FileBodies::ReadError.
// Every write goes through a temporary file and a rename, and a file that is
// write-protected is never replaced.
class DiskSource final : public MeasurementSource {
public:
    bool Exists(const QString& path) override;
    std::string Head(const QString& path, size_t length) override;
    std::string Mv2Body(const QString& path, const WorkStatusHandler& handler) override;
    std::string MvlBody(std::string_view header, const QString& path,
                        const WorkStatusHandler& handler) override;
    bool Rewrite(const QString& path, const std::string& bytes) override;
};

// Files held in memory by path.
class MemorySource final : public MeasurementSource {
public:
    std::map<QString, std::string> Files;

    bool Exists(const QString& path) override { return Files.contains(path); }
    std::string Head(const QString& path, size_t length) override;
    std::string Mv2Body(const QString& path, const WorkStatusHandler& handler) override;
    std::string MvlBody(std::string_view header, const QString& path,
                        const WorkStatusHandler& handler) override;
    bool Rewrite(const QString& path, const std::string& bytes) override;
};
