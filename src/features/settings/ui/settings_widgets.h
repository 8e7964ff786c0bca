#pragma once

#include <QLabel>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QWidget;

// What the device settings pages share.

// A check mark in the primary colour when found, a cross in the error colour when not.
class StatusMark : public QLabel {
    Q_OBJECT
public:
    explicit StatusMark(bool found = false, QWidget* parent = nullptr);
    void setFound(bool found);
    bool found() const { return found_; }

private:
    bool found_ = false;
};

// One setting's row: its translated label on the left (a third of the row), the control on the
// right.
QHBoxLayout* settingRow(const QString& labelKey, QWidget* control);

// The platform's file chooser limited by a name filter ("*.btw"); none when cancelled. Tests put
// a chooser of their own in its place.
using FileChooser = std::function<std::optional<QString>(QWidget* parent, const QString& filter)>;
std::optional<QString> chooseFile(QWidget* parent, const QString& filter);
void setFileChooser(FileChooser chooser);
