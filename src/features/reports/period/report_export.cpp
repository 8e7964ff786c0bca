/*
 * Writes report tables to spreadsheet files on a worker thread and reports the outcome back on the
 * event loop. exportReport fills in the default path and the sheet name and passes on to
 * exportSheet, which shows the spinner, runs the writer and cleans up through a future watcher.
 */
#include "features/reports/period/report_export.h"

#include "features/loading/loading_controller.h"
#include "features/reports/period/report_period.h"
#include "utils/spreadsheet.h"
#include "utils/translations.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

QString reportExportPath(const QString& name, const DateTimeRange& period)
{
    return documentsFilePath(name + QLatin1Char('_') + report_period::fileTag(period) + QStringLiteral(".xlsx"));
}

void exportSheet(const QObject* context, const QString& target, const QString& sheetName, QList<QVariantList> rows,
                 std::function<void(const QString& written)> done)
{
    LoadingController* loading = loadingController();
    loading->showLoading();
    // The watcher belongs to the spinner's owner, which lives for the whole run, so the spinner
    // is taken down even when the page that asked has gone; only done goes with context.
    auto* watcher = new QFutureWatcher<bool>(loading);
    // Connected before setFuture below, so that even a very quick write cannot finish unnoticed.
    // The context is held as a QPointer, which turns null when the object is destroyed, and done
    // is then skipped.
    QObject::connect(watcher, &QFutureWatcher<bool>::finished, watcher,
                     [watcher, loading, target, context = QPointer<const QObject>(context), done = std::move(done)] {
                         const bool written = watcher->result();
                         // Deletion is deferred because this code runs inside the watcher's own
                         // signal.
                         watcher->deleteLater();
                         loading->hideLoading();
                         if (!written) loading->showError(i18n::tr("file is not saved"));
                         if (done && context) done(written ? target : QString());
                     });
    // The rows are moved into the task, so the worker has its own data and does not touch the
    // caller's.
    watcher->setFuture(QtConcurrent::run(writeSpreadsheet, target, sheetName, std::move(rows)));
}

void exportReport(const QObject* context, const QString& name, const DateTimeRange& period, QList<QVariantList> rows,
                  std::function<void(const QString& written)> done, const QString& path)
{
    // A given path replaces only the file's location; the sheet is still named after the period.
    exportSheet(context, path.isEmpty() ? reportExportPath(name, period) : path, report_period::sheetName(period),
                std::move(rows), std::move(done));
}
