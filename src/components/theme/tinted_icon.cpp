/*
 * Renders a named SVG from the resources and recolours it, keeping only its shape. A missing or
 * broken drawing gives a transparent pixmap and a warning.
 */
#include "components/theme/tinted_icon.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap TintedIcon::pixmap(const QString& name, const QColor& color, const QSize& size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/ui/icons/%1.svg").arg(name));
    if (!renderer.isValid()) {
        qWarning("TintedIcon: no icon named %s", qPrintable(name));
        return pixmap;
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // SourceIn keeps the alpha already painted and replaces the colour, so soft edges survive the
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon TintedIcon::icon(const QString& name, const QColor& color, const QSize& size)
{
    return QIcon(pixmap(name, color, size));
}
