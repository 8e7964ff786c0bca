#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <functional>

class JsonDocument;

// An answer's body as it arrived, chunk by chunk. Where its length is announced, the chunks are
// copied as they come into one block set aside for it, and each chunk's memory is free again
// for the next: a 50 MB answer then takes 50 MB, not its chunks and their joined copy at once.
// Otherwise joining is a copy of all of it into fresh pages, done where the answer is read, off
// the event loop.
class ReceivedBody {
public:
    // What the reader needs past the text's end.
    static constexpr qsizetype kSpareBytes = 64;

    ReceivedBody() = default;
    // A body that arrived whole.
    ReceivedBody(QByteArray whole) { append(std::move(whole)); }

    // The length the server announced, before the first chunk. Only a hint: a body that runs
    // past it is taken in chunks from there.
    void expect(qint64 bytes);
    void append(QByteArray chunk);
    qsizetype size() const { return size_; }
    // The body in one block, with kSpareBytes of capacity after its end.
    QByteArray joined() &&;

private:
    QByteArray block_; // the announced length set aside; the first bytes of the body
    QByteArrayList chunks_; // what came after the block filled, or all of it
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
