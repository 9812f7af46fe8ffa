#pragma once

#include <string>
#include <string_view>

// A memory dump as it arrives: a working file that the caller checks block by
// block, created anew (an old one is replaced) and written packet by packet.
namespace irda {

class DumpFile {
public:
    explicit DumpFile(const std::string& Path);
    ~DumpFile();
    DumpFile(const DumpFile&) = delete;
    DumpFile& operator=(const DumpFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The errno of a failed creation or write, 0 while all went well.
    int Error() const { return error_; }
    bool Write(std::string_view Bytes);

private:
    int fd_;
    int error_ = 0;
};

} // namespace irda
