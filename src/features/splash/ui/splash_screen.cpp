/*
 * Stacks the looping logo animation over the word mark and centres the pair. LottieView runs on
 * its own timer, so nothing here starts or stops it.
 */
#include "features/splash/ui/splash_screen.h"

#include "features/splash/ui/lottie_view.h"
#include "utils/assets.h"

#include <QSvgWidget>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("splashScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* animation = new LottieView(Assets::logoAnimation(), this);
    animation->setObjectName(QStringLiteral("splashAnimation"));
    // The fixed size overrides the view's sizeHint() and keeps the place even when the animation
    // could not be loaded.
    animation->setFixedSize(160, 160);
    // The word mark keeps its proportions at 80 logical pixels high.
    auto* text = new QSvgWidget(Assets::image(QStringLiteral("logo-text")), this);
    text->setObjectName(QStringLiteral("splashText"));
    text->setFixedSize(300, 80);
    layout->addStretch();
    layout->addWidget(animation, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
}
