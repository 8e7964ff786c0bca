#pragma once

#include "features/base/base_utils.h"

#include <QString>

#include <optional>

// The barcode printer settings page: whether the label program is installed, and the label
// template (a BarTender ".btw" file) the labels are printed from.
class BarcodeSettingsController : public BaseUtils {
    Q_OBJECT
public:
    explicit BarcodeSettingsController(QObject* parent = nullptr);

    void onInit() override;

    bool bartenderFound() const { return bartenderFound_; }
    const std::optional<QString>& pickedFile() const { return pickedFile_; }
    // The template labels are printed from: the stored path (empty text when none).
    QString storedPath() const;

    // Looks for the label program's executable; found when it reports a product name.
    void checkBartender();
    // What the chooser gave: a file becomes the stored template, kept exactly as given; none (a
    // cancelled chooser) forgets the picked file and keeps the stored path.
    void templateChosen(const std::optional<QString>& file);

private:
    bool bartenderFound_ = false;
    std::optional<QString> pickedFile_;
};
