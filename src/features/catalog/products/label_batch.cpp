/*
 * Prints labels for many lines and reports a single outcome. Each line is first turned into a job
 * or left out, then the jobs are sent without waiting for one another. Their callbacks share one
 * Batch record, which counts the endings, and the last ending runs finished.
 */
#include "features/catalog/products/label_batch.h"

#include "features/catalog/products/device_bodies.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

#include <QStringList>

#include <cmath>
#include <memory>

int labelCopies(const LabelLine& line, int weighedCopies)
{
    if (isWeightProduct(line.product)) {
        return weighedCopies;
    }
    // An amount of 2.3 gives 3 copies; zero or a negative amount gives 0, which makes the batch
    // skip the line.
    return line.amount > 0 ? static_cast<int>(std::ceil(line.amount)) : 0;
}

int printLabelBatch(const RestClient& rest, const QObject* context, const QList<LabelLine>& lines, int weighedCopies,
                     const QString& templatePath, std::function<void(const LabelOutcome&)> finished,
                     std::function<void(int done, int total)> progress)
{
    struct Batch {
        LabelOutcome outcome;
        int total = 0;
        int done = 0;
        std::function<void(const LabelOutcome&)> finished;
        std::function<void(int, int)> progress;
    };
    // The answers arrive after this function has returned, so the counters and callbacks live on
    // the heap. Each job's handlers hold a share, and the record goes away with the last of them.
    auto batch = std::make_shared<Batch>();
    batch->finished = std::move(finished);
    batch->progress = std::move(progress);

    QList<QJsonObject> jobs;
    for (const LabelLine& line : lines) {
        const int copies = labelCopies(line, weighedCopies);
        // Tested before the barcode, so a line that wants no copies is not counted as lacking one.
        if (copies < 1) {
            continue;
        }
        if (!line.product.barcode || line.product.barcode->isEmpty()) {
            ++batch->outcome.withoutBarcode;
            continue;
        }
        jobs.append(labelPrintBody(line.product, copies, templatePath));
    }
    // Fixed before the first job is sent, because each ending compares done with it to tell
    // whether it is the last.
    batch->total = static_cast<int>(jobs.size());
    if (jobs.isEmpty()) {
        // No job will end to trigger finished, so it runs here, still carrying the count of lines
        // without a barcode.
        if (batch->finished) {
            batch->finished(batch->outcome);
        }
        return 0;
    }
    for (const QJsonObject& job : jobs) {
        rest.barcodePrint(job)
            .then(context,
                  [batch](const ResponseData<QJsonValue>& answer) {
                      if (answer.succeeded()) {
                          ++batch->outcome.printed;
                      }
                  })
            // A job ends once, however: refused, failed with a notice the interceptor showed, or
            // without an answer at all; whatever did not print failed.
            .finally([batch] {
                // The last job reports its progress first and runs finished after that.
                ++batch->done;
                if (batch->progress) {
                    batch->progress(batch->done, batch->total);
                }
                if (batch->done == batch->total) {
                    // Failures are not counted one by one: with 5 jobs ended and 3 printed, failed
                    // is 2.
                    batch->outcome.failed = batch->total - batch->outcome.printed;
                    if (batch->finished) {
                        batch->finished(batch->outcome);
                    }
                }
            });
    }
    return batch->total;
}

QString labelOutcomeText(const LabelOutcome& outcome)
{
    // At most two lines, whatever the counts are: the text names the kinds of trouble, not how
    // many labels they concern.
    QStringList parts;
    if (outcome.failed > 0) {
        parts << i18n::tr("labels not printed");
    }
    if (outcome.withoutBarcode > 0) {
        parts << i18n::tr("labels without barcode");
    }
    return parts.join(QLatin1Char('\n'));
}
