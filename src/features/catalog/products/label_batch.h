#pragma once

#include "repository/models/catalog/product.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;
class RestClient;

// Barcode labels for a list of goods (an income's rows, a received invoice's lines): one print
// job per line through the device agent, the same call the products page prints with.
struct LabelLine {
    Product product;
    double amount = 0;
};

struct LabelOutcome {
    int printed = 0;
    // Jobs the agent refused or that never got an answer.
    int failed = 0;
    // Lines that print nothing: there is no code to print.
    int withoutBarcode = 0;
};

// Copies for a line: the amount rounded up for goods sold by the piece (a started piece is a
// piece on the shelf); `weighedCopies` for goods sold by weight, whose amount is no count.
int labelCopies(const LabelLine& line, int weighedCopies);

// Sends the jobs at once and gives how many; `progress` hears each one end (done of total),
// `finished` once all have. Nothing runs once `context` is gone. Lines without copies or without
// a barcode send nothing; with nothing to send, finished runs at once.
int printLabelBatch(const RestClient& rest, const QObject* context, const QList<LabelLine>& lines, int weighedCopies,
                     const QString& templatePath, std::function<void(const LabelOutcome&)> finished,
                     std::function<void(int done, int total)> progress = {});

// What the user is told after a batch, empty when every label printed.
QString labelOutcomeText(const LabelOutcome& outcome);
