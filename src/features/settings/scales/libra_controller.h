#pragma once

#include "features/base/base_utils.h"
#include "repository/models/action/libra.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The configured scales: the list the scale settings page picks from, with the add and edit
// dialog's two fields and each scale's last status.
//
// Names are the keys of the list, so a second scale of a name already there is refused (a delete
// or an edit by name would otherwise take both), and an address must be a whole IPv4 address.
class LibraController : public BaseUtils {
    Q_OBJECT
public:
    struct Status {
        enum class Kind { checking, online, failed };
        Kind kind = Kind::checking;
        QString message;
    };

    explicit LibraController(QObject* parent = nullptr);

    // The scales in list order: the program's libraList itself.
    const QList<Libra>& list() const;

    const QString& name() const { return name_; }
    const QString& ip() const { return ip_; }
    void setName(const QString& text) { name_ = text; }
    void setIp(const QString& text) { ip_ = text; }
    // The edit dialog opens with the scale's values; the add dialog with empty fields.
    void fillFields(const Libra& scale);
    void clearFields();

    // Each gives whether the scale was taken, so the dialog closes; when not, the user is told
    // why and the list stays as it was.
    bool addPrinter();
    bool edit(const QString& oldName);
    // Asks first; removes the scale of that name.
    void deleteLibra(const QString& name);

    // Asks the device agent whether the scale answers; the line of that scale shows the outcome.
    void checkLibraStatus(const Libra& scale);
    std::optional<Status> status(const QString& ip) const;

    // Four groups of 0 to 255 joined by points.
    static bool validAddress(const QString& ip);

private:
    // Why the fields cannot make a scale (none when they can); other than the one being edited.
    std::optional<QString> refusal(const std::optional<QString>& editedName) const;
    bool write(QList<Libra> scales);

    QString name_;
    QString ip_;
    QHash<QString, Status> statuses_;
};
