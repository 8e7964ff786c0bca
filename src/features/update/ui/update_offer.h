#pragma once

#include <QStringList>
#include <QWidget>

class UpdateService;

// The offer of a newer version: "Update Available" and the version, the change lines of the
// interface language when the manifest has them (scrolling), and "Update", which closes the offer
// with true.
class UpdateOffer : public QWidget {
    Q_OBJECT
public:
    UpdateOffer(const QString& version, const QStringList& changes, QWidget* parent = nullptr);

    // Opens the offer of what `service` last read over the window of `inside`, without waiting
    // for it: "Update" downloads and installs, and a failure shows as a floating notice.
    static void open(QWidget* inside, UpdateService* service);
};

// Asks `service` in the background and opens the offer over the window of `inside` when a newer
// version is out. Nothing waits for it, and nothing shows when there is none or the publication
// cannot be reached.
void startUpdateCheck(QWidget* inside, UpdateService* service);
