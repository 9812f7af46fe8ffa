#pragma once

#include <functional>
#include <memory>

class clsCommun;

// A dialog that reaches a logger by itself (the level reference, the online
// view) makes its transport front here, so a test can hand it one over
// scripted transports.
namespace comm {

using CommunMaker = std::function<std::unique_ptr<clsCommun>()>;

// The installed maker's front, else one over the program's transports.
std::unique_ptr<clsCommun> MakeCommun();

// Installs a maker for its lifetime; the one before it comes back at its end.
class ScopedCommunMaker {
public:
    explicit ScopedCommunMaker(CommunMaker Maker);
    ~ScopedCommunMaker();
    ScopedCommunMaker(const ScopedCommunMaker&) = delete;
    ScopedCommunMaker& operator=(const ScopedCommunMaker&) = delete;

private:
    CommunMaker previous_;
};

} // namespace comm
