#pragma once

#include "utils/forms/option_entry.h"

#include <QList>
#include <QWidget>

class QPushButton;

// The entries one under the other in a box 300 high, each a button 40 high; the chosen one filled
// with the highlight colour. The chosen index is kept as text ("null": none yet, or the entry that
// stands for none). A tap calls back with the entry's index first and then marks it chosen, and a
// tap on the chosen entry calls back again.
class CustomRadio : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxHeight = 300;
    static constexpr int entryHeight = 40;

    CustomRadio(const QList<OptionEntry>& entries, const QString& chosenIndex, QWidget* parent = nullptr);

    QString chosenIndex() const { return chosenIndex_; }
    QList<QPushButton*> entryButtons() const { return buttons_; }

signals:
    void chosen(const QVariant& index);

private:
    void markChosen();

    QList<OptionEntry> entries_;
    QList<QPushButton*> buttons_;
    QString chosenIndex_;
};
