#pragma once

#include "components/input/line_input.h"

// A phone number after the fixed "+998 ": nine digits grouped as "00 000 00 00" while typed,
// anything else dropped. It never shows as faulty and always hands the focus on at Enter.
//   auto* phone = new PhoneInput(i18n::tr("enter phone"));
//   ... "998" + phone->unmaskedText()
class PhoneInput : public LineInput {
    Q_OBJECT
public:
    static inline const QString mask = QStringLiteral("00 000 00 00");
    static inline const QString prefix = QStringLiteral("+998 ");

    explicit PhoneInput(const QString& hint, const QString& fieldName = QStringLiteral("99 999 99 99"),
                        QWidget* parent = nullptr);

    // How much narrower than the window the field is.
    static constexpr int kWindowLessWidth = 200;

    // The digits alone, without the blanks of the mask.
    QString unmaskedText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
