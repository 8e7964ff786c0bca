#pragma once

#include <QWidget>

class QCheckBox;

// A check box with its label, in a box 300 by 50. Each tick and untick by the user calls back
// with the new state.
class CustomCheckbox : public QWidget {
    Q_OBJECT
public:
    CustomCheckbox(const QString& fieldName, const QString& label, bool initial, QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return box_; }
    bool isChecked() const;
    void setChecked(bool checked);

signals:
    void changed(bool checked);

private:
    QCheckBox* box_;
};
