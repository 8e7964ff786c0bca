#pragma once

#include <QColor>
#include <QString>

class QApplication;
class QWidget;

// The one light theme of the program. Widgets take their looks from the style sheet
// (":/ui/theme.qss") through object names, class names and dynamic properties; the colours below
// are the only place colours are written down: the style sheet names them ("@primary") and
// widgets that paint by hand use them directly.
class Theme {
public:
    // Confirming actions and the current drawer entry.
    static constexpr QRgb primary = 0xFF00BA88;
    // Cancelling and removing actions, faulty frames.
    static constexpr QRgb error = 0xFFFB7A6D;
    // The loading spinner.
    static constexpr QRgb secondaryContainer = 0xFF00264D;
    // The drawer's background, hints, the hairline frames of the inputs.
    static constexpr QRgb hint = 0xFFB2C0CD;
    static constexpr QRgb background = 0xFFFFFFFF;
    // Body text: a dark slate rather than black, softer on white.
    static constexpr QRgb text = 0xFF1F2A37;
    // Secondary text (counters, placeholders).
    static constexpr QRgb mutedText = 0xFF6B7A89;
    // The chosen entry of a choice list: our highlight is the primary colour, so white text on it
    // stays readable.
    static constexpr QRgb highlight = primary;
    // The drawer's current entry: the primary colour at alpha 80.
    static constexpr QRgb primaryAlpha80 = 0x5000BA88;
    // Selected table rows and hovered entries.
    static constexpr QRgb primarySoft = 0x2600BA88;
    // The error notice's background: a plain red that white text reads well on.
    static constexpr QRgb noticeRed = 0xFFE53935;
    // The dark mask behind dialogs and notices.
    static constexpr QRgb mask = 0x8A000000;
    // The light veil under the loading spinner: the page stays visible but plainly inactive.
    static constexpr QRgb spinnerVeil = 0x99FFFFFF;

    static QColor color(QRgb rgba) { return QColor::fromRgba(rgba); }

    // The family of the headline styles.
    static QString headlineFamily();

    // Loads the bundled fonts, sets our style (Fusion, the same on every platform), the
    // palette, the body font and the style sheet. Gives false when a bundled font did not load:
    // the program still runs, its headlines in the fallback family.
    static bool apply(QApplication& app);

    // The style sheet with every colour name replaced by its value.
    static QString styleSheet();

    // Replaces "@name" by the named colour; an unknown name stays as written (and the style sheet
    // parser then ignores that declaration, which the theme test catches).
    static QString resolveColours(const QString& sheet);

    // Re-applies the style sheet to a widget after one of the dynamic properties it is styled by
    // changed.
    static void repolish(QWidget* widget);
};
