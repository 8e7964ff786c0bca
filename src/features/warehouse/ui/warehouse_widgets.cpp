/*
 * Small helpers for the warehouse pages: a start signal for their controllers and the floating
 * buttons. The start works through an event filter that waits for the page's show event and then
 * queues onReady, so the page appears before the controller begins its work.
 */
#include "features/warehouse/ui/warehouse_widgets.h"

#include "features/base/base_utils.h"
#include "utils/translations.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Serves one show event and then deletes itself; as a child of the page it also goes if the page
// is never shown.
class FirstFrame : public QObject {
public:
    FirstFrame(QWidget* page, BaseUtils* controller) : QObject(page), controller_(controller)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (controller_) {
                QTimer::singleShot(0, controller_.data(), [controller = controller_.data()] { controller->onReady(); });
            }
            deleteLater();
        }
        // The event is only watched, so the page still handles it.
        return false;
    }

private:
    QPointer<BaseUtils> controller_;
};

} // namespace

QPushButton* exportButton(const QString& objectName)
{
    QPushButton* button = roundButton(QStringLiteral("spreadsheet"), objectName);
    button->setToolTip(i18n::tr("export"));
    return button;
}

void readyAfterFirstFrame(QWidget* page, BaseUtils* controller)
{
    // Call this before the page is shown; afterwards the filter would wait for the next show
    // event.
    new FirstFrame(page, controller);
}

QWidget* buttonColumn(std::initializer_list<QWidget*> buttons)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("floatingButtons"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* button : buttons) {
        layout->addWidget(button);
    }
    return column;
}
