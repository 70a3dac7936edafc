/*
 * Supplies DataTable's model, cell painter and heading, all reading one shared TableQuery and
 * column list by reference, so both must outlive them. DataTableModel shows the query's current
 * page as `rowsPerPage` lines, mapping each line to a received row through rowOnLine; lines with
 * no row stay blank. DataTableDelegate and TableHeaderView read fonts, colours and texts back
 * through the model's roles, so setFonts and the column settings reach both cells and headings.
 * After any change to the query, refresh must be called so the views repaint. Hover hints show the
 * whole text only where painting cut it with an ellipsis.
 */
#include "widgets/tables/data_table_model.h"

#include "config/theme/theme.h"
#include "widgets/platform_icon.h"
#include "widgets/tables/data_table.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace zenmark {

namespace {

constexpr double headingRadius = 10;
constexpr double sortArrowSize = 16;
constexpr PlatformIcon::Glyph arrowUpward = 0xe5d8;
constexpr PlatformIcon::Glyph arrowDownward = 0xe5db;
// The line between rows: white at a low opacity, as table dividers on a dark theme are.
constexpr QRgb rowDivider = 0x1FFFFFFF;

// Outlines a heading section from its bottom-left corner, clockwise, rounding only the flagged top
// corners; the bottom stays square. The radius is clamped to half the width and height so the arcs
// fit: a 12-wide section with radius 10 gets r = 6.
QPainterPath topRoundedRect(const QRectF& rect, bool roundLeft, bool roundRight, double radius) {
    QPainterPath path;
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.moveTo(rect.bottomLeft());
    if (roundLeft) {
        path.lineTo(rect.left(), rect.top() + r);
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * r, 2 * r), 180, -90);
    } else {
        path.lineTo(rect.topLeft());
    }
    if (roundRight) {
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
    } else {
        path.lineTo(rect.topRight());
    }
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

// Columns without a padding entry, including every column before setPaddings is called, get an
// 8-pixel inset on each side.
std::pair<double, double> paddingOf(const std::vector<std::pair<double, double>>& paddings,
                                    int column) {
    if (column < 0 || column >= int(paddings.size())) return {8, 8};
    return paddings[size_t(column)];
}

}  // namespace

DataTableModel::DataTableModel(const TableQuery& query, const std::vector<DataTableColumn>& columns,
                               QObject* parent)
    : QAbstractTableModel(parent), query_(query), columns_(columns) {}

// Zero lines only while no rows are received; otherwise always a full page. With 57 rows and 10
// per page, the last page still has 10 lines, and rowOnLine leaves 3 of them blank.
int DataTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || query_.receivedCount() == 0) return 0;
    return query_.rowsPerPage();
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// Text, note and highlight are looked up through rowOnLine, so a line shows whichever received row
// the page, search and sort put there. Colour and font are returned for blank lines too.
QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: {
            const std::optional<int> row = query_.rowOnLine(index.row());
            return row ? query_.cell(*row, index.column()) : QString();
        }
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return cellNote(index);
        case Qt::ForegroundRole:
            return columns_[size_t(index.column())].cellColor;
        case Qt::FontRole:
            return cellFont_;
        case Qt::BackgroundRole: {
            const std::optional<int> row = query_.rowOnLine(index.row());
            // The highlight matches a received row, not a line, so it follows that row across
            // pages and sorts. The `!highlighted_` test is needed: without it, a blank line (no
            // row) would equal an empty highlight and be painted.
            if (!highlighted_ || row != highlighted_) return {};
            QColor highlight = color(Palette::brandGreen);
            highlight.setAlphaF(0.3);
            return highlight;
        }
        default:
            return {};
    }
}

// Vertical headings get nothing.
QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size())) {
        return {};
    }
    const DataTableColumn& column = columns_[size_t(section)];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return column.label;
        case Qt::ToolTipRole:
            return column.hint;
        case Qt::ForegroundRole:
            return column.labelColor;
        case Qt::FontRole:
            return headingFont_;
        default:
            return {};
    }
}

// An empty note becomes an invalid QVariant, so the cell then has no hover hint and no accessible
// description.
QVariant DataTableModel::cellNote(const QModelIndex& index) const {
    const DataTableColumn& column = columns_[size_t(index.column())];
    const std::optional<int> row = query_.rowOnLine(index.row());
    if (!column.cellNote || !row) return {};
    const QString note = column.cellNote(query_.cell(*row, index.column()));
    return note.isEmpty() ? QVariant() : QVariant(note);
}

int DataTableModel::labelLines(int section) const {
    if (section < 0 || section >= int(columns_.size())) return 1;
    return columns_[size_t(section)].oneLineLabel ? 1 : 2;
}

// Enabled only, never selectable or editable, so clicking a cell neither selects nor edits it.
Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void DataTableModel::setFonts(QFont cell, QFont heading) {
    cellFont_ = std::move(cell);
    headingFont_ = std::move(heading);
}

// Goes through refresh, so the whole page repaints and the highlight appears or clears at once.
void DataTableModel::setHighlightedRow(std::optional<int> row) {
    highlighted_ = row;
    refresh();
}

void DataTableModel::refresh() {
    // The number of lines only changes between an empty and a non-empty list; otherwise the
    // lines keep their places (and the view its sideways scroll) and only their texts change.
    const int lines = rowCount();
    // Example: the first setRows of 57 rows takes lines from 0 to 10, so the model resets. Turning
    // from page 1 to page 2 keeps 10 lines and only emits dataChanged.
    if (lines != shownLines_) {
        beginResetModel();
        shownLines_ = lines;
        endResetModel();
        return;
    }
    if (lines > 0) emit dataChanged(index(0, 0), index(lines - 1, columnCount() - 1));
    // Emitted even with no lines, so the heading repaints its sort indicator after every change.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

DataTableDelegate::DataTableDelegate(bool frozen, QObject* parent)
    : QStyledItemDelegate(parent), frozen_(frozen) {}

void DataTableDelegate::setPaddings(std::vector<std::pair<double, double>> paddings) {
    paddings_ = std::move(paddings);
}

// Paints in layers: the frozen column's background, then any highlight over it, then the divider,
// then the text. Painting the text last keeps it on top of the fills.
void DataTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const QRectF cell = option.rect;
    if (frozen_) painter->fillRect(cell, color(Palette::shimmerBase));
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.isValid()) painter->fillRect(cell, background.value<QColor>());
    painter->setPen(QPen(QColor::fromRgba(rowDivider), 1));
    painter->drawLine(QPointF(cell.left(), cell.bottom() + 0.5),
                      QPointF(cell.right() + 1, cell.bottom() + 0.5));
    const QRectF box = textBox(cell, index.column());
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setFont(font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
    painter->restore();
}

QRectF DataTableDelegate::textBox(const QRectF& cell, int column) const {
    const auto [left, right] = paddingOf(paddings_, column);
    return cell.adjusted(left, 0, -right, 0);
}

// Uses the same textBox as paint, so the answer matches what is on screen. The text is cut exactly
// when its elided form differs from it.
bool DataTableDelegate::cutsText(const QRect& cell, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    const double width = textBox(cell, index.column()).width();
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width) != text;
}

bool DataTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
    // Anything but a hover-hint request on a cut cell goes to the base class, which shows only the
    // cell's note (ToolTipRole), if any.
    if (event->type() != QEvent::ToolTip || !index.isValid() || !cutsText(option.rect, index)) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // A cut cell shows its full text, with the note on a second line when there is one. Passing
    // option.rect hides the hint once the pointer leaves the cell.
    QString tip = index.data(Qt::DisplayRole).toString();
    const QString note = index.data(Qt::ToolTipRole).toString();
    if (!note.isEmpty()) tip += QLatin1Char('\n') + note;
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    return true;
}

TableHeaderView::TableHeaderView(const TableQuery& query, bool roundsRightEnd, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), query_(query), roundsRightEnd_(roundsRightEnd) {}

void TableHeaderView::setPaddings(std::vector<std::pair<double, double>> paddings) {
    paddings_ = std::move(paddings);
    viewport()->update();
}

void TableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!model()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The first section gets the rounded left corner. The right corner goes to whichever section
    // covers the heading's last pixel, and only when roundsRightEnd_ is set.
    const int visual = visualIndex(logicalIndex);
    const bool first = visual == 0;
    const bool lastVisible = roundsRightEnd_ && logicalIndex == logicalIndexAt(length() - 1);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color(Palette::shimmerBase));
    // A hair wider, so neighbouring sections meet without a seam.
    painter->drawPath(
        topRoundedRect(QRectF(rect).adjusted(0, 0, 1, 0), first, lastVisible, headingRadius));

    // labelBox already sets aside room for the arrow when this column is sorted, so the arrow fits
    // right of the label inside the padding.
    const QRectF textBox = labelBox(rect, logicalIndex);
    const bool sorted = query_.sortColumn() == logicalIndex;
    const QFont font =
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>();
    const QColor labelColor =
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::ForegroundRole).value<QColor>();
    const QString shown = shownLabel(logicalIndex, textBox);
    painter->setFont(font);
    painter->setPen(labelColor);
    const QFontMetricsF metrics(font);
    painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, shown);
    if (sorted) {
        // The arrow sits 2 pixels after the label's measured width, capped at the box width. A
        // 60-wide label in a 100-wide box puts the arrow at left + 62.
        const double textWidth = std::min(
            textBox.width(),
            metrics.boundingRect(textBox, Qt::AlignLeft | Qt::TextWordWrap, shown).width());
        const QRectF arrow(textBox.left() + textWidth + 2, rect.center().y() - sortArrowSize / 2,
                           sortArrowSize, sortArrowSize);
        PlatformIcon::paint(*painter, arrow, query_.ascending() ? arrowUpward : arrowDownward,
                            labelColor);
    }
    // The keyboard ring is inset 2 pixels, so it stays inside the section's fill.
    if (logicalIndex == keyboardSection_) {
        painter->setPen(QPen(color(Palette::brandGreen), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 6, 6);
    }
    painter->restore();
}

void TableHeaderView::setKeyboardSection(int logicalIndex) {
    if (keyboardSection_ == logicalIndex) return;
    keyboardSection_ = logicalIndex;
    viewport()->update();
}

// Both painting and cutsLabel use this box. Sorting a column narrows it by the arrow, which can
// make that column's label start showing an ellipsis.
QRectF TableHeaderView::labelBox(const QRect& rect, int logicalIndex) const {
    const auto [left, right] = paddingOf(paddings_, logicalIndex);
    QRectF box = QRectF(rect).adjusted(left, 0, -right, 0);
    if (query_.sortColumn() == logicalIndex) box.setRight(box.right() - sortArrowSize - 2);
    return box;
}

// The label is measured wrapped at the box width. If it needs more than the column's allowed
// lines, or one word is wider than the box, the whole label becomes a single elided line. Example:
// lineSpacing 14 and two lines allowed give a limit of 29; a label wrapping to 3 lines (42) is
// cut.
QString TableHeaderView::shownLabel(int logicalIndex, const QRectF& textBox) const {
    const QString label = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    const QFontMetricsF metrics(
        model()->headerData(logicalIndex, Qt::Horizontal, Qt::FontRole).value<QFont>());
    // Up to the column's lines; a label longer than that ends in an ellipsis.
    const auto* table = qobject_cast<const DataTableModel*>(model());
    // Any model other than DataTableModel gets two lines.
    const int lines = table ? table->labelLines(logicalIndex) : 2;
    const QRectF needed =
        metrics.boundingRect(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, label);
    if (needed.height() > lines * metrics.lineSpacing() + 1 ||
        needed.width() > textBox.width() + 1) {
        return metrics.elidedText(label, Qt::ElideRight, textBox.width());
    }
    return label;
}

bool TableHeaderView::cutsLabel(int logicalIndex) const {
    if (!model()) return false;
    // Rebuilds the section's rect from its current viewport position and size, so the answer
    // follows resizes and sideways scrolling.
    const QRect rect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    return shownLabel(logicalIndex, labelBox(rect, logicalIndex)) !=
           model()->headerData(logicalIndex, Qt::Horizontal).toString();
}

// A cut label shows its whole text above the column's hint.
bool TableHeaderView::viewportEvent(QEvent* event) {
    // An uncut label falls through to QHeaderView, which shows the column's hint alone. A cut
    // label with an empty hint shows just the full label.
    if (event->type() == QEvent::ToolTip && model()) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int section = logicalIndexAt(help->pos());
        if (section >= 0 && cutsLabel(section)) {
            const QString label = model()->headerData(section, Qt::Horizontal).toString();
            const QString hint =
                model()->headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString();
            QToolTip::showText(help->globalPos(), hint.isEmpty() ? label : label + '\n' + hint,
                               viewport());
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}

}  // namespace zenmark
