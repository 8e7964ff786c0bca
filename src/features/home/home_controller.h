#pragma once

#include "repository/rest_client.h"
#include "features/base/base_utils.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// The frame's state shared by the app bar, the drawer and the pages: the title in the app bar,
// the route that was current when it became ready, and the company settings reports need.
class HomeController : public BaseUtils {
    Q_OBJECT
public:
    explicit HomeController(QObject* parent = nullptr);

    void onInit() override;
    void onReady() override;

    const QString& title() const { return title_; }
    // Pages set their own title; the app bar redraws.
    void setTitle(const QString& title);

    const std::optional<QString>& currentRoute() const { return currentRoute_; }

    void getSettings();
    void signOut();

    // Reads "percent" and "waiterPercent" from the company settings list into the globals; a
    // value that is not a number ends the walk, what was set before it stays.
    static void applySettings(const QJsonValue& settings);

private:
    QString title_;
    std::optional<QString> currentRoute_;
};
