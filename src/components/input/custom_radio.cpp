/*
 * Builds one button per entry in a scrolling column and marks the chosen one through a style
 * property. buttons_ and entries_ run in parallel, which markChosen relies on when it pairs them
 * by position.
 */
#include "components/input/custom_radio.h"

#include "components/theme/theme.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CustomRadio::CustomRadio(const QList<OptionEntry>& entries, const QString& chosenIndex, QWidget* parent)
    : QWidget(parent), entries_(entries), chosenIndex_(chosenIndex)
{
    setFixedHeight(boxHeight);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("radioScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("radioList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    // Six entries take 6 * 40 + 5 * 6 = 270 and fit the box; a seventh makes 316, and the list
    // scrolls.
    column->setSpacing(6);
    for (const OptionEntry& entry : entries_) {
        auto* button = new QPushButton(entry.valueText(), list);
        button->setObjectName(QStringLiteral("radioEntry"));
        button->setFixedHeight(entryHeight);
        button->setCursor(Qt::PointingHandCursor);
        const QVariant index = entry.index;
        connect(button, &QPushButton::clicked, this, [this, index] {
            // The owner may rebuild its form, and drop this list, on the call.
            const QPointer<CustomRadio> alive(this);
            // During this call chosenIndex() still gives the previous choice.
            emit chosen(index);
            if (!alive) {
                return;
            }
            chosenIndex_ = OptionEntry::indexText(index);
            markChosen();
        });
        column->addWidget(button);
        buttons_.append(button);
    }
    // Keeps a short list at the top instead of spreading its buttons over the height.
    column->addStretch();
    scroll->setWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    markChosen();
}

void CustomRadio::markChosen()
{
    for (int i = 0; i < buttons_.size(); ++i) {
        // Entries whose indexes have the same text are all marked, and none is when no text
        // matches.
        buttons_.at(i)->setProperty("chosen", OptionEntry::indexText(entries_.at(i).index) == chosenIndex_);
        // A style sheet does not react to a changed property until the widget is polished again.
        Theme::repolish(buttons_.at(i));
    }
}
