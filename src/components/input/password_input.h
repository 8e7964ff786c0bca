#pragma once

#include "components/input/line_input.h"

class QIcon;
class QToolButton;

// A password field, its text hidden at first; the eye beside it shows and hides the text, drawn
// in the primary colour while the text is hidden and in the error colour while it shows.
class PasswordInput : public LineInput {
    Q_OBJECT
public:
    PasswordInput(const QString& hint, const QString& fieldName, bool isRequired = false, QWidget* parent = nullptr);

    bool isTextShown() const;
    // The eye's picture for a field whose text is shown or hidden; the sign-in card draws it too.
    static QIcon eyeIcon(bool textShown);
    QToolButton* toggle() const { return toggle_; }

private:
    void showText(bool shown);

    QToolButton* toggle_;
};
