#pragma once

#include <QProxyStyle>

// Fusion with our own check boxes, arrows and month buttons. The style sheet cannot tint a picture,
// and these marks must follow the theme's colours, so they are painted here; everything else
// is left to Fusion and the style sheet.
class ThemeStyle : public QProxyStyle {
    Q_OBJECT
public:
    ThemeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    static void drawArrow(const QString& name, const QStyleOption* option, QPainter* painter);
};
