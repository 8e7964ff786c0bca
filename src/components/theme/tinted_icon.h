#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// Our icons are one-colour SVG drawings (":/ui/icons/<name>.svg"); each use paints them in the
// colour its place calls for, so one drawing serves the white cross of a notice and the red one
// of a table cell alike.
class TintedIcon {
public:
    static QPixmap pixmap(const QString& name, const QColor& color, const QSize& size, qreal devicePixelRatio = 2.0);
    static QIcon icon(const QString& name, const QColor& color, const QSize& size);
};
