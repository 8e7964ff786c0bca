#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A framed area of up to five lines with the counter "осталось N символов" under it, N counting
// down from 1200; longer text is kept and the counter goes below zero. The owner reads the text.
class TextArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int visibleLines = 5;

    explicit TextArea(const QString& hint, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QString text() const;
    void setText(const QString& text);
    QString counterText() const;

private:
    void recount();

    QPlainTextEdit* editor_;
    QLabel* counter_;
};
