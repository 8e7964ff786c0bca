#include "features/home/ui/home_page.h"

#include "features/home/home_controller.h"
#include "utils/translations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* dashboardArea()
{
    auto* dashboard = new QWidget;
    dashboard->setObjectName(QStringLiteral("dashboard"));
    auto* layout = new QVBoxLayout(dashboard);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    return dashboard;
}

}  // namespace

HomePage::HomePage(QWidget* parent) : MainLayout(dashboardArea(), nullptr, parent)
{
    if (home()) {
        home()->setTitle(i18n::tr("main dashboard"));
    }
}
