#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class LibraController;
class MainButton;
class NumberInput;
class TextInput;

// The add and edit dialog of a scale: its name and its IPv4 address. It closes itself once the
// controller took the scale; otherwise the user was told why and the dialog stays.
class LibraDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;

    // editedName: the scale's name when the dialog opened, for an edit; none for an add.
    LibraDialog(LibraController* controller, std::optional<QString> editedName, QWidget* parent = nullptr);

    TextInput* nameInput() const { return name_; }
    NumberInput* ipInput() const { return ip_; }
    MainButton* button() const { return button_; }

private:
    QPointer<LibraController> controller_;
    std::optional<QString> editedName_;
    TextInput* name_;
    NumberInput* ip_;
    MainButton* button_;
};
