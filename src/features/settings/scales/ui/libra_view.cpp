/*
 * Shows the configured scales as lines of a sheet and turns clicks, taps and long presses into
 * calls on the controller. The constructor registers the controller and builds the fixed frame;
 * redraw() then fills in the lines, and runs again on each changed signal, rebuilding them from
 * the controller's list instead of patching them. openDialog() sets the controller's fields before
 * the dialog opens on the same controller. The controller is tracked through a QPointer, so code
 * that runs later checks it for null first.
 */
#include "features/settings/scales/ui/libra_view.h"

#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/settings/scales/libra_controller.h"
#include "features/settings/scales/ui/libra_dialog.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A left press released inside the line after 400 ms is a tap; at 600 ms the timer fires and the
// same press becomes a hold, whose release does nothing.
constexpr int kLongPressMilliseconds = 600;

QToolButton* iconButton(const QString& icon, const QString& objectName, const QString& tip)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(22, 22));
    button->setIcon(TintedIcon::icon(icon, Theme::color(Theme::primary), QSize(22, 22)));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// One scale's line: a tap chooses it, a long press (or the context menu) deletes it.
class LibraLine : public QFrame {
public:
    // Callbacks that the view fills in, since the class has no Q_OBJECT and so no signals of its
    // own. Either may stay empty, so each is tested before the call.
    std::function<void()> tapped;
    std::function<void()> held;

    explicit LibraLine(QWidget* parent = nullptr) : QFrame(parent)
    {
        setObjectName(QStringLiteral("libraLine"));
        setCursor(Qt::PointingHandCursor);
        hold_.setSingleShot(true);
        hold_.setInterval(kLongPressMilliseconds);
        QObject::connect(&hold_, &QTimer::timeout, this, [this] {
            // Set before the callback, so that the release that ends this press is not taken for a
            // tap as well.
            heldDown_ = true;
            if (held) {
                held();
            }
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            heldDown_ = false;
            hold_.start();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        // An inactive timer also rules out a tap: it has run out, or the context menu stopped it
        // while the button was down. It must be read before stop(), after which it is inactive in
        // any case.
        const bool wasHeld = heldDown_ || !hold_.isActive();
        hold_.stop();
        // The line keeps receiving the mouse while the button is down, so a release can come from
        // outside it; sliding off the line before letting go cancels the tap.
        if (!wasHeld && rect().contains(event->position().toPoint()) && tapped) {
            tapped();
        }
    }
    void contextMenuEvent(QContextMenuEvent*) override
    {
        hold_.stop();
        if (held) {
            held();
        }
    }

private:
    QTimer hold_;
    bool heldDown_ = false;
};

} // namespace

LibraView::LibraView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("libraView"));
    controller_ = services().put(std::make_unique<LibraController>(), false, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(i18n::tr("libra settings"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    header->addWidget(title);
    header->addStretch();
    auto* add = new QPushButton;
    add->setObjectName(QStringLiteral("libraAdd"));
    add->setProperty("round", true);
    add->setFixedSize(48, 48);
    add->setCursor(Qt::PointingHandCursor);
    add->setIconSize(QSize(22, 22));
    add->setIcon(TintedIcon::icon(QStringLiteral("plus"), Theme::color(Theme::background), QSize(22, 22)));
    add->setToolTip(i18n::tr("add libra"));
    add_ = add;
    header->addWidget(add);
    column->addLayout(header);
    lines_ = new QVBoxLayout;
    lines_->setSpacing(8);
    column->addLayout(lines_);
    column->addStretch();

    connect(add, &QPushButton::clicked, this, [this] { openDialog(-1); });
    connect(controller_, &LibraController::changed, this, &LibraView::redraw);
    redraw();
}

void LibraView::openDialog(int index)
{
    if (!controller_) {
        return;
    }
    std::optional<QString> edited;
    // An index outside the list, such as the -1 of the add button, opens the dialog with cleared
    // fields and no edited name.
    if (index >= 0 && index < controller_->list().size()) {
        const Libra& scale = controller_->list().at(index);
        controller_->fillFields(scale);
        edited = scale.name;
    } else {
        controller_->clearFields();
    }
    Modal::customDialog(this, new LibraDialog(controller_, edited), 0.36, this, [](const QVariant&) {})
        ->setBoxWidth(LibraDialog::kWidth);
}

void LibraView::redraw()
{
    // Later: the button whose click led here may be among them.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        // takeAt() hands over the item but leaves the widget a child of the view, so both have to
        // be disposed of. Hiding takes the old line off the screen at once, while its deletion
        // waits for the event loop.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (!controller_) {
        return;
    }
    const QList<Libra>& scales = controller_->list();
    if (scales.isEmpty()) {
        auto* none = new QLabel(i18n::tr("no libra added"));
        none->setObjectName(QStringLiteral("libraEmpty"));
        lines_->addWidget(none);
    }
    for (int index = 0; index < scales.size(); ++index) {
        // A copy: the callbacks below outlive this pass and must not refer into a list that can
        // change.
        const Libra scale = scales.at(index);
        auto* line = new LibraLine;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(8, 6, 8, 6);
        auto* edit = iconButton(QStringLiteral("edit"), QStringLiteral("libraEdit"), i18n::tr("edit libra"));
        row->addWidget(edit);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(scale.name);
        name->setObjectName(QStringLiteral("libraName"));
        auto* address = new QLabel(scale.ip);
        address->setObjectName(QStringLiteral("libraIp"));
        // The address in a larger type than the name: it is what tells two scales apart.
        QFont larger = address->font();
        // pixelSize() is -1 for a font sized in points, so each unit is scaled in its own branch:
        // 16 px becomes 20 px, 10 pt becomes 12.5 pt.
        if (larger.pixelSize() > 0) {
            larger.setPixelSize(larger.pixelSize() * 5 / 4);
        } else {
            larger.setPointSizeF(larger.pointSizeF() * 1.25);
        }
        address->setFont(larger);
        texts->addWidget(name);
        texts->addWidget(address);
        row->addLayout(texts, 1);
        auto* outcome = new QLabel;
        outcome->setObjectName(QStringLiteral("libraStatus"));
        // No status leaves the label blank. A running check shows the ellipsis in the notice
        // colour, as only the online kind gets the primary one.
        if (const auto status = controller_->status(scale.ip)) {
            using Kind = LibraController::Status::Kind;
            outcome->setText(status->kind == Kind::checking ? QStringLiteral("…") : status->message);
            outcome->setProperty("online", status->kind == Kind::online);
            outcome->setStyleSheet(QStringLiteral("color: %1;").arg(
                Theme::color(status->kind == Kind::online ? Theme::primary : Theme::noticeRed).name()));
        }
        outcome->setMaximumWidth(420);
        row->addWidget(outcome);
        auto* check = iconButton(QStringLiteral("scales"), QStringLiteral("libraCheck"), i18n::tr("check status"));
        row->addWidget(check);
        lines_->addWidget(line);

        QPointer<LibraController> controller = controller_;
        connect(edit, &QToolButton::clicked, this, [this, index] { openDialog(index); });
        connect(check, &QToolButton::clicked, this, [controller, scale] {
            if (controller) {
                controller->checkLibraStatus(scale);
            }
        });
        line->tapped = [this, name = scale.name] { DialogFrame::close(this, name); };
        line->held = [controller, name = scale.name] {
            if (controller) {
                controller->deleteLibra(name);
            }
        };
    }
}
