#pragma once

#include <QLabel>

// The caption above a field.
class InputTitle : public QLabel {
    Q_OBJECT
public:
    explicit InputTitle(const QString& text, QWidget* parent = nullptr);
};
