#pragma once

#include "features/base/base_utils.h"
#include "repository/models/action/libra.h"

#include <QString>

#include <optional>

// The scale settings page: the scale chosen from the list, whether the scale vendor's utility
// is installed, and the three label texts sent to the chosen scale. Each visit starts afresh.
class LibraSettingsController : public BaseUtils {
    Q_OBJECT
public:
    explicit LibraSettingsController(QObject* parent = nullptr);

    void onInit() override;

    const std::optional<Libra>& chosen() const { return chosen_; }
    void choose(const Libra& scale);
    bool shtrixPrintFound() const { return shtrixPrintFound_; }

    const QString& labelTitle() const { return labelTitle_; }
    const QString& reclameString() const { return reclameString_; }
    const QString& shopName() const { return shopName_; }
    void setLabelTitle(const QString& text) { labelTitle_ = text; }
    void setReclameString(const QString& text) { reclameString_ = text; }
    void setShopName(const QString& text) { shopName_ = text; }

    // Looks for the utility's executable; found when it reports a product version.
    void checkShtrixPrint();
    // Sends the three texts to the chosen scale.
    void saveLibraSettings();

private:
    std::optional<Libra> chosen_;
    bool shtrixPrintFound_ = false;
    QString labelTitle_;
    QString reclameString_;
    QString shopName_;
};
