#pragma once

#include <QLabel>

// A large centred caption: the largest display style at 1.1 times the usual size.
class AppText : public QLabel {
    Q_OBJECT
public:
    explicit AppText(const QString& text, Qt::Alignment alignment = Qt::AlignCenter, QWidget* parent = nullptr);
};
