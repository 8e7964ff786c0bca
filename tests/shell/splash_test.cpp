/*
 * Shows the splash screen in a real window and checks that its animation is loaded, moves and
 * draws its green tile. Movement is proved by two grabs taken 300 ms apart that must differ.
 */
#include "features/splash/ui/lottie_view.h"
#include "features/splash/ui/splash_screen.h"

#include <QImage>
#include <QTest>

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    void animationPlaysAndDraws()
    {
        SplashScreen splash;
        splash.resize(1024, 768);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        auto* animation = splash.findChild<LottieView*>(QStringLiteral("splashAnimation"));
        QVERIFY(animation);
        QVERIFY(animation->isLoaded());
        // Gives the animation time to draw before the first grab.
        QTest::qWait(100);
        const QImage first = animation->grab().toImage();
        QTest::qWait(300);
        const QImage later = animation->grab().toImage();
        QVERIFY(first != later);  // it moves
        // The green tile is drawn in the middle of the animation.
        const QColor centre = later.pixelColor(later.width() / 2 - 30, later.height() / 2);
        QVERIFY2(centre.green() > 150 && centre.red() < 60, qPrintable(centre.name()));
        // The picture is saved only when the variable names a folder, and only after the checks
        // above have passed.
        if (!qEnvironmentVariableIsEmpty("ZENTROVA_SCREENSHOTS")) {
            splash.grab().save(qEnvironmentVariable("ZENTROVA_SCREENSHOTS") + QStringLiteral("/splash.png"));
        }
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
