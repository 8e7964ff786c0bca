#pragma once

#include <QString>

// Where the program's pictures are: compiled into its resources under ":/assets".
namespace Assets {

inline QString image(const QString& name, const QString& format = QStringLiteral(".svg"))
{
    return QStringLiteral(":/assets/img/") + name + format;
}

inline QString icon()
{
    return QStringLiteral(":/assets/img/icons/no-connection.svg");
}

inline QString logoPng()
{
    return QStringLiteral(":/assets/img/logo.png");
}

inline QString logoAnimation()
{
    return QStringLiteral(":/assets/lotties/logo.json");
}

}  // namespace Assets
