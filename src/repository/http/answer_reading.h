#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <functional>

class JsonDocument;

// An answer's body as it arrived, chunk by chunk. Joining 50 MB into one block is a copy of all
// of it into fresh pages; done where the answer is read, it stays off the event loop.
class ReceivedBody {
public:
    ReceivedBody() = default;
    // A body that arrived whole.
    ReceivedBody(QByteArray whole) { append(std::move(whole)); }

    void append(QByteArray chunk);
    qsizetype size() const { return size_; }
    // The body in one block, with `spare` bytes of capacity after its end.
    QByteArray joined(qsizetype spare) &&;

private:
    QByteArrayList chunks_;
    qsizetype size_ = 0;
};

// Parses and reads the 2xx answers. A big answer (a catalog of many thousands of products) is
// parsed and read on a worker thread so that the window keeps drawing and taking keys while it
// is read; every answer is still handed back on the caller's thread in the order it arrived,
// because a page that asks twice must see the second answer last.
class AnswerReading {
public:
    // Runs on the thread that reads (any thread: it must touch nothing that the pages change)
    // with the parsed body, or null when the answer is not JSON. Gives what to do next on the
    // caller's thread, or nothing.
    using Reader = std::function<std::function<void()>(const JsonDocument* body)>;

    // Answers from this size on are read away from the caller's thread.
    static constexpr qsizetype kWorkerFromBytes = 512 * 1024;
    // Once an answer from this size on is read, the worker lets go of its parsers and the freed
    // memory goes back to the system.
    static constexpr qsizetype kHandBackFromBytes = 4 * 1024 * 1024;

    // Reads the answer now when it is small and nothing read earlier is still on its way;
    // otherwise behind the answers before it, on the worker.
    static void read(ReceivedBody body, Reader reader);

    // Answers still being read on the worker (for tests and the benchmark).
    static int pending();
};
