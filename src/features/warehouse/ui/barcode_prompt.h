#pragma once

#include <QWidget>

class TextInput;

// One focused, empty input; Enter (a scanner's too) closes the dialog with the text.
class BarcodePrompt : public QWidget {
    Q_OBJECT
public:
    explicit BarcodePrompt(QWidget* parent = nullptr);

    TextInput* input() const { return input_; }

private:
    TextInput* input_;
};
