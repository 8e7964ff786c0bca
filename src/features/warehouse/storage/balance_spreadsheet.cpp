#include "features/warehouse/storage/balance_spreadsheet.h"

#include "utils/translations.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <memory>

namespace {

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

struct Scratch {
    QString path;
    ~Scratch() { QFile::remove(path); }
};

} // namespace

bool writeBalanceSpreadsheet(const QString& path, const QList<Storage>& rows, const QString& language)
{
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString nameKey = QStringLiteral("name_") + language;
    const Scratch scratch{path + QStringLiteral(".part")};
    {
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(QFile::encodeName(scratch.path).constData()));
        lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook.get(), "sheet") : nullptr;
        if (!sheet) {
            return false;
        }
        const QByteArray header[] = {QByteArrayLiteral("№"), i18n::tr("name").toUtf8(), i18n::tr("amount").toUtf8(),
                                     i18n::tr("measurement").toUtf8(), i18n::tr("must be").toUtf8()};
        for (lxw_col_t column = 0; column < 5; ++column) {
            worksheet_write_string(sheet, 0, column, header[column].constData(), nullptr);
        }
        lxw_row_t line = 1;
        for (const Storage& row : rows) {
            const QByteArray name = row.product ? row.product->getProp(nameKey).value_or(QString()).toUtf8() : QByteArray();
            const QByteArray unit = row.product && row.product->measure
                                        ? row.product->measure->getProp(nameKey).value_or(QString()).toUtf8()
                                        : QByteArray();
            worksheet_write_number(sheet, line, 0, row.id, nullptr);
            worksheet_write_string(sheet, line, 1, name.constData(), nullptr);
            worksheet_write_number(sheet, line, 2, row.amount, nullptr);
            worksheet_write_string(sheet, line, 3, unit.constData(), nullptr);
            worksheet_write_number(sheet, line, 4, row.defaultAmount, nullptr);
            ++line;
        }
        if (workbook_close(workbook.release()) != LXW_NO_ERROR) {
            return false;
        }
    }
    QFile written(scratch.path);
    return written.open(QIODevice::ReadOnly) && target.write(written.readAll()) >= 0 && target.commit();
}

QString balanceSpreadsheetPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("storage.xlsx"));
}
