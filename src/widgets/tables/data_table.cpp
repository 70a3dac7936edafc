/*
 * Shows TableQuery's rows through one DataTableModel in two views. The body view scrolls; a second
 * view shows only the first column and lies over the body's left edge, following its vertical
 * scroll. Search, sorting, paging, reset, new rows and Find me all change the query and then call
 * refresh. refresh picks the empty text or the table, reloads the model, updates the page label
 * and buttons, recomputes the column widths and resets the keyboard heading. Column widths are
 * worked out again when this widget, the table area or the body's viewport is resized.
 */
#include "widgets/tables/data_table.h"

#include "widgets/focus_ring.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/round_icon_button.h"
#include "widgets/tables/data_table_model.h"
#include "widgets/tables/table_search_field.h"
#include "widgets/theme_scroll_bars.h"
#include "widgets/themed_line_edit.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <numeric>

namespace zenmark {

namespace {

constexpr PlatformIcon::Glyph firstPageGlyph = 0xe5dc;
constexpr PlatformIcon::Glyph chevronLeft = 0xe5cb;
constexpr PlatformIcon::Glyph chevronRight = 0xe5cc;
constexpr PlatformIcon::Glyph lastPageGlyph = 0xe5dd;
// The side of every icon button, and the width of the spacer that balances a lone reset button.
constexpr int controlSide = 36;
constexpr PlatformIcon::Glyph myLocationGlyph = 0xe55c;
// Long enough to find the row by eye after the page turned.
constexpr int findMeHighlightMs = 3000;

// An icon button of the page controls, "Find me" and the reset action; dimmed while disabled.
RoundIconButton* tableIconButton(PlatformIcon::Glyph glyph, const QString& name) {
    auto* button = new RoundIconButton(glyph, color(Palette::textPrimary), controlSide,
                                       {{255, 255, 255, 25}, 1, 7});
    button->setAccessibleName(name);
    button->setToolTip(name);
    // The fixed size matches the spacer on the title row exactly, so the title stays centred.
    button->setFixedSize(controlSide, controlSide);
    return button;
}

void styleView(QTableView* view, QHeaderView* heading, double headingHeight, double rowHeight) {
    view->setHorizontalHeader(heading);
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(1);
    // Every row and heading takes a fixed height from the options. A minimum of 1 lets those
    // heights go below the default minimum section size.
    view->verticalHeader()->setDefaultSectionSize(int(rowHeight));
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    heading->setFixedHeight(int(headingHeight));
    heading->setMinimumSectionSize(1);
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setHighlightSections(false);
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    QPalette palette = view->palette();
    // Transparent backgrounds let the card behind the table show through both views.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    view->setPalette(palette);
    view->viewport()->setAutoFillBackground(false);
    view->setAutoFillBackground(false);
    useThemeScrollBars(view);
}

}  // namespace

DataTable::DataTable(DataTableOptions options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      query_(options_.rowsPerPage),
      model_(new DataTableModel(query_, options_.columns, this)) {
    setObjectName(QStringLiteral("DataTable"));
    // Without a title, the accessible name falls back to "Table".
    setAccessibleName(options_.title.isEmpty() ? QStringLiteral("Table") : options_.title);
    model_->setFonts(roleFont(options_.cellRole, true), roleFont(options_.headingRole, true));

    // Two faces: the text for an empty list, and the table with its controls.
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    auto* empty = plainLabel(QStringLiteral("No data available."));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(roleFont(TableTextRole::display20, true));
    empty->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::white).name()));
    // The empty text is page 0 of the stack; showsEmptyText and refresh rely on that index.
    stack_->addWidget(empty);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (options_.searchField) {
        search_ = new TableSearchField(options_.searchHint, options_.searchTrailingIcon,
                                       options_.searchCursorColor);
        connect(search_, &TableSearchField::textChanged, this,
                [this](const QString& text) { setSearchText(text); });
        column->addWidget(search_);
    }
    if (!options_.title.isEmpty() || options_.resetButton || options_.findMeButton) {
        auto* heading = new QHBoxLayout;
        heading->setContentsMargins(0, 0, 0, 0);
        title_ = plainLabel(options_.title);
        title_->setAlignment(Qt::AlignCenter);
        title_->setFont(roleFont(options_.titleRole, true));
        title_->setStyleSheet(QStringLiteral("color: %1").arg(options_.titleColor.name()));
        // The reset control alone is balanced on the left so that the title sits centred;
        // beside two controls a long title needs that room ("Passed Student Ranking").
        if (options_.resetButton && !options_.findMeButton) heading->addSpacing(controlSide);
        heading->addWidget(title_, 1);
        if (options_.findMeButton) {
            findMe_ = tableIconButton(myLocationGlyph, QStringLiteral("Find me"));
            findMe_->setOnPressed([this] { findMe(); });
            // Stays disabled until updateFindMe finds the user's own row among the rows.
            findMe_->setEnabled(false);
            heading->addWidget(findMe_);
        }
        if (options_.resetButton) {
            reset_ = tableIconButton(PlatformIcon::refresh, QStringLiteral("Reset Table"));
            reset_->setOnPressed([this] { resetTable(); });
            heading->addWidget(reset_);
        }
        column->addLayout(heading);
    }
    column->addWidget(buildTableArea(), 1);
    column->addWidget(buildFooter());
    // The table face is page 1.
    stack_->addWidget(content);

    if (search_) {
        // Ctrl+F goes to the search field, as in any desktop list.
        auto* find = new QShortcut(QKeySequence::Find, this);
        // Window context: Ctrl+F works from anywhere in the window, not only inside the table.
        find->setContext(Qt::WindowShortcut);
        connect(find, &QShortcut::activated, this, [this] {
            search_->edit()->setFocus(Qt::ShortcutFocusReason);
            search_->edit()->selectAll();
        });
    }
    highlightTimer_ = new QTimer(this);
    highlightTimer_->setSingleShot(true);
    highlightTimer_->setInterval(findMeHighlightMs);
    // The highlight from Find me clears itself after the timer runs out.
    connect(highlightTimer_, &QTimer::timeout, this, [this] { model_->setHighlightedRow({}); });

    for (const auto& [key, turn] :
         {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // These work only while the focus is in this table. Key presses in either view are also
        // handled by the event filter below.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, turn = turn] { goToPage(query_.page() + turn); });
    }
    // With no rows yet, the first refresh shows the empty text.
    refresh();
}

DataTable::~DataTable() {
    // The views read the query and the columns, which are gone by the time QWidget deletes
    // its children; they go first.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    delete model_;
}

QFont DataTable::roleFont(TableTextRole role, bool bold) const {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    switch (role) {
        case TableTextRole::display20:
            return text.display20.font(bold);
        case TableTextRole::headline16:
            return text.headline16.font(bold);
        case TableTextRole::headline14:
            return text.headline14.font(bold);
        case TableTextRole::body10:
            return text.body10.font(bold);
        case TableTextRole::body9:
            return text.body9.font(bold);
    }
    // Reached only for a value outside the listed roles; it falls back to body10.
    return text.body10.font(bold);
}

QWidget* DataTable::buildTableArea() {
    tableArea_ = new QWidget;
    body_ = new QTableView(tableArea_);
    // Made after the body, so it sits above it among the area's children; placeFrozenColumn also
    // raises it.
    frozen_ = new QTableView(tableArea_);
    auto* bodyHeading = new TableHeaderView(query_, true, body_);
    auto* frozenHeading = new TableHeaderView(query_, false, frozen_);
    styleView(body_, bodyHeading, options_.headingHeight, options_.rowHeight);
    styleView(frozen_, frozenHeading, options_.headingHeight, options_.rowHeight);
    body_->setModel(model_);
    // Only the body takes focus and shows a focus ring; the frozen view is display only.
    showFocusRing(body_);
    frozen_->setModel(model_);
    body_->setItemDelegate(new DataTableDelegate(false, body_));
    frozen_->setItemDelegate(new DataTableDelegate(true, frozen_));
    body_->setAccessibleName(accessibleName());
    body_->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table for the next control instead of walking its cells.
    body_->setTabKeyNavigation(false);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The frozen column rides up and down with the body, never sideways.
    connect(body_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, body_->verticalScrollBar(),
            &QScrollBar::setValue);
    for (QHeaderView* heading :
         {static_cast<QHeaderView*>(bodyHeading), static_cast<QHeaderView*>(frozenHeading)}) {
        heading->setSectionsClickable(true);
        connect(heading, &QHeaderView::sectionClicked, this, [this](int section) {
            // A click on a heading that does not sort, or outside the columns, does nothing.
            if (section >= 0 && section < int(options_.columns.size()) &&
                options_.columns[size_t(section)].sortable) {
                sortBy(section);
            }
        });
    }
    connect(body_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showKeyboardHeading(); });
    // Resizes, focus changes and key presses on these widgets are handled in eventFilter.
    body_->installEventFilter(this);
    body_->viewport()->installEventFilter(this);
    frozen_->installEventFilter(this);
    tableArea_->installEventFilter(this);
    return tableArea_;
}

QWidget* DataTable::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    first_ = tableIconButton(firstPageGlyph, QStringLiteral("First page"));
    previous_ = tableIconButton(chevronLeft, QStringLiteral("Previous page"));
    next_ = tableIconButton(chevronRight, QStringLiteral("Next page"));
    last_ = tableIconButton(lastPageGlyph, QStringLiteral("Last page"));
    pageLabel_ = plainLabel();
    pageLabel_->setFont(roleFont(TableTextRole::body9, false));
    pageLabel_->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::textPrimary).name()));
    first_->setOnPressed([this] { firstPage(); });
    previous_->setOnPressed([this] { previousPage(); });
    next_->setOnPressed([this] { nextPage(); });
    last_->setOnPressed([this] { lastPage(); });
    row->addWidget(pageLabel_);
    row->addSpacing(8);
    row->addWidget(first_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(last_);
    // Only once they sit in the footer: shown without a parent they would be windows.
    first_->setVisible(options_.firstLastButtons);
    last_->setVisible(options_.firstLastButtons);
    return footer;
}

void DataTable::setRows(const Json& rows) {
    std::vector<std::string> keys;
    keys.reserve(options_.columns.size());
    // Keys follow the column order, so each row's texts line up with the columns.
    for (const DataTableColumn& column : options_.columns) keys.push_back(column.key);
    setRowTexts(TableQuery::rowsFromJson(rows, keys));
}

void DataTable::setRowTexts(std::vector<QStringList> rows) {
    std::vector<int> searchable;
    for (int i = 0; i < int(options_.columns.size()); ++i) {
        if (options_.columns[size_t(i)].searchable) searchable.push_back(i);
    }
    query_.setRows(std::move(rows), std::move(searchable));
    if (search_) {
        // The blocker stops the cleared text from running setSearchText and a second refresh.
        const QSignalBlocker quiet(search_);
        search_->edit()->clear();
    }
    // A highlighted row number would point into the old rows, so it is cleared.
    model_->setHighlightedRow({});
    refresh();
    // The new rows may now include or drop the user's own row.
    updateFindMe();
}

bool DataTable::showsEmptyText() const {
    return stack_->currentIndex() == 0;
}

void DataTable::setSearchText(const QString& text) {
    // Skipped when the text already matches, as it does when the call comes from typing.
    if (search_ && search_->edit()->text() != text) {
        const QSignalBlocker quiet(search_);
        search_->edit()->setText(text);
    }
    query_.setSearchText(text);
    refresh();
}

void DataTable::sortBy(int column) {
    if (column < 0 || column >= int(options_.columns.size())) return;
    query_.sortBy(column);
    refresh();
}

// The keyboard's column is the body's current cell; Left and Right move it. The focus lands
// on the first column that sorts, so that Space sorts at once.
void DataTable::startKeyboardColumn() {
    // An existing current cell is kept. With no rows there is no cell to pick. If no column sorts,
    // the first column is used.
    if (body_->currentIndex().isValid() || model_->rowCount() == 0) return;
    int first = 0;
    for (int i = 0; i < int(options_.columns.size()); ++i) {
        if (options_.columns[size_t(i)].sortable) {
            first = i;
            break;
        }
    }
    body_->selectionModel()->setCurrentIndex(model_->index(0, first),
                                             QItemSelectionModel::NoUpdate);
}

int DataTable::keyboardColumn() const {
    const QModelIndex current = body_->currentIndex();
    return current.isValid() ? current.column() : -1;
}

QString DataTable::sortDescription() const {
    const auto sorted = query_.sortColumn();
    QString text = sorted ? tr("Sorted by %1, %2.")
                                .arg(options_.columns[size_t(*sorted)].label,
                                     query_.ascending() ? tr("ascending") : tr("descending"))
                          : tr("Not sorted.");
    const int column = keyboardColumn();
    if (column >= 0 && options_.columns[size_t(column)].sortable) {
        text +=
            QLatin1Char(' ') + tr("Space sorts by %1.").arg(options_.columns[size_t(column)].label);
    }
    return text;
}

void DataTable::showKeyboardHeading() {
    // The heading is highlighted only while the body has focus; -1 clears it in both views.
    const int column = body_->hasFocus() ? keyboardColumn() : -1;
    for (QTableView* view : {body_, frozen_})
        static_cast<TableHeaderView*>(view->horizontalHeader())->setKeyboardSection(column);
    const QString description = sortDescription();
    // The description is set only when it changed, so identical text is not pushed again.
    if (body_->accessibleDescription() != description) body_->setAccessibleDescription(description);
}

void DataTable::resetTable() {
    query_.reset();
    if (search_) {
        const QSignalBlocker quiet(search_);
        search_->edit()->clear();
    }
    refresh();
}

void DataTable::setOwnRow(int column, const QString& text, const QString& notListed) {
    ownRow_ = OwnRow{column, text, notListed};
    updateFindMe();
}

void DataTable::updateFindMe() {
    if (!findMe_) return;
    // The button is enabled only when an own row is set, its text is not empty, and the query
    // finds it.
    const bool listed = ownRow_ && !ownRow_->text.isEmpty() &&
                        query_.findRow(ownRow_->column, ownRow_->text).has_value();
    findMe_->setEnabled(listed);
    // With no own row the hint stays "Find me". A row that is set but not found shows its
    // notListed text, and that text also becomes the accessible description.
    const QString hint = listed || !ownRow_ ? QStringLiteral("Find me") : ownRow_->notListed;
    findMe_->setToolTip(hint);
    findMe_->setAccessibleDescription(listed ? QString() : hint);
}

bool DataTable::findMe() {
    if (!ownRow_) return false;
    const std::optional<int> row = query_.findRow(ownRow_->column, ownRow_->text);
    // findRow gives the row and reveal gives its line. If either yields nothing, false comes back
    // before the search field, highlight or focus change.
    const std::optional<int> line = row ? query_.reveal(*row) : std::nullopt;
    if (!line) return false;
    if (search_) {
        const QSignalBlocker quiet(search_);
        search_->edit()->clear();
    }
    model_->setHighlightedRow(row);
    // refresh resets the vertical scroll to the top, so the scroll to the line must come after it.
    refresh();
    // Each call restarts the timer, so the highlight lasts findMeHighlightMs from the latest
    // press.
    highlightTimer_->start();
    // Focusing the body triggers the FocusIn handling below, which picks a keyboard column.
    body_->setFocus(Qt::OtherFocusReason);
    scrollLineIntoView(*line);
    return true;
}

std::optional<int> DataTable::highlightedRow() const {
    return model_->highlightedRow();
}

void DataTable::scrollLineIntoView(int line) {
    const QModelIndex index = model_->index(line, 0);
    body_->scrollTo(index);
    // The page around the table scrolls too, so that the row itself shows.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget()) continue;
        const QRect place = body_->visualRect(index);
        const QPoint centre = body_->viewport()->mapTo(area->widget(), place.center());
        // Only the nearest enclosing QScrollArea is scrolled. The row's centre is kept in view
        // with a vertical margin of one row height.
        area->ensureVisible(centre.x(), centre.y(), 0, place.height());
        break;
    }
}

void DataTable::goToPage(int page) {
    const int before = query_.page();
    query_.setPage(page);
    // When the query keeps the same page, as at either end, nothing is redrawn.
    if (query_.page() != before) refresh();
}

void DataTable::nextPage() {
    goToPage(query_.page() + 1);
}

void DataTable::previousPage() {
    goToPage(query_.page() - 1);
}

void DataTable::firstPage() {
    goToPage(0);
}

void DataTable::lastPage() {
    goToPage(query_.pageCount() - 1);
}

QString DataTable::pageText() const {
    return query_.pageLabel();
}

QLineEdit* DataTable::searchEdit() const {
    return search_ ? search_->edit() : nullptr;
}

bool DataTable::cellTextIsCut(int line, int column) const {
    const QModelIndex index = model_->index(line, column);
    const auto* delegate = static_cast<DataTableDelegate*>(body_->itemDelegate());
    return index.isValid() &&
           delegate->cutsText(QRect(0, 0, body_->columnWidth(column), body_->rowHeight(line)),
                              index);
}

QList<Pressable*> DataTable::pageControls() const {
    return {first_, previous_, next_, last_};
}

void DataTable::refresh() {
    // No rows received shows the empty text, even while a search hides every row.
    stack_->setCurrentIndex(query_.receivedCount() == 0 ? 0 : 1);
    model_->refresh();
    pageLabel_->setText(query_.pageLabel());
    setPageControlsEnabled(query_.canGoBack(), query_.canGoForward());
    applyColumnWidths();
    body_->verticalScrollBar()->setValue(0);
    if (body_->hasFocus()) startKeyboardColumn();
    showKeyboardHeading();
    // Emitted on every refresh, even when the page number is unchanged.
    emit pageChanged(query_.page());
}

// A control disabled while it has the focus would pass it on to the next control in the
// window (the title bar's Back): the focus moves first, to the nearest control that stays
// enabled, so that the next key still pages.
void DataTable::setPageControlsEnabled(bool back, bool forward) {
    const QList<Pressable*> controls = pageControls();
    // Order: first, previous, next, last; first and previous follow back, the other two follow
    // forward.
    const std::array<bool, 4> enabled = {back, back, forward, forward};
    // Controls turn on first, so that the focus can move to one that was off.
    for (int i = 0; i < 4; ++i) {
        if (enabled[size_t(i)]) controls[i]->setEnabled(true);
    }
    const int focused =
        int(controls.indexOf(qobject_cast<Pressable*>(QApplication::focusWidget())));
    if (focused >= 0 && !enabled[size_t(focused)]) {
        QWidget* target = body_;
        // The search looks outward from the focused button. With Next focused and only back
        // enabled, distance 1 finds Previous. With Previous focused and only forward enabled, it
        // finds Next. If nothing qualifies, the focus goes to the body.
        for (int distance = 1; distance < 4 && target == body_; ++distance) {
            for (int i : {focused - distance, focused + distance}) {
                // Hidden first and last buttons cannot take the focus, so they are skipped.
                if (i >= 0 && i < 4 && enabled[size_t(i)] && !controls[i]->isHidden()) {
                    target = controls[i];
                    break;
                }
            }
        }
        target->setFocus(Qt::OtherFocusReason);
    }
    for (int i = 0; i < 4; ++i) {
        if (!enabled[size_t(i)]) controls[i]->setEnabled(false);
    }
}

std::vector<double> DataTable::columnWidths() const {
    std::vector<double> widths;
    const auto& columns = options_.columns;
    if (columns.empty()) return widths;
    const double available = body_ ? body_->viewport()->width() : width();
    // Never narrower than minimumWidth; below that the table scrolls sideways.
    const double tableWidth = std::max(options_.minimumWidth, available);
    const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                         [](double sum, const DataTableColumn& column) {
                                             return sum + std::max(0.0, column.relativeWidth);
                                         });
    const double share = std::max(0.0, tableWidth - 2 * options_.sideMargin);
    for (size_t i = 0; i < columns.size(); ++i) {
        // For a table width of 600, side margin 20 and weights 2, 1, 1, the share is 560. The
        // columns get 280, 140 and 140, then the first and last gain 20 each, giving 300, 140,
        // 160. If no weight is positive, the share is split evenly. Negative weights count as 0.
        double w = total > 0 ? share * std::max(0.0, columns[i].relativeWidth) / total
                             : share / double(columns.size());
        if (i == 0) w += options_.sideMargin;
        if (i + 1 == columns.size()) w += options_.sideMargin;
        widths.push_back(w);
    }
    return widths;
}

void DataTable::applyColumnWidths() {
    if (!body_) return;
    const std::vector<double> widths = columnWidths();
    std::vector<std::pair<double, double>> paddings;
    const int count = int(widths.size());
    for (int i = 0; i < count; ++i) {
        // Outer edges get the side margin; the edges between columns get half the column spacing
        // each.
        const double left = i == 0 ? options_.sideMargin : options_.columnSpacing / 2;
        const double right = i + 1 == count ? options_.sideMargin : options_.columnSpacing / 2;
        paddings.emplace_back(left, right);
        // Each width is rounded on its own, so the total can differ from the table width by a
        // pixel or so.
        body_->setColumnWidth(i, int(std::round(widths[size_t(i)])));
        frozen_->setColumnWidth(i, int(std::round(widths[size_t(i)])));
        // The frozen view shows only column 0.
        frozen_->setColumnHidden(i, i != 0);
    }
    for (QTableView* view : {body_, frozen_}) {
        static_cast<DataTableDelegate*>(view->itemDelegate())->setPaddings(paddings);
        static_cast<TableHeaderView*>(view->horizontalHeader())->setPaddings(paddings);
    }
    placeFrozenColumn();
}

void DataTable::placeFrozenColumn() {
    if (!body_ || !tableArea_) return;
    const int firstWidth = body_->columnWidth(0);
    // Header plus viewport height: the overlay covers the visible rows but not the horizontal
    // scroll bar.
    const int height = body_->horizontalHeader()->height() + body_->viewport()->height();
    frozen_->setGeometry(0, 0, firstWidth, height);
    // Hidden when the model has no columns.
    frozen_->setVisible(model_->columnCount() > 0);
    frozen_->raise();
}

void DataTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyColumnWidths();
}

bool DataTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tableArea_ && event->type() == QEvent::Resize) {
        // The body fills the area; the frozen overlay is placed afterwards by applyColumnWidths.
        body_->setGeometry(tableArea_->rect());
        applyColumnWidths();
    } else if (body_ && watched == body_->viewport() && event->type() == QEvent::Resize) {
        // A scroll bar coming or going changes the room the columns share.
        applyColumnWidths();
    } else if (watched == body_ &&
               (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (event->type() == QEvent::FocusIn) startKeyboardColumn();
        showKeyboardHeading();
    } else if ((watched == body_ || watched == frozen_) && event->type() == QEvent::KeyPress) {
        // Page keys turn pages here rather than scrolling the lines.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            goToPage(query_.page() + (key == Qt::Key_PageDown ? 1 : -1));
            // The page key is consumed even when the page cannot change.
            return true;
        }
        // Space or Enter sorts by the heading the keyboard is on, as a click on it does.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int column = keyboardColumn();
            if (column >= 0 && options_.columns[size_t(column)].sortable) sortBy(column);
            // Space and Enter are consumed even on a column that does not sort.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zenmark
