/*
 * Shows a row list ten rows at a time in a fixed QTableWidget, pulling cell texts lazily from a
 * RowSource callback. setRows stores the count and source and returns to page zero. setPage clamps
 * the page, and both go through fillPage. fillPage rebuilds every cell of the visible page,
 * updates the "first–last of total" label and enables the paging buttons. Heading clicks are only
 * forwarded as headingClicked; any sorting is up to the owner, which shows the arrow through
 * setSortIndicator.
 */
#include "widgets/ranking/paged_table_slot.h"

#include "config/theme/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zenmark {

namespace {

// An icon-font code point is shown as the button's text. The name serves as both accessible name
// and tooltip. Strong focus and the dotted focus border make the button reachable and visible from
// the keyboard.
QToolButton* pageButton(char16_t glyph, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setFont(QFont(platformIconFontFamily(), 20));
    button->setText(QString(QChar(glyph)));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; background: transparent; "
                       "border: none; padding: 2px 6px; }"
                       "QToolButton:disabled { color: %2; }"
                       "QToolButton:focus { border: 1px dotted %1; }")
            .arg(color(Palette::textPrimary).name(), color(Palette::neutralGrey).name()));
    return button;
}

}  // namespace

PagedTableSlot::PagedTableSlot(const QString& header, QColor headerColor,
                               std::vector<TableColumn> columns, int minimumWidth, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* title = new QLabel(header, this);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(text.display20.font(true));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(headerColor.name()));
    layout->addWidget(title);

    // The table always has rowsPerPage rows; later pages reuse them rather than adding rows.
    table_ = new QTableWidget(rowsPerPage, int(columns_.size()), this);
    table_->setAccessibleName(header);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::StrongFocus);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(48);
    table_->horizontalHeader()->setFixedHeight(56);
    table_->horizontalHeader()->setSortIndicatorShown(false);
    // Sections must be clickable for sectionClicked to fire, while the sort arrow stays hidden
    // until setSortIndicator asks for it.
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->setFont(text.body10.font(true));
    table_->horizontalHeader()->setFont(text.headline14.font(true));
    table_->setStyleSheet(
        QStringLiteral("QTableWidget { background: transparent; color: %1; gridline-color: %2; "
                       "border: none; }"
                       "QHeaderView::section { background: %2; color: %1; border: none; "
                       "padding: 4px; }")
            .arg(color(Palette::textPrimary).name(), color(Palette::shimmerBase).name()));
    double total = 0;
    // Each column gets its share of minimumWidth: with 700 and shares 1, 2 and 1, the total is 4
    // and the widths are 175, 350 and 175.
    for (const TableColumn& column : columns_) total += column.relativeWidth;
    for (int c = 0; c < int(columns_.size()); ++c) {
        auto* item = new QTableWidgetItem(columns_[size_t(c)].label);
        item->setToolTip(columns_[size_t(c)].hint);
        item->setForeground(columns_[size_t(c)].labelColor);
        table_->setHorizontalHeaderItem(c, item);
        table_->setColumnWidth(c, int(minimumWidth * columns_[size_t(c)].relativeWidth / total));
    }
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PagedTableSlot::headingClicked);
    layout->addWidget(table_, 1);

    auto* controls = new QHBoxLayout;
    first_ = pageButton(0xe5dc, tr("First page"), this);
    previous_ = pageButton(0xe5cb, tr("Previous page"), this);
    next_ = pageButton(0xe5cc, tr("Next page"), this);
    last_ = pageButton(0xe5dd, tr("Last page"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setFont(text.body9.font());
    pageLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    controls->addStretch();
    controls->addWidget(pageLabel_);
    for (QToolButton* button : {first_, previous_, next_, last_}) controls->addWidget(button);
    layout->addLayout(controls);
    connect(first_, &QToolButton::clicked, this, [this] { setPage(0); });
    // previous and next may ask for a page out of range; setPage clamps it.
    connect(previous_, &QToolButton::clicked, this, [this] { setPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { setPage(pageCount() - 1); });
    // With no rows yet, this fills blank cells, shows "0 of 0" and disables all four buttons.
    fillPage();
}

void PagedTableSlot::setRows(int count, RowSource source) {
    // A negative count is taken as zero.
    count_ = std::max(0, count);
    source_ = std::move(source);
    // Back to the first page, since the old page may not exist in the new list.
    page_ = 0;
    fillPage();
}

void PagedTableSlot::setSortIndicator(int column, bool ascending) {
    sortColumn_ = column;
    QHeaderView* header = table_->horizontalHeader();
    // A column of -1 hides the arrow; sortColumn_ keeps the -1.
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int PagedTableSlot::pageCount() const {
    // Rounds up, with at least one page: 0 or 10 rows give 1 page, 11 give 2, 25 give 3.
    return std::max(1, (count_ + rowsPerPage - 1) / rowsPerPage);
}

void PagedTableSlot::setPage(int page) {
    // With 25 rows, setPage(5) lands on page 2 and setPage(-1) on page 0.
    page_ = std::clamp(page, 0, pageCount() - 1);
    fillPage();
}

void PagedTableSlot::fillPage() {
    const int firstRow = page_ * rowsPerPage;
    for (int r = 0; r < rowsPerPage; ++r) {
        const int index = firstRow + r;
        // Rows past the count, or with no source set, get an empty list, whose value(c) gives an
        // empty string, so filler rows are blank.
        const QStringList cells = index < count_ && source_ ? source_(index) : QStringList{};
        for (int c = 0; c < int(columns_.size()); ++c) {
            // Every visible cell gets a new item on each fill; the table takes ownership of it.
            auto* item = new QTableWidgetItem(cells.value(c));
            item->setForeground(columns_[size_t(c)].cellColor);
            // The tooltip repeats the full text for cells too narrow to show it.
            item->setToolTip(cells.value(c));
            table_->setItem(r, c, item);
        }
    }
    // With 25 rows on page 2, firstRow is 20 and lastRow 25, giving "21–25 of 25".
    const int lastRow = std::min(count_, firstRow + rowsPerPage);
    pageLabel_->setText(
        count_ == 0 ? QStringLiteral("0 of 0")
                    : QStringLiteral("%1–%2 of %3").arg(firstRow + 1).arg(lastRow).arg(count_));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // On the last page, including the single page of an empty list, next and last are disabled.
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
}

std::vector<QStringList> PagedTableSlot::pageTexts() const {
    std::vector<QStringList> rows;
    for (int r = 0; r < rowsPerPage; ++r) {
        QStringList cells;
        for (int c = 0; c < int(columns_.size()); ++c) {
            const QTableWidgetItem* item = table_->item(r, c);
            // A cell with no item reads as an empty string.
            cells << (item ? item->text() : QString());
        }
        rows.push_back(cells);
    }
    return rows;
}

QStringList PagedTableSlot::columnLabels() const {
    QStringList labels;
    for (const TableColumn& column : columns_) labels << column.label;
    return labels;
}

}  // namespace zenmark
