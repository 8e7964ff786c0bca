// The order in which answers come back when some are read on the worker.
#include "repository/http/answer_reading.h"
#include "repository/json/json_value.h"

#include <QSemaphore>
#include <QStringList>
#include <QTest>

class AnswerReadingTest : public QObject {
    Q_OBJECT
private:
    QStringList arrived;

    // A reader that notes the answer's "n" once back on this thread; held until gate opens.
    AnswerReading::Reader noting(QSemaphore* gate = nullptr)
    {
        return [this, gate](const JsonDocument* body) -> std::function<void()> {
            if (gate) {
                gate->acquire();
            }
            const QString name = body ? body->root().member("n")->toQJsonValue().toString() : QStringLiteral("none");
            return [this, name] { arrived << name; };
        };
    }

    static QByteArray answer(const char* name, qsizetype padding = 0)
    {
        return QByteArray("{\"n\":\"") + name + "\",\"pad\":\"" + QByteArray(padding, 'x') + "\"}";
    }

private slots:
    void init() { arrived.clear(); }

    void smallAnswerWithNothingBeforeItIsReadAtOnce()
    {
        AnswerReading::read(answer("small"), noting());
        QCOMPARE(arrived, QStringList{"small"});
        AnswerReading::read(QByteArray("not json"), noting());
        QCOMPARE(arrived, (QStringList{"small", "none"}));
    }

    void answersComeBackInTheOrderTheyArrived()
    {
        QSemaphore gate;
        AnswerReading::read(answer("big", AnswerReading::kWorkerFromBytes), noting(&gate));
        AnswerReading::read(answer("small"), noting());
        AnswerReading::read(answer("last"), noting());
        QCOMPARE(AnswerReading::pending(), 3);
        QTest::qWait(50);
        QVERIFY(arrived.isEmpty());  // the small ones wait behind the big one

        gate.release();
        QTRY_COMPARE(AnswerReading::pending(), 0);
        QCOMPARE(arrived, (QStringList{"big", "small", "last"}));

        AnswerReading::read(answer("after"), noting());
        QCOMPARE(arrived.last(), QStringLiteral("after"));
    }

    // A body that came in pieces is read as the text the pieces make, whatever the cuts and
    // whatever length was announced ahead (-1: none; the body's own length plus `announcedMore`).
    void bodyInChunksIsReadWhole_data()
    {
        QTest::addColumn<QList<int>>("cuts");
        QTest::addColumn<qsizetype>("padding");
        QTest::addColumn<qsizetype>("announcedMore");
        const QList<int> many{1, 16384, 32768, 300000, 600000};
        const qsizetype big = AnswerReading::kWorkerFromBytes;
        QTest::newRow("one piece") << QList<int>{} << qsizetype(10) << qsizetype(-1);
        QTest::newRow("inside a string") << QList<int>{3, 9} << qsizetype(10) << qsizetype(-1);
        QTest::newRow("empty pieces between") << QList<int>{5, 5, 5} << qsizetype(10) << qsizetype(-1);
        QTest::newRow("big, many pieces, on the worker") << many << big << qsizetype(-1);
        QTest::newRow("announced, many pieces") << many << big << qsizetype(0);
        QTest::newRow("announced, one piece") << QList<int>{} << qsizetype(10) << qsizetype(0);
        QTest::newRow("announced more than came") << many << big << qsizetype(5000);
        // A compressed answer announces its length on the wire, less than the text it makes.
        QTest::newRow("announced less than came") << many << big << qsizetype(-400000);
    }

    void bodyInChunksIsReadWhole()
    {
        QFETCH(QList<int>, cuts);
        QFETCH(qsizetype, padding);
        QFETCH(qsizetype, announcedMore);
        const QByteArray whole = answer("pieces", padding);
        ReceivedBody body;
        if (announcedMore != -1) {
            body.expect(whole.size() + announcedMore);
        }
        qsizetype from = 0;
        for (const int cut : cuts) {
            body.append(whole.mid(from, cut - from));
            from = cut;
        }
        body.append(whole.mid(from));
        QCOMPARE(body.size(), whole.size());
        AnswerReading::read(std::move(body), noting());
        QTRY_COMPARE(arrived, QStringList{"pieces"});
    }
};

QTEST_GUILESS_MAIN(AnswerReadingTest)
#include "answer_reading_test.moc"
