/*
 * Turns rows of variants into an xlsx workbook through a C library that is loaded on first use. An
 * export opens the target, fetches the function table, lets the library write a scratch file, then
 * copies those bytes into the target and commits. The old target stays until that commit, so every
 * earlier return leaves it as it was. Calls to the library go through the Xlsx pointers.
 */
#include "utils/spreadsheet.h"

#include "utils/loaded_library.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <xlsxwriter.h>

#include <memory>

namespace {

// The spreadsheet library is loaded on the first export, not with the program: it brings OpenSSL's
// libcrypto along, and loading the two took about 2 ms of every start for a feature most sessions
// never use.
struct Xlsx {
    // decltype reads only the type from the header, so naming the function here creates no link
    // dependency.
    decltype(&::workbook_new) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::workbook_close) close = nullptr;
    decltype(&::format_set_num_format) setNumFormat = nullptr;
    decltype(&::worksheet_activate) activate = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;

    bool take(LoadedLibrary& file)
    {
        // Stops at the first missing name, so the logged reason belongs to that function.
        return file.take(workbookNew, "workbook_new") && file.take(addWorksheet, "workbook_add_worksheet") &&
               file.take(addFormat, "workbook_add_format") && file.take(close, "workbook_close") &&
               file.take(setNumFormat, "format_set_num_format") && file.take(activate, "worksheet_activate") &&
               file.take(writeNumber, "worksheet_write_number") && file.take(writeString, "worksheet_write_string");
    }
};

// The outcome is kept for the whole run, a failed load included: later exports get null without
// another try.
const Xlsx* xlsxLibrary()
{
    return loadedFunctions<Xlsx>(QStringLiteral(ZENTROVA_XLSXWRITER_LIBRARY), "the spreadsheet library");
}

struct WorkbookCloser {
    // A workbook exists only if the library loaded, so the pointer is not null here.
    void operator()(lxw_workbook* workbook) const { xlsxLibrary()->close(workbook); }
};

// The file the library writes; gone however the export ends.
struct Scratch {
    QString path;
    ~Scratch() { QFile::remove(path); }
};

bool isNumber(const QVariant& value)
{
    // Types not listed, bool and short among them, are written as text.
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
    const Xlsx* library = xlsxLibrary();
    if (!library) {
        return false;
    }
    const Xlsx& xlsx = *library;
    // Declared before the workbook and the reader, so it is destroyed after both and the file is
    // closed when removed.
    const Scratch scratch{path + QStringLiteral(".part")};
    {
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(xlsx.workbookNew(QFile::encodeName(scratch.path).constData()));
        lxw_worksheet* sheet =
            workbook ? xlsx.addWorksheet(workbook.get(), sheetName.toUtf8().constData()) : nullptr;
        if (!sheet) {
            return false;
        }
        xlsx.activate(sheet);
        lxw_format* money = nullptr;
        for (lxw_row_t row = 0; row < lxw_row_t(rows.size()); ++row) {
            const QVariantList& cells = rows[qsizetype(row)];
            for (lxw_col_t column = 0; column < lxw_col_t(cells.size()); ++column) {
                const QVariant& cell = cells[column];
                if (!cell.isValid()) {
                    continue;
                }
                // The second row {1, "Tea", moneyCell(12.5)} puts 1 in A2, Tea in B2 and 12.5,
                // shown as 12.50, in C2.
                if (cell.metaType() == QMetaType::fromType<MoneyCell>()) {
                    // One format, owned by the workbook, serves every money cell.
                    if (!money) {
                        money = xlsx.addFormat(workbook.get());
                        xlsx.setNumFormat(money, "#,##0.00");
                    }
                    xlsx.writeNumber(sheet, row, column, cell.value<MoneyCell>().value, money);
                } else if (isNumber(cell)) {
                    xlsx.writeNumber(sheet, row, column, cell.toDouble(), nullptr);
                } else {
                    xlsx.writeString(sheet, row, column, cell.toString().toUtf8().constData(), nullptr);
                }
            }
        }
        // Closing writes the file and frees the workbook even on error, so release() keeps the
        // deleter from closing it twice.
        if (xlsx.close(workbook.release()) != LXW_NO_ERROR) {
            return false;
        }
    }
    QFile written(scratch.path);
    return written.open(QIODevice::ReadOnly) && target.write(written.readAll()) >= 0 && target.commit();
}

QString documentsFilePath(const QString& fileName)
{
    // Only builds the path; no folder is created, and an absolute fileName comes back unchanged.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(fileName);
}
