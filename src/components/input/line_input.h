#pragma once

#include "components/input/default_input.h"
#include "utils/forms/text_edit_value.h"

#include <QList>

class QLineEdit;

// The one-line field inside the frame, shared by the text, number, phone and password fields.
// Each user edit runs through the field's formatters (in order) before the field keeps it; the
// owner hears the kept text with changed() and Enter with submitted(). A field followed by more
// fields hands the focus on at Enter ("next"); the last one keeps it ("done").
class LineInput : public DefaultInput {
    Q_OBJECT
public:
    QLineEdit* lineEdit() const { return edit_; }
    QString fieldName() const;

    QString text() const;
    // Sets the text as the owner's controller holds it; formatters see it as the value before the
    // next edit and do not rewrite it.
    void setText(const QString& text);

signals:
    void changed(const QString& text);
    void submitted(const QString& text);

protected:
    LineInput(const QString& hint, const QString& fieldName, bool moreFields, bool isRequired, QWidget* parent);

    void setFormatters(QList<InputFormatter> formatters) { formatters_ = std::move(formatters); }

private:
    void onEdited(const QString& text);

    QLineEdit* edit_;
    QList<InputFormatter> formatters_;
    // The text and caret the field had before the edit being handled.
    TextEditValue kept_;
    bool moreFields_;
};
