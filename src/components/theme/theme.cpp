/*
 * Sets up the application's look at start and turns the style sheet's colour names into values.
 * Theme::apply() goes from fonts to style, palette, body font and finally the style sheet, which
 * styleSheet() reads from the resources and passes through resolveColours(). That pass looks each
 * name up in one table built from the constants of Theme, so the sheet and hand-painted widgets
 * share the same values. repolish() stands apart and serves single widgets later, while the
 * program runs.
 */
#include "components/theme/theme.h"

#include "components/theme/theme_style.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QStyle>
#include <QWidget>

namespace {

// The keys are what the sheet writes after "@", matched case-sensitively; a colour missing here
// stays unresolved in the sheet even if Theme declares it.
const QHash<QString, QRgb>& namedColours()
{
    static const QHash<QString, QRgb> colours{
        {QStringLiteral("primary"), Theme::primary},
        {QStringLiteral("error"), Theme::error},
        {QStringLiteral("secondaryContainer"), Theme::secondaryContainer},
        {QStringLiteral("hint"), Theme::hint},
        {QStringLiteral("background"), Theme::background},
        {QStringLiteral("text"), Theme::text},
        {QStringLiteral("mutedText"), Theme::mutedText},
        {QStringLiteral("highlight"), Theme::highlight},
        {QStringLiteral("primaryAlpha80"), Theme::primaryAlpha80},
        {QStringLiteral("primarySoft"), Theme::primarySoft},
        {QStringLiteral("noticeRed"), Theme::noticeRed},
        {QStringLiteral("mask"), Theme::mask},
        {QStringLiteral("spinnerVeil"), Theme::spinnerVeil},
    };
    return colours;
}

// Alpha is written on the 0 to 255 scale, like the other channels: primaryAlpha80 (0x5000BA88)
// becomes "rgba(0, 186, 136, 80)".
QString cssColour(QRgb rgba)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(rgba)).arg(qGreen(rgba)).arg(qBlue(rgba)).arg(qAlpha(rgba));
}

const char* const bundledFonts[] = {
    ":/ui/fonts/Raleway-Regular.ttf",
    ":/ui/fonts/Raleway-SemiBold.ttf",
    ":/ui/fonts/Raleway-Bold.ttf",
};

} // namespace

QString Theme::headlineFamily()
{
    return QStringLiteral("Raleway");
}

bool Theme::apply(QApplication& app)
{
    bool fontsLoaded = true;
    for (const char* path : bundledFonts) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(path)) < 0) {
            qWarning("Theme: the bundled font %s did not load", path);
            fontsLoaded = false;
        }
    }

    // The application takes ownership of the style object.
    QApplication::setStyle(new ThemeStyle);

    // Starts from the current palette, so roles not set below keep their colours.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, color(background));
    palette.setColor(QPalette::Base, color(background));
    palette.setColor(QPalette::WindowText, color(text));
    palette.setColor(QPalette::Text, color(text));
    palette.setColor(QPalette::ButtonText, color(text));
    palette.setColor(QPalette::PlaceholderText, color(mutedText));
    palette.setColor(QPalette::Highlight, color(primary));
    palette.setColor(QPalette::HighlightedText, color(background));
    palette.setColor(QPalette::Link, color(primary));
    QApplication::setPalette(palette);

    // Body text: Segoe UI where the program usually runs, Open Sans (its near twin, from Debian)
    // elsewhere; headlines take Raleway from the style sheet.
    QFont body = QApplication::font();
    body.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")});
    body.setPixelSize(14);
    QApplication::setFont(body);

    app.setStyleSheet(styleSheet());
    return fontsLoaded;
}

// A missing sheet gives an empty string and a warning; the result of apply() reports on the fonts
// alone.
QString Theme::styleSheet()
{
    QFile file(QStringLiteral(":/ui/theme.qss"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Theme: the style sheet is missing from the resources");
        return {};
    }
    return resolveColours(QString::fromUtf8(file.readAll()));
}

QString Theme::resolveColours(const QString& sheet)
{
    // Names are found by hand: a regular expression was compiled for this one pass at every start.
    const auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    // Digits count after the first letter, so "primaryAlpha80" is read whole.
    const auto isNamePart = [&isLetter](QChar c) { return isLetter(c) || (c >= u'0' && c <= u'9'); };
    QString resolved;
    resolved.reserve(sheet.size());
    qsizetype copied = 0;
    // "copied" marks where the text not yet written out begins. In "color: @hint;" the sign is at
    // 7 and the name ends at 12: "color: " and the colour are appended, and copied becomes 12. An
    // unknown name leaves copied alone, so it goes out verbatim with the next piece.
    for (qsizetype at = sheet.indexOf(u'@'); at >= 0; at = sheet.indexOf(u'@', at + 1)) {
        qsizetype end = at + 1;
        if (end == sheet.size() || !isLetter(sheet.at(end))) {
            continue;
        }
        while (end < sheet.size() && isNamePart(sheet.at(end))) {
            ++end;
        }
        const auto found = namedColours().constFind(sheet.sliced(at + 1, end - at - 1));
        if (found == namedColours().constEnd()) {
            continue;
        }
        resolved += QStringView(sheet).mid(copied, at - copied);
        resolved += cssColour(found.value());
        copied = end;
        // The loop searches from at + 1, which is now end, so an "@" directly after a name is
        // still found.
        at = end - 1;
    }
    resolved += QStringView(sheet).mid(copied);
    return resolved;
}

void Theme::repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
