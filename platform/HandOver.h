#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <memory>

// The hand-over of a second start's command line to the running instance: the
// running main window listens on a local socket named from its caption in the
// private runtime folder; a second start connects, sends its text and waits
// until the running instance has handled it. Only the same user is served.
namespace platform {

// The socket of the window with this caption; "" when no socket can be named there.
QString HandOverSocketPath(const QString& folder, const QString& caption);

// Sends the text to the instance whose window has the caption and waits until
// its handler has run. False when none listens there or it did not answer.
bool SendHandOver(const QString& socketPath, const QString& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(60));

class HandOverServer {
public:
    using Handler = std::function<void(const QString& text)>;

    HandOverServer();
    ~HandOverServer();
    HandOverServer(const HandOverServer&) = delete;
    HandOverServer& operator=(const HandOverServer&) = delete;

    // Listens on the socket path (replacing a socket left by an ended
    // instance) and runs the handler on the event loop for every text received
    // from a peer of the same user. False when the socket cannot be made.
    bool Listen(const QString& socketPath, Handler handler);
    void Close();

private:
    struct Connection;
    void Accept();
    void Receive(Connection& connection);
    void Drop(Connection& connection);

    int fd_ = -1;
    QString path_;
    Handler handler_;
    struct Notifier;
    std::unique_ptr<Notifier> notifier_;
    std::list<std::unique_ptr<Connection>> connections_;
};

} // namespace platform
