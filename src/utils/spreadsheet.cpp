/*
 * Turns rows of variants into a one-sheet xlsx file and builds paths in the user's documents
 * folder. The target is opened first, so an unwritable path fails before any work; then the
 * library fills and closes a scratch file, whose bytes are copied into the QSaveFile and
 * committed. A failure on the way returns false with the target uncommitted, and the scratch file
 * goes when its guard is destroyed.
 */
#include "utils/spreadsheet.h"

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

// The file the library writes; gone however the export ends.
struct Scratch {
    QString path;
    ~Scratch() { QFile::remove(path); }
};

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

}  // namespace

QVariant moneyCell(double value)
{
    return QVariant::fromValue(MoneyCell{value});
}

bool writeSpreadsheet(const QString& path, const QString& sheetName, const QList<QVariantList>& rows)
{
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Declared outside the inner block, so on every return the workbook is closed before the
    // scratch file is removed.
    const Scratch scratch{path + QStringLiteral(".part")};
    {
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(QFile::encodeName(scratch.path).constData()));
        lxw_worksheet* sheet =
            workbook ? workbook_add_worksheet(workbook.get(), sheetName.toUtf8().constData()) : nullptr;
        if (!sheet) {
            return false;
        }
        worksheet_activate(sheet);
        lxw_format* money = nullptr;
        for (lxw_row_t row = 0; row < lxw_row_t(rows.size()); ++row) {
            const QVariantList& cells = rows[qsizetype(row)];
            for (lxw_col_t column = 0; column < lxw_col_t(cells.size()); ++column) {
                const QVariant& cell = cells[column];
                if (!cell.isValid()) {
                    continue;
                }
                if (cell.metaType() == QMetaType::fromType<MoneyCell>()) {
                    // Created once, at the first money cell, and shared by the rest; the workbook
                    // owns it.
                    if (!money) {
                        money = workbook_add_format(workbook.get());
                        format_set_num_format(money, "#,##0.00");
                    }
                    worksheet_write_number(sheet, row, column, cell.value<MoneyCell>().value, money);
                } else if (isNumber(cell)) {
                    worksheet_write_number(sheet, row, column, cell.toDouble(), nullptr);
                } else {
                    worksheet_write_string(sheet, row, column, cell.toString().toUtf8().constData(), nullptr);
                }
            }
        }
        // The close writes the file and frees the workbook; release() keeps the closer from
        // freeing it again.
        if (workbook_close(workbook.release()) != LXW_NO_ERROR) {
            return false;
        }
    }
    QFile written(scratch.path);
    // commit() comes last, after the open and the write have succeeded.
    return written.open(QIODevice::ReadOnly) && target.write(written.readAll()) >= 0 && target.commit();
}

QString documentsFilePath(const QString& fileName)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
}
