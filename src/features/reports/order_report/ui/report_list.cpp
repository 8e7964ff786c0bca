/*
 * Provides the shared pieces of the report views: a read-only table, headings with an optional
 * export button, chart colours and a delegate that paints shares as bars. The table takes plain
 * text lines and reports clicks by row, leaving their meaning to its user. The delegate reads the
 * cell's text and a separate number under Qt::UserRole, which the table's user has to set after
 * filling the lines.
 */
#include "features/reports/order_report/ui/report_list.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "utils/translations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

ReportList::ReportList(const QStringList& headings, QWidget* parent)
    : QTableWidget(0, int(headings.size()), parent)
{
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Fixed mode keeps each row at the default section size; the department page multiplies that
    // size by the number of lines to work out a table's height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Stretch is the default for all columns; callers override single columns afterwards.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setMinimumHeight(160);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit lineTapped(row); });
}

void ReportList::setLines(const QList<QStringList>& lines)
{
    // Deletes the old cells but keeps the header items. Without it, a shorter line could leave an
    // old cell standing in its row.
    clearContents();
    setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        // Cells beyond the last column are ignored, and a line that is too short leaves its
        // remaining cells without an item.
        for (int column = 0; column < lines[row].size() && column < columnCount(); ++column) {
            setItem(row, column, new QTableWidgetItem(lines[row][column]));
        }
    }
}

QLabel* reportHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("reportHeading"));
    QFont font = heading->font();
    font.setBold(true);
    // The theme sizes its fonts in pixels.
    if (font.pixelSize() > 0) {
        // A font set in points reports a pixel size of -1, which leads to the other branch.
        // Integer arithmetic rounds down: 14 becomes 21, and 15 becomes 22.
        font.setPixelSize(font.pixelSize() * 3 / 2);
    } else {
        font.setPointSizeF(font.pointSizeF() * 1.5);
    }
    heading->setFont(font);
    return heading;
}

QWidget* reportHeader(const QString& text, std::function<void()> exportIt, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(reportHeading(text, header), 1);
    auto* button = new QPushButton(header);
    button->setObjectName(QStringLiteral("reportExport"));
    button->setIcon(TintedIcon::icon(QStringLiteral("spreadsheet"), Theme::color(Theme::primary), QSize(20, 20)));
    button->setIconSize(QSize(20, 20));
    button->setFlat(true);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(i18n::tr(QStringLiteral("export to excel")));
    // exportIt is called without a check, so it must not be an empty function. The connection ends
    // with the header.
    QObject::connect(button, &QPushButton::clicked, header, [exportIt = std::move(exportIt)] { exportIt(); });
    row->addWidget(button);
    return header;
}

QColor cashColour()
{
    return Theme::color(Theme::primary);
}

QColor terminalColour()
{
    return Theme::color(Theme::secondaryContainer);
}

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem plain = option;
    // Fills the copy with the cell's text and state. The text is set aside and cleared so the
    // style does not draw it under the bar.
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    // The cell's background and selection only: the text goes beside the bar.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter, option.widget);

    // A cell without the value reads as 0 and gets an empty track; values outside 0 to 1 are cut
    // to the nearest end.
    const double part = std::clamp(index.data(Qt::UserRole).toDouble(), 0.0, 1.0);
    const QRect cell = option.rect.adjusted(6, 0, -6, 0);
    const int textWidth = option.fontMetrics.horizontalAdvance(text) + 8;
    // The track gets what the text leaves over. A cell 150 wide shrinks to 138; text of 32 plus a
    // gap of 8 leaves a track of 98, and a part of 0.25 fills int(24.5) = 24 of it. The maximum
    // with 0 keeps the width from going negative in a narrow column.
    const QRect track(cell.left(), cell.center().y() - 4, std::max(0, cell.width() - textWidth), 8);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::color(Theme::primarySoft));
    painter->drawRoundedRect(track, 4, 4);
    painter->setBrush(cashColour());
    painter->drawRoundedRect(QRect(track.left(), track.top(), int(track.width() * part), track.height()), 4, 4);
    // On a selected row the text takes the palette's highlighted colour to stay readable against
    // the selection.
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                          : Theme::color(Theme::text));
    painter->drawText(cell.adjusted(track.width() + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignRight, text);
    // The view uses the same painter for other cells, so the pen, brush and render hint must not
    // leak out.
    painter->restore();
}
