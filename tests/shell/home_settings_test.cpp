/*
 * Checks HomeController::applySettings, which takes a JSON list of key and value objects and
 * writes the two percentages into the shared globals. Each data row gives the JSON text and what
 * both globals must hold afterwards. The preset 1.0 marks an untouched value, so a key that is
 * absent or not reached shows up as 1.0.
 */
#include "config/globals.h"
#include "features/home/home_controller.h"

#include <QJsonDocument>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<double>)

class HomeSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void companySettings_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<std::optional<double>>("percent");
        QTest::addColumn<std::optional<double>>("waiterPercent");
        const std::optional<double> kept = 1.0;  // what was set before the walk
        QTest::newRow("both as text") << R"([{"key":"percent","value":"12.5"},{"key":"waiterPercent","value":"5"}])"
                                      << std::optional<double>(12.5) << std::optional<double>(5.0);
        QTest::newRow("other keys ignored") << R"([{"key":"lang","value":"uz"},{"key":"percent","value":"10"}])"
                                            << std::optional<double>(10.0) << kept;
        // The first percent is stored as 7, then "x" is no number and the walk stops, so the 9
        // after it is not applied. The 7 is not undone.
        QTest::newRow("not a number ends the walk") << R"([{"key":"percent","value":"7"},{"key":"waiterPercent","value":"x"},{"key":"percent","value":"9"}])"
                                                    << std::optional<double>(7.0) << kept;
        QTest::newRow("empty list") << "[]" << kept << kept;
    }

    void companySettings()
    {
        QFETCH(QString, settings);
        QFETCH(std::optional<double>, percent);
        QFETCH(std::optional<double>, waiterPercent);
        // The globals outlive a row: without this the 5.0 left by the first row would still be
        // there in the second, which expects 1.0.
        globals().percent = 1.0;
        globals().waiterPercent = 1.0;
        HomeController::applySettings(QJsonDocument::fromJson(settings.toUtf8()).array());
        QCOMPARE(globals().percent, percent);
        QCOMPARE(globals().waiterPercent, waiterPercent);
    }
};

QTEST_GUILESS_MAIN(HomeSettingsTest)
#include "home_settings_test.moc"
