/*
 * Keeps the list of configured scales and asks for their status. An add, edit or delete works on a
 * copy of globals().libraList and hands it to write(), which replaces the list once the copy is on
 * disk. Adds and edits first pass refusal(), which tests the two dialog fields, and clear those
 * fields only after success. Status checks run asynchronously and leave their outcome in
 * statuses_, read back through status().
 */
#include "features/settings/scales/libra_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/settings/device_boxes.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

LibraController::LibraController(QObject* parent) : BaseUtils(parent) {}

const QList<Libra>& LibraController::list() const
{
    return globals().libraList;
}

void LibraController::fillFields(const Libra& scale)
{
    name_ = scale.name;
    ip_ = scale.ip;
}

void LibraController::clearFields()
{
    name_.clear();
    ip_.clear();
}

bool LibraController::validAddress(const QString& ip)
{
    // The pattern limits a group to three digits, so toInt() cannot overflow, and the loop then
    // applies the upper bound: a last group of 256 matches the pattern but is refused there.
    // Capture 0 is the whole match, so the groups count from 1.
    static const QRegularExpression fourGroups(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = fourGroups.match(ip);
    if (!match.hasMatch()) {
        return false;
    }
    for (int group = 1; group <= 4; ++group) {
        if (match.captured(group).toInt() > 255) {
            return false;
        }
    }
    return true;
}

std::optional<QString> LibraController::refusal(const std::optional<QString>& editedName) const
{
    const QString name = name_.trimmed();
    if (name.isEmpty() || ip_.trimmed().isEmpty()) {
        return i18n::tr("fill field");
    }
    if (!validAddress(ip_.trimmed())) {
        return i18n::tr("libra ip is not valid");
    }
    // An edit may keep its own name. For an add editedName is empty, and an empty optional differs
    // from every name, so any equal name counts as taken. The comparison is case-sensitive.
    const bool taken = std::any_of(list().begin(), list().end(), [&](const Libra& scale) {
        return scale.name == name && scale.name != editedName;
    });
    if (taken) {
        return i18n::tr("libra name exists");
    }
    return std::nullopt;
}

// Saves before touching memory: a failed write shows the error and leaves libraList as it was.
bool LibraController::write(QList<Libra> scales)
{
    if (!deviceBoxes::writeLibraList(scales)) {
        loading->showError(i18n::tr("libra list could not be saved"));
        return false;
    }
    globals().libraList = std::move(scales);
    update();
    return true;
}

bool LibraController::addPrinter()
{
    if (const auto why = refusal(std::nullopt)) {
        loading->showError(*why);
        return false;
    }
    QList<Libra> scales = list();
    scales.append(Libra{name_.trimmed(), ip_.trimmed()});
    if (!write(std::move(scales))) {
        return false;
    }
    clearFields();
    return true;
}

bool LibraController::edit(const QString& oldName)
{
    if (const auto why = refusal(oldName)) {
        loading->showError(*why);
        return false;
    }
    // The edited scale goes to the end of the list, as it always has.
    QList<Libra> scales = list();
    // Removing by the old name allows a rename: with A, B, C in the list, editing A into D gives
    // B, C, D.
    scales.removeIf([&](const Libra& scale) { return scale.name == oldName; });
    scales.append(Libra{name_.trimmed(), ip_.trimmed()});
    if (!write(std::move(scales))) {
        return false;
    }
    clearFields();
    return true;
}

void LibraController::deleteLibra(const QString& name)
{
    loading->confirmation(this, [this, name](std::optional<bool> confirmed) {
        if (!confirmed.value_or(false)) {
            return;
        }
        // Copied only after the confirmation, so list changes made while the question was open are
        // kept.
        QList<Libra> scales = list();
        scales.removeIf([&](const Libra& scale) { return scale.name == name; });
        write(std::move(scales));
    });
}

void LibraController::checkLibraStatus(const Libra& scale)
{
    const QString ip = scale.ip;
    // Keyed by address, so scales with the same address share one status. The entry reads as
    // checking until an outcome replaces it.
    statuses_[ip] = Status{};
    update();
    loading->showLoading();
    // The interceptor shows the agent's message of a failure it handles; the line tells it too.
    auto answered = std::make_shared<bool>(false);
    rest->libraStatus({{QStringLiteral("ip"), ip}})
        .then(
            this,
            [this, ip, answered](const ResponseData<QJsonValue>& response) {
                *answered = true;
                if (response.succeeded()) {
                    statuses_[ip] = Status{Status::Kind::online, i18n::tr("libra online")};
                    return;
                }
                statuses_[ip] = Status{Status::Kind::failed, response.message.value_or(i18n::tr("libra not answering"))};
                if (!response.message) {
                    loading->showError(i18n::tr("libra not answering"));
                }
            },
            [this] { loading->showError(i18n::tr("libra not answering")); })
        .finally([this, ip, answered] {
            loading->hideLoading();
            // Without a response the entry would stay at checking, so the failure is recorded
            // here. The flag is a shared pointer because these callbacks can run after this method
            // has returned.
            if (!*answered) {
                statuses_[ip] = Status{Status::Kind::failed, i18n::tr("libra not answering")};
            }
            update();
        });
}

std::optional<LibraController::Status> LibraController::status(const QString& ip) const
{
    const auto found = statuses_.constFind(ip);
    return found == statuses_.constEnd() ? std::nullopt : std::optional<Status>(*found);
}
