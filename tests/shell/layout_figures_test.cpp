// Sizes the screens promise, measured on the widgets as laid out.
#include "components/input/phone_input.h"
#include "components/theme/theme.h"
#include "screen/custom_drawer.h"

#include <QApplication>
#include <QLineEdit>
#include <QSvgWidget>
#include <QTest>
#include <QVBoxLayout>

class LayoutFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so the theme is on the application before a widget is built and
    // its size measured.
    void initTestCase() { Theme::apply(*qApp); }

    void drawerLogoIs120High()
    {
        CustomDrawer drawer(nullptr, QStringLiteral("cafe"), QStringLiteral("owner"), QStringLiteral("Demo"),
                            QStringLiteral("/"));
        drawer.resize(CustomDrawer::kWidth, 768);
        drawer.show();
        // The logo's height is read only once the window is up, when the drawer's layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&drawer));
        auto* logo = drawer.findChild<QSvgWidget*>(QStringLiteral("drawerLogo"));
        QVERIFY(logo);
        QCOMPARE(logo->height(), 120);
        QVERIFY(logo->width() <= CustomDrawer::kWidth);
    }

    void phoneFieldIsTheWindowLess200_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("first size") << 1024;
        QTest::newRow("narrower") << 900;
        QTest::newRow("full screen") << 1600;
    }

    void phoneFieldIsTheWindowLess200()
    {
        QFETCH(int, windowWidth);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 24);
        auto* phone = new PhoneInput(QStringLiteral("phone"));
        column->addWidget(phone);
        window.resize(windowWidth, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At 1024 the column's margins leave 1024 - 48 = 976, and the line edit must come out at
        // 824: the other 152 go to what PhoneInput keeps around its field. Retried, because the
        // window may get its final size a little after it is exposed.
        QTRY_COMPARE(phone->lineEdit()->width(), windowWidth - 200);
    }
};

QTEST_MAIN(LayoutFiguresTest)
#include "layout_figures_test.moc"
