#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class FilledButton;
class QVBoxLayout;

// The round button in the bottom right corner of a page that opens into labelled actions above
// it. A tap on an action closes the menu and then runs the action.
//   auto* menu = new FloatingActionMenu(page);
//   connect(menu->addAction(i18n::tr("delete"), Theme::color(Theme::error)), &QPushButton::clicked, controller,
//   &C::remove); connect(menu->addAction(i18n::tr("edit")), &QPushButton::clicked, controller, &C::routeToEdit);
//   connect(menu->addAction(i18n::tr("add")), &QPushButton::clicked, controller, &C::routeToCreate);
class FloatingActionMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int toggleSize = 56;
    static constexpr int margin = 24;

    explicit FloatingActionMenu(QWidget* page);

    // Actions stand top to bottom in the order they are added.
    FilledButton* addAction(const QString& label, const QColor& fill = QColor());
    // An action above all those added so far.
    FilledButton* addActionOnTop(const QString& label, const QColor& fill = QColor());

    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    FilledButton* toggleButton() const { return toggle_; }
    QList<FilledButton*> actions() const { return actions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FilledButton* insertAction(int position, const QString& label, const QColor& fill);
    void place();

    QVBoxLayout* column_;
    FilledButton* toggle_;
    QList<FilledButton*> actions_;
    bool expanded_ = false;
};
