#include "repository/http/answer_reading.h"

#include "platform/heap_tuning.h"
#include "repository/json/json_value.h"

#include <QObject>
#include <QThreadPool>

#include <limits>
#include <optional>

namespace {

std::function<void()> parseAndRead(ReceivedBody& received, const AnswerReading::Reader& reader)
{
    // Room for the parser to read past the end, so big answers are read in place: the document
    // keeps the text, and both go once the reader is done.
    std::optional<JsonDocument> body = JsonDocument::parse(std::move(received).joined());
    return reader(body ? &*body : nullptr);
}

// One worker: a queue read in order, so the answers come back in the order they came in.
class ReadingQueue : public QObject {
public:
    ReadingQueue()
    {
        pool_.setMaxThreadCount(1);
        // An idle worker ends, and the parsers it kept with it.
        pool_.setExpiryTimeout(30000);
    }
    ~ReadingQueue() override { pool_.waitForDone(); }

    int pending() const { return pending_; }

    void enqueue(ReceivedBody body, AnswerReading::Reader reader)
    {
        ++pending_;
        pool_.start([this, body = std::move(body), reader = std::move(reader)]() mutable {
            const bool big = body.size() >= AnswerReading::kHandBackFromBytes;
            std::function<void()> next = parseAndRead(body, reader);
            reader = nullptr;
            if (big) {
                JsonDocument::releaseKeptParsers();
                handFreedMemoryBack();
            }
            QMetaObject::invokeMethod(
                this,
                [this, next = std::move(next)] {
                    --pending_;
                    if (next) {
                        next();
                    }
                },
                Qt::QueuedConnection);
        });
    }

private:
    QThreadPool pool_;
    int pending_ = 0;
};

ReadingQueue& readingQueue()
{
    // Made on first use by the event loop's thread, which is where the answers return.
    static ReadingQueue queue;
    return queue;
}

}  // namespace

void ReceivedBody::expect(qint64 bytes)
{
    if (size_ == 0 && bytes > 0 && bytes < qint64(std::numeric_limits<qsizetype>::max() - kSpareBytes)) {
        block_.reserve(qsizetype(bytes) + kSpareBytes);
    }
}

void ReceivedBody::append(QByteArray chunk)
{
    if (chunk.isEmpty()) {
        return;
    }
    size_ += chunk.size();
    if (chunks_.isEmpty() && block_.capacity() - block_.size() - kSpareBytes >= chunk.size()) {
        block_.append(chunk);
        return;
    }
    chunks_.append(std::move(chunk));
}

QByteArray ReceivedBody::joined() &&
{
    QByteArray whole = std::move(block_);
    if (whole.isEmpty() && chunks_.size() == 1) {
        whole = std::move(chunks_.first());
        chunks_.clear();
    }
    if (whole.capacity() - whole.size() < kSpareBytes || !chunks_.isEmpty()) {
        whole.reserve(size_ + kSpareBytes);
    }
    for (QByteArray& chunk : chunks_) {
        whole.append(chunk);
        QByteArray().swap(chunk);
    }
    chunks_.clear();
    size_ = 0;
    return whole;
}

void AnswerReading::read(ReceivedBody body, Reader reader)
{
    ReadingQueue& queue = readingQueue();
    if (body.size() < kWorkerFromBytes && queue.pending() == 0) {
        if (std::function<void()> next = parseAndRead(body, reader)) {
            next();
        }
        return;
    }
    queue.enqueue(std::move(body), std::move(reader));
}

int AnswerReading::pending()
{
    return readingQueue().pending();
}
