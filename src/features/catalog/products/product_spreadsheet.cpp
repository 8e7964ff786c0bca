#include "features/catalog/products/product_spreadsheet.h"

#include "utils/formats.h"
#include "features/catalog/products/product_texts.h"
#include "repository/models/catalog/product.h"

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

}  // namespace

bool writeProductSpreadsheet(const QString& path, const QList<Product>& products)
{
    // Written beside the target and moved over it at the end, so a failed export never leaves a
    // broken file where the last good one was.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        return false;
    }
    const Scratch scratch{path + QStringLiteral(".part")};
    {
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(workbook_new(QFile::encodeName(scratch.path).constData()));
        if (!workbook) {
            return false;
        }
        lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), "sheet");
        if (!sheet) {
            return false;
        }
        worksheet_activate(sheet);
        const char* header[] = {"ID", "Наименование", "Цена", "Штрих-код", "Ед.изм."};
        for (lxw_col_t column = 0; column < 5; ++column) {
            worksheet_write_string(sheet, 0, column, header[column], nullptr);
        }
        lxw_row_t row = 1;
        for (const Product& product : products) {
            const QByteArray texts[] = {interfaceName(product).toUtf8(),
                                        product.price ? formats::decimalText(*product.price).toUtf8() : QByteArray(),
                                        product.barcode.value_or(QString()).toUtf8(), unitName(product).toUtf8()};
            worksheet_write_number(sheet, row, 0, product.id, nullptr);
            for (lxw_col_t column = 1; column < 5; ++column) {
                worksheet_write_string(sheet, row, column, texts[column - 1].constData(), nullptr);
            }
            ++row;
        }
        if (workbook_close(workbook.release()) != LXW_NO_ERROR) {
            return false;
        }
    }
    QFile written(scratch.path);
    return written.open(QIODevice::ReadOnly) && target.write(written.readAll()) >= 0 && target.commit();
}

QString productSpreadsheetPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("prodlist.xlsx"));
}
