#pragma once

#include <QPushButton>

#include <optional>

class QLabel;

// A box 200 by 100 showing "choose file", or the chosen file's own name (and the picture itself
// when the file is one). A tap calls the owner,
// which opens the file chooser and gives the box the chosen file.
//   auto* picture = new FilePickerInput(form.imagePath);
//   connect(picture, &FilePickerInput::tapped, page, &ProductCreate::chooseImage);
class FilePickerInput : public QPushButton {
    Q_OBJECT
public:
    explicit FilePickerInput(const std::optional<QString>& file, QWidget* parent = nullptr);

    void setFile(const std::optional<QString>& file);
    QString shownText() const;

signals:
    void tapped();

private:
    QLabel* icon_;
    QLabel* name_;
};
