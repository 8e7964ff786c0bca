// Writes one box key over and over with values of changing sizes until it is killed. The box
// store test kills it in the middle of writes and checks that a whole value is always left.
#include "repository/box_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>

QString valueFor(int round)
{
    // Sizes from a few bytes to about a megabyte so that some writes are caught half-way.
    const int size = 16 + (round * 7919) % (1 << 20);
    const QString body(size, QChar(u'a' + round % 26));
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(body.toUtf8(), QCryptographicHash::Sha1).toHex());
    return digest + QLatin1Char(':') + body;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const BoxStore store(QString::fromLocal8Bit(argv[1]));
    for (int round = 0;; ++round) {
        Box box = store.open(QStringLiteral("incomeData"));
        box.put(QStringLiteral("storageIncomeData"), valueFor(round));
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
