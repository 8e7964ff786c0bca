// Types income rows and a fast-access board the way their pages do (one write per change) and then waits to be
// killed. The warehouse test kills it with SIGKILL and reads the drafts back.
#include "features/front/fast_access/fast_access_draft.h"
#include "features/warehouse/income/income_draft.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    IncomeDraft::setDirectory(QString::fromLocal8Bit(argv[1]));
    QList<PendingIncomeRow> shared;
    IncomeDraft provider(QStringLiteral("storageIncomeData"), &shared);
    IncomeDraft stuffs(QStringLiteral("stuffIncomeData"));
    IncomeDraft transfer(QStringLiteral("filialIncomeData"));
    QList<Product> board;
    for (int row = 1; row <= 3; ++row) {
        Product product;
        product.id = row;
        product.nameUz = QStringLiteral("Mahsulot %1").arg(row);
        product.type = 2;
        provider.add(IncomeDraft::row(product, row * 1.5, 1000 * row));
        product.type = 1;
        stuffs.add(IncomeDraft::row(product, row, 500, 1));
        transfer.add(IncomeDraft::row(product, row, QJsonValue(), 2));
        board.append(product);
        FastAccessDraft(7).write(board);
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        QThread::sleep(1);
    }
}
