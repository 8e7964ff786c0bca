#pragma once

#include "features/quick_open/recent_pages.h"

#include <QObject>
#include <QPointer>

#include <functional>

class Navigator;
class QWidget;

// Ctrl+K on the window opens the quick-open palette for the signed-in user's role and the
// installation's business type; the chosen page replaces every page, as a drawer entry does.
// It also keeps the pages opened last (fed by pageOpened) that the palette offers first.
//
// The palette does not open before sign-in, nor over a dialog already open (which has the user's
// attention and the keys), nor a second time over itself.
class QuickOpenShortcut : public QObject {
    Q_OBJECT
public:
    QuickOpenShortcut(QWidget* window, Navigator* navigator, std::function<bool()> signedIn,
                      QObject* parent = nullptr);

    void open();
    void pageOpened(const QString& route) { recent_.opened(route); }

private:
    QPointer<QWidget> window_;
    Navigator* navigator_;
    std::function<bool()> signedIn_;
    RecentPages recent_;
};
