/*
 * Shows the name as large green text, centred in the widget, with equal stretches above and below
 * holding it in the middle as the height changes.
 */
#include "features/splash/splash_screen.h"

#include <QLabel>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("splashScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(QStringLiteral("Zentrova"), this);
    logo->setObjectName(QStringLiteral("splashLogo"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(QStringLiteral("color: #00BA88; font-size: 48px; font-weight: 600;"));
    layout->addStretch();
    layout->addWidget(logo);
    layout->addStretch();
}
