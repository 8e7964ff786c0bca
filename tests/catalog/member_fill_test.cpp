// What a member's edit form shows of a loaded record, in both name modes.
#include "config/globals.h"
#include "features/catalog/catalog_members.h"
#include "features/front/tables/tables_controller.h"
#include "repository/models/catalog/menu_category.h"
#include "repository/models/catalog/tables.h"

#include <QTest>

// Builds catalog records in memory, turns each into an edit form with its member's `fill` and
// compares the texts of the form's fields. Both tests run the same way: a data row sets the global
// name mode, the language is set beside it, one record is filled and its inputs are read back by
// key. The branch form replaces its first input with the interface-language name in single-title
// mode, while the menu category and table forms must keep every name as stored. The globals are
// the only state the rows share.
class MemberFillTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each data row, so the name mode and language set by one row cannot
    // change what the next one sees.
    void cleanup() { globals() = Globals{}; }

    void branchNames_data()
    {
        QTest::addColumn<bool>("singleTitle");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("inputs"); // name_uz, name_ru, name_en
        // Three inputs: each its own name, whatever the interface speaks.
        QTest::newRow("three names, Russian interface") << false << "ru" << QStringList{"Filial", "Филиал", "Branch"};
        QTest::newRow("three names, English interface") << false << "en" << QStringList{"Filial", "Филиал", "Branch"};
        QTest::newRow("three names, Uzbek interface") << false << "uz" << QStringList{"Filial", "Филиал", "Branch"};
        // One input: the name the list shows, in the interface language.
        QTest::newRow("single title, Russian interface") << true << "ru" << QStringList{"Филиал", "Филиал", "Branch"};
        // In Uzbek the replaced input holds the same text as the stored one, so this row expects
        // the same list as three-name mode; the Russian row is the one that tells the modes apart.
        QTest::newRow("single title, Uzbek interface") << true << "uz" << QStringList{"Filial", "Филиал", "Branch"};
    }

    void branchNames()
    {
        QFETCH(bool, singleTitle);
        QFETCH(QString, language);
        QFETCH(QStringList, inputs);
        globals().singleTitle = singleTitle;
        globals().lang = language;
        const CatalogForm form = filialsMember().fill(
            CatalogRecord(Filial{7, QStringLiteral("Filial"), QStringLiteral("Филиал"), QStringLiteral("Branch")}));
        QCOMPARE((QStringList{form.text(QStringLiteral("name_uz")), form.text(QStringLiteral("name_ru")),
                              form.text(QStringLiteral("name_en"))}),
                 inputs);
    }

    // A menu category's and a table's form keep the branch and each language's own name, in
    // single-title mode too: a form saved unchanged sends what is stored.
    void namesAndBranchOfTheFrontMembers_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("singleTitle");
        QTest::newRow("menu category, three names") << "menu category" << false;
        QTest::newRow("menu category, single title") << "menu category" << true;
        QTest::newRow("table, three names") << "table" << false;
        QTest::newRow("table, single title") << "table" << true;
    }

    void namesAndBranchOfTheFrontMembers()
    {
        QFETCH(QString, member);
        QFETCH(bool, singleTitle);
        globals().singleTitle = singleTitle;
        // Russian makes a wrong form visible: if the first input took the interface name, as the
        // branch form does, name_uz would read "Напитки" instead of "Ichimliklar".
        globals().lang = QStringLiteral("ru");
        CatalogForm form;
        if (member == QLatin1String("table")) {
            Tables table;
            table.id = 3;
            table.nameUz = QStringLiteral("Ichimliklar");
            table.nameRu = QStringLiteral("Напитки");
            table.nameEn = QStringLiteral("Drinks");
            // Only the branch's id is set, and the form must give it back as the text "7" under
            // filial_id.
            table.filial.id = 7;
            form = TablesController::member().fill(CatalogRecord(table));
        } else {
            MenuCategory category;
            category.id = 3;
            category.nameUz = QStringLiteral("Ichimliklar");
            category.nameRu = QStringLiteral("Напитки");
            category.nameEn = QStringLiteral("Drinks");
            category.filial.id = 7;
            form = menuCategoriesMember().fill(CatalogRecord(category));
        }
        QCOMPARE((QStringList{form.text(QStringLiteral("name_uz")), form.text(QStringLiteral("name_ru")),
                              form.text(QStringLiteral("name_en")), form.text(QStringLiteral("filial_id"))}),
                 (QStringList{QStringLiteral("Ichimliklar"), QStringLiteral("Напитки"), QStringLiteral("Drinks"),
                              QStringLiteral("7")}));
    }
};

// This main creates no GUI application, so nothing that `fill` reaches here may create a widget.
QTEST_GUILESS_MAIN(MemberFillTest)
#include "member_fill_test.moc"
