/*
 * Checks that the translation tables hold exactly the keys listed in a JSON file, that a lookup
 * gives the table's text or else the key itself, and that many threads can ask for tables at once.
 * Languages::instance() outlives each test and keeps its current language, so a test that calls tr
 * on it sets the language first. Tests that need made-up tables, or tables nobody has asked for
 * yet, build a Languages object of their own.
 */
#include "utils/translations.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// A missing name or a value that is not an array gives an empty list and no error, so a misspelt
// name shows up only when the sets are compared.
QStringList listOf(const QJsonObject& sets, const char* name)
{
    QStringList keys;
    for (const QJsonValue& key : sets.value(QLatin1String(name)).toArray()) {
        keys << key.toString();
    }
    return keys;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void keySetsPerLanguage()
    {
        QFile file(QStringLiteral(ZENTROVA_TEST_DATA_DIR "/translation_key_sets.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject sets = QJsonDocument::fromJson(file.readAll()).object();
        const QStringList common = listOf(sets, "common");
        // Unreadable JSON gives an empty object and so 0 keys, which stops the test here. The same
        // 170 is the length of the slice compared at the end.
        QCOMPARE(common.size(), 170);
        // Texts of the program's own (a failed save it tells about) are in every language.
        const QStringList own = listOf(sets, "program_own");
        // A key shared by two languages is added to both sums: uz_ru_only goes into uz and ru, so
        // finding one of its keys in the en table fails the en comparison.
        const QStringList expectedUz = common + own + listOf(sets, "uz_only") + listOf(sets, "uz_ru_only");
        const QStringList expectedRu = common + own + listOf(sets, "ru_en_only") + listOf(sets, "uz_ru_only");
        const QStringList expectedEn = common + own + listOf(sets, "ru_en_only") + listOf(sets, "en_only");

        const Languages& languages = Languages::instance();
        // Sets compare membership alone, because order and repeats drop out; order is checked
        // separately, for ru.
        auto asSet = [](const QStringList& list) { return QSet<QString>(list.begin(), list.end()); };
        QCOMPARE(asSet(languages.keys(QStringLiteral("uz"))), asSet(expectedUz));
        QCOMPARE(asSet(languages.keys(QStringLiteral("ru"))), asSet(expectedRu));
        QCOMPARE(asSet(languages.keys(QStringLiteral("en"))), asSet(expectedEn));
        // The table order is kept: the common keys come first, as listed.
        QCOMPARE(languages.keys(QStringLiteral("ru")).mid(0, 170), common);
    }

    void englishHasRealTexts()
    {
        Languages& languages = Languages::instance();
        languages.setCurrent(QStringLiteral("en"));
        for (const QString& key : languages.keys(QStringLiteral("en"))) {
            const QString text = languages.tr(key);
            // A lone comma counts as no text, just like blanks. The key is the failure message,
            // since the loop would not otherwise tell which one failed.
            QVERIFY2(!text.trimmed().isEmpty() && text != QLatin1String(","), qPrintable(key));
        }
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uz section") << "uz" << "directories" << "Ma'lumotnomalar";
        QTest::newRow("ru section") << "ru" << "directories" << "Справочники";
        QTest::newRow("ru lacks stuff create") << "ru" << "stuff create" << "stuff create";
        QTest::newRow("uz amount message") << "uz" << "amount can't be bigger than balance"
                                           << "Miqdor qoldiqdan katta bo'lishi mumkin emas";
        QTest::newRow("ru amount message") << "ru" << "amount can't be bigger than balance"
                                           << "кол-во не может быть больше остатка";
        QTest::newRow("uz has no capital Login") << "uz" << "Login" << "Login";
        QTest::newRow("ru Login") << "ru" << "Login" << "Логин";
        // The comparison is exact, so trimming texts on the way in or out would fail this row.
        QTest::newRow("trailing blank kept") << "uz" << "Failed to update" << "Yangilab bo`lmadi ";
        QTest::newRow("grave accent kept") << "uz" << "changes" << "O`zgarishlar";
        // The last letter is the Cyrillic U+0435, written as an escape because it looks the same
        // as the Latin e of the next row.
        QTest::newRow("cyrillic e key") << "ru" << QString::fromUtf8("enter nam\u0435") << "";
        QTest::newRow("latin e key is another key") << "uz" << "enter name" << "";
        QTest::newRow("no table for the key") << "ru" << "dashboard" << "dashboard";
        QTest::newRow("country part ignored") << "ru_RU" << "directories" << "Справочники";
        // An unknown language falls back to the key, not to the texts of some other language.
        QTest::newRow("unknown language") << "de" << "directories" << "directories";
        QTest::newRow("no language set") << "" << "directories" << "directories";
    }

    void lookup()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        Languages& languages = Languages::instance();
        languages.setCurrent(language);
        // An empty value is the row's mark for "some translation exists", not an expected empty
        // text; emptyTextIsShownAsEmptyAndLanguageSwitchesWhileRunning covers that case.
        if (shown.isEmpty()) {
            // The key is in the table: any text but the key itself.
            QVERIFY(languages.keys(language).contains(key));
            QVERIFY(languages.tr(key) != key);
        } else {
            QCOMPARE(languages.tr(key), shown);
        }
    }

    void emptyTextIsShownAsEmptyAndLanguageSwitchesWhileRunning()
    {
        Languages languages;
        languages.setTable(QStringLiteral("xx"), {{QStringLiteral("blank"), QString()}, {QStringLiteral("k"), QStringLiteral("one")}});
        languages.setTable(QStringLiteral("yy"), {{QStringLiteral("k"), QStringLiteral("two")}});
        languages.setCurrent(QStringLiteral("xx"));
        QCOMPARE(languages.tr(QStringLiteral("blank")), QString());
        QCOMPARE(languages.tr(QStringLiteral("k")), QStringLiteral("one"));
        languages.setCurrent(QStringLiteral("yy"));
        QCOMPARE(languages.tr(QStringLiteral("k")), QStringLiteral("two"));
        // Under xx this key was present with an empty text and gave an empty string; yy has no
        // such key, so the key itself comes back.
        QCOMPARE(languages.tr(QStringLiteral("blank")), QStringLiteral("blank"));
    }

    // Tables are read when first asked for, and workers look texts up too: threads asking at
    // once for tables not yet read all get the tables' texts.
    void tablesFirstAskedForFromManyThreadsAtOnce()
    {
        // The tests above have already asked instance() for its tables, so the race is run on a
        // new object.
        Languages shared;
        const Languages& reference = Languages::instance();
        const QStringList codes = shared.languages();
        // Sized once and never resized: each thread writes only to its own element, so the results
        // need no lock. The index is captured by value because the loop goes on changing it.
        std::vector<QStringList> seen(8);
        std::vector<std::unique_ptr<QThread>> threads;
        for (std::size_t at = 0; at < seen.size(); ++at) {
            threads.emplace_back(QThread::create([&shared, &codes, &seen, at] {
                for (const QString& code : codes) {
                    seen[at] << shared.textIn(code, QStringLiteral("directories")) << shared.keys(code).value(0);
                }
            }));
        }
        // Started only after all are created, so that their first requests fall close together.
        for (auto& thread : threads) {
            thread->start();
        }
        for (auto& thread : threads) {
            // The results are read only after every thread has ended.
            QVERIFY(thread->wait(10000));
        }
        QStringList expected;
        for (const QString& code : codes) {
            expected << reference.textIn(code, QStringLiteral("directories")) << reference.keys(code).value(0);
        }
        // Guards against both sides agreeing on nothing: value(0) of an empty key list is a null
        // string, and contains() matches empty strings as well.
        QVERIFY(!expected.contains(QString()));
        for (const QStringList& texts : seen) {
            QCOMPARE(texts, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translations_test.moc"
