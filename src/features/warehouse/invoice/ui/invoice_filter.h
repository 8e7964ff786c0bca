#pragma once

#include "utils/forms/option_entry.h"

#include <QDate>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class DropdownInput;
class MainButton;
class QCalendarWidget;
class QPushButton;

// The filter sheet of an invoice list: the period box with a calendar under it for picking a
// range, the provider's (or branch's) dropdown with "all" first, and "accept", which closes the
// sheet with what was set while it was open: "from" and "to" when a range was picked, the party
// key when an entry was chosen (0 for "all").
class InvoiceFilter : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString partyKey;          // "provider_id" or "filial_id"
        QList<OptionEntry> parties; // without "all", which comes first
        QString hint;
        QVariant chosenParty;      // preselected, or none
        QString from;              // the period shown at first, "yyyy-MM-dd"
        QString to;
    };

    explicit InvoiceFilter(const Options& options, QWidget* parent = nullptr);

    // InvoiceFilter (providers) and InvoiceFilialFilter (branches) in a bottom sheet; applied runs
    // only when the sheet was closed with "accept".
    static void open(QWidget* parent, const Options& options, QObject* context,
                     std::function<void(const QVariantMap& result)> applied);

    QPushButton* periodBox() const { return periodBox_; }
    QCalendarWidget* calendar() const { return calendar_; }
    DropdownInput* parties() const { return parties_; }
    MainButton* acceptButton() const { return accept_; }
    bool calendarShown() const { return calendarShown_; }
    const QVariantMap& result() const { return result_; }

    // A day tapped on the calendar: the first starts a range, the second ends it and applies it.
    void tapDay(const QDate& day);

private:
    void showCalendar(bool shown);
    void markPending();

    QString partyKey_;
    QPushButton* periodBox_;
    QCalendarWidget* calendar_;
    DropdownInput* parties_;
    MainButton* accept_;
    QDate pendingStart_;
    bool calendarShown_ = false;
    QVariantMap result_;
};
