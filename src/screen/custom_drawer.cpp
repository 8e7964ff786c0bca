/*
 * Builds the drawer once, in the constructor, from the texts and route it is given, so a later
 * change of role, company or route needs a new drawer. Clicks on the header and on the entries
 * both run through open(), which emits closeRequested and then has the navigator replace the whole
 * stack. The about button takes another path: it calls one opener that all drawers share, and does
 * nothing until setAboutOpener has supplied it.
 */
#include "screen/custom_drawer.h"

#include "config/access_table.h"
#include "config/drawer_items.h"
#include "utils/assets.h"
#include "ports/navigator.h"
#include "utils/route_table.h"
#include "utils/translations.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A label whose font shrinks until its one line fits, down to 12 points.
class ShrinkingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Starts at 20 points and goes down one at a time: a text too wide at 20 and 19 that fits at
    // 18 gets 18. At 12 the search stops even if the text is still too wide. Only a resize starts
    // it, so a text set later keeps the old size until the next one.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        QFont font = this->font();
        for (int size = 20; size >= 12; --size) {
            font.setPointSize(size);
            if (QFontMetrics(font).horizontalAdvance(text()) <= contentsRect().width() || size == 12) {
                break;
            }
        }
        if (font != this->font()) {
            setFont(font);
        }
    }
};

}  // namespace

CustomDrawer::CustomDrawer(Navigator* navigator, const QString& businessType, const QString& roleName,
                           const QString& companyName, const QString& currentRoute, QWidget* parent)
    : QWidget(parent), navigator_(navigator)
{
    setObjectName(QStringLiteral("drawer"));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(companyName));

    auto* sections = new QWidget;
    sections->setObjectName(QStringLiteral("drawerSections"));
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(8, 4, 8, 4);
    sectionsLayout->setSpacing(4);
    const QStringList allowed = AccessTable::routesFor(businessType, roleName);
    for (const DrawerSection& section : drawerSections()) {
        auto* items = new QWidget;
        auto* itemsLayout = new QVBoxLayout(items);
        itemsLayout->setContentsMargins(8, 0, 0, 4);
        itemsLayout->setSpacing(2);
        for (const DrawerItem& item : section.items) {
            if (!allowed.contains(item.route)) {
                continue;  // takes no space
            }
            const bool current = item.route == currentRoute;
            auto* entry = new QPushButton;
            entry->setObjectName(QStringLiteral("drawerItem"));
            entry->setProperty("route", item.route);
            entry->setProperty("current", current);
            entry->setText(i18n::tr(item.key));
            if (current) {
                entry->setIcon(QIcon(QStringLiteral(":/assets/img/icons/check.svg")));
            }
            entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            entry->setCursor(Qt::PointingHandCursor);
            // The route is copied into the handler, which runs long after the loop's reference to
            // the item has ended.
            connect(entry, &QPushButton::clicked, this, [this, route = item.route] { open(route); });
            itemsLayout->addWidget(entry);
        }
        sectionsLayout->addWidget(buildSection(section.key, items));
    }
    // Takes up the spare height, so that collapsed sections stay at the top instead of spreading
    // out.
    sectionsLayout->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("drawerScroll"));
    scroll->setWidget(sections);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the sections scroll; they get the height left between the fixed header and the about
    // button.
    layout->addWidget(scroll, 1);

    auto* about = new QPushButton(i18n::tr("about"));
    about->setObjectName(QStringLiteral("drawerAbout"));
    about->setCursor(Qt::PointingHandCursor);
    connect(about, &QPushButton::clicked, this, &CustomDrawer::showAbout);
    layout->addWidget(about, 0, Qt::AlignHCenter);
}

QWidget* CustomDrawer::buildHeader(const QString& companyName)
{
    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setCursor(Qt::PointingHandCursor);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tool button takes its size hint from its own icon and text, not from a layout put inside
    // it, so the height is set here. Of the 184, margins take 16 and the logo 120, which leaves 48
    // for the spacing and the name.
    header->setFixedHeight(184);
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 8, 16, 8);
    auto* logo = new QSvgWidget(Assets::image(QStringLiteral("logo-horizontal")));
    logo->setObjectName(QStringLiteral("drawerLogo"));
    // 120 high, as wide as the drawer allows; the picture keeps its proportions inside.
    logo->setFixedSize(kWidth - 32, 120);
    logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    // The mouse passes through the logo, and the name below it, so the whole header acts as one
    // button.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* company = new ShrinkingLabel(companyName);
    company->setObjectName(QStringLiteral("drawerCompany"));
    company->setAlignment(Qt::AlignCenter);
    company->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(company);
    connect(header, &QToolButton::clicked, this, [this] { open(routes::home); });
    return header;
}

QWidget* CustomDrawer::buildSection(const QString& key, QWidget* items)
{
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* title = new QPushButton;
    title->setObjectName(QStringLiteral("drawerSection"));
    title->setProperty("section", key);
    title->setCheckable(true);
    title->setChecked(true);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    title->setCursor(Qt::PointingHandCursor);
    const QString text = i18n::tr(key);
    auto label = [text](bool open) { return (open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + text; };
    // The button was checked before the connection below exists, so its first text has to be set
    // by hand.
    title->setText(label(true));
    connect(title, &QPushButton::toggled, items, [title, items, label](bool open) {
        // Hidden entries give up their space in the layout, and the sections below move up.
        items->setVisible(open);
        title->setText(label(open));
    });
    layout->addWidget(title);
    layout->addWidget(items);
    return section;
}

// Closes the drawer first, because offAll may drop the page that holds this drawer; nothing of the
// drawer is used after that call. Without a navigator the click only closes it. The entry of the
// current page gets no special case and also goes through offAll.
void CustomDrawer::open(const QString& route)
{
    emit closeRequested();
    if (navigator_) {
        navigator_->offAll(route);
    }
}

namespace {

std::function<void(QWidget*)>& aboutOpener()
{
    // Being local to the function, the opener is created on first use and so is ready however
    // early it is set.
    static std::function<void(QWidget*)> opener;
    return opener;
}

}  // namespace

void CustomDrawer::setAboutOpener(std::function<void(QWidget* window)> opener)
{
    aboutOpener() = std::move(opener);
}

void CustomDrawer::showAbout()
{
    if (aboutOpener()) {
        aboutOpener()(window());
    }
}
