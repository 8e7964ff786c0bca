/*
 * Builds the first-run form as one centred card with a domain field, a business type list and a
 * save button. Values the controller already holds fill the fields at the start, and a click on
 * save passes both to InstallationController::configure(), which stores them and reloads. The page
 * keeps no copy of what was typed: until the click it lives in the widgets alone. The controller
 * is held by reference in the click handler, so it must outlive the page.
 */
#include "features/setup/ui/setup_page.h"

#include "features/setup/installation_controller.h"
#include "utils/assets.h"
#include "utils/translations.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSvgWidget>
#include <QVBoxLayout>

SetupPage::SetupPage(InstallationController& installation, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("setupPage"));
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("loginCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setFixedWidth(420);

    auto* logo = new QSvgWidget(Assets::image(QStringLiteral("logo-horizontal")), card);
    logo->setFixedSize(300, 100);
    auto* title = new QLabel(i18n::tr("settings"), card);
    title->setObjectName(QStringLiteral("cardTitle"));
    auto* domain = new QLineEdit(installation.domain().value_or(QString()), card);
    domain->setObjectName(QStringLiteral("setupDomain"));
    domain->setPlaceholderText(QStringLiteral("my-company"));
    // The domain is a path segment of every warehouse and order address.
    domain->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9._-]{1,64}")), domain));
    auto* type = new QComboBox(card);
    type->setObjectName(QStringLiteral("setupType"));
    for (const char* businessType : {"cafe", "store", "stamotology", "pharmacy"}) {
        type->addItem(QString::fromLatin1(businessType), QString::fromLatin1(businessType));
    }
    // A stored type that is not in the list makes findData() return -1, which max() turns into 0,
    // so "cafe" is then selected.
    if (const auto stored = installation.appType()) {
        type->setCurrentIndex(std::max(0, type->findData(*stored)));
    }
    auto* save = new QPushButton(i18n::tr("save"), card);
    save->setObjectName(QStringLiteral("setupSave"));
    // textChanged reports later edits and not the text given to the constructor, so the first
    // state is set by hand. The validator lets a field be emptied while typing, hence the check
    // for empty text in both places.
    save->setEnabled(!domain->text().isEmpty());
    connect(domain, &QLineEdit::textChanged, save, [save](const QString& text) { save->setEnabled(!text.isEmpty()); });
    connect(save, &QPushButton::clicked, this, [&installation, domain, type] {
        installation.configure(domain->text(), type->currentData().toString());
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("domain"), domain);
    form->addRow(i18n::tr("type"), type);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 24, 32, 24);
    cardLayout->addWidget(logo, 0, Qt::AlignHCenter);
    cardLayout->addWidget(title);
    cardLayout->addLayout(form);
    cardLayout->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(card, 0, Qt::AlignCenter);
    layout->addStretch();
}
