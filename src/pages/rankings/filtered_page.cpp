/*
 * Holds the shared frame of the filtered ranking pages: a title bar carrying a filter widget, an
 * optional tab strip, a band for extra widgets, and a stacked body. The body switches between a
 * loading animation and a scrolled column. The filter widget opens FilterMenu through the
 * navigator and passes an applied selection to onFilterApplied, and the first showing of the page
 * calls fetchData. fetch sends one filtered query and routes the answer to apply or failed, while
 * showLoading, showEmpty and showContent choose what the body shows. An event filter keeps the
 * column as wide as the viewport.
 */
#include "pages/rankings/filtered_page.h"

#include "app/navigator.h"
#include "backend/reference_fetch.h"
#include "backend/rpc_calls.h"
#include "config/theme/theme.h"
#include "pages/rankings/filter_menu.h"
#include "widgets/filters/filter_widget.h"
#include "widgets/focus_ring.h"
#include "widgets/lottie_view.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/ranking/filter_title_bar.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/tab_strip.h"
#include "widgets/tab_swipe.h"
#include "widgets/theme_scroll_bars.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zenmark {

// Tab labels for pages with an overall view and one tab for each of eight semesters; built once
// and shared.
const QStringList& overallAndSemesterTabs() {
    static const QStringList tabs{"Overall", "Sem 1", "Sem 2", "Sem 3", "Sem 4",
                                  "Sem 5",   "Sem 6", "Sem 7", "Sem 8"};
    return tabs;
}

// Builds a centred card heading in the page's display24 role and the primary text colour.
QLabel* makeCardHeading(const QString& text, QWidget* parent) {
    QLabel* label =
        makeLabel(text, pageText().display24, true, color(Palette::textPrimary), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

FilteredPage::FilteredPage(const Setup& setup, QWidget* parent)
    : Page(parent), hallTicketNumber_(setup.hallTicketNumber) {
    setObjectName(setup.className);
    setAccessibleName(setup.title);
    // The selection starts from the default derived from the hall ticket number.
    selection_ = defaultFilterSelection(setup.hallTicketNumber);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FilterWidget::PageHooks hooks;
    // The filter widget opens its menu through this hook. It returns false when the page has no
    // navigator, and nothing opens.
    hooks.openMenu = [this](const QStringList& kinds, FilterWidget::MenuClosed closed) {
        Navigator* nav = Navigator::of(this);
        if (!nav) return false;
        nav->push(new FilterMenu(kinds, std::move(closed)));
        return true;
    };
    hooks.fetchYears = fetchEnrollmentYears;
    hooks.fetchReference = fetchReferenceMap;
    filter_ = new FilterWidget(
        setup.filterKinds, [this](const FilterSelection& selection) { onFilterApplied(selection); },
        std::move(hooks));
    auto* titleBar = new FilterTitleBar(setup.title, filter_, this);
    titleBar->setTitleSize(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display24.size);
    layout->addWidget(titleBar);

    // Pages without tab labels get no strip, swipe handling or tab shortcuts.
    if (!setup.tabLabels.isEmpty()) {
        tabs_ = new TabStrip(setup.tabLabels, this);
        connect(tabs_, &TabStrip::tabActivated, this,
                [this](int index, bool changed) { onTabActivated(index, changed); });
        layout->addWidget(tabs_);
        new TabSwipe(this, tabs_);
        // Ctrl+Tab moves one tab to the right. Ctrl+Shift+Tab is bound both as Backtab and as Tab,
        // and each form moves one tab to the left.
        auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
        auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
        auto* previousAlt = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
        // The shortcuts fire only while focus is inside this page.
        for (QShortcut* s : {next, previous, previousAlt})
            s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(next, &QShortcut::activated, this, [this] { tabs_->activateNext(1); });
        connect(previous, &QShortcut::activated, this, [this] { tabs_->activateNext(-1); });
        connect(previousAlt, &QShortcut::activated, this, [this] { tabs_->activateNext(-1); });
    }
    band_ = new QVBoxLayout;
    band_->setContentsMargins(20, 0, 20, 0);
    layout->addLayout(band_);

    // Index 0 of the stack is the loading view and index 1 the scroll area; bodyState and the show
    // methods depend on that order.
    body_ = new QStackedWidget(this);
    auto* loading = new QWidget(body_);
    auto* loadingLayout = new QVBoxLayout(loading);
    bolt_ = new LottieView(QStringLiteral(":/assets/animations/BoltAnimation2.json"),
                           QSize(setup.boltSize, setup.boltSize), loading);
    bolt_->setFixedSize(setup.boltSize, setup.boltSize);
    bolt_->setAccessibleName(tr("Loading"));
    loadingLayout->addWidget(bolt_, 0, Qt::AlignCenter);
    body_->addWidget(loading);

    scroll_ = makeScrollArea(nullptr, setup.title, body_);
    auto* column = new QWidget;
    column_ = column;
    column->setObjectName("contentColumn");
    column->setStyleSheet(QStringLiteral("#contentColumn { background: transparent; }"));
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(Spacing::pageMargin, Spacing::gap, Spacing::pageMargin,
                                     Spacing::pageMargin);
    columnLayout->setSpacing(Spacing::gap);
    header_ = new SelectionHeader(column);
    columnLayout->addWidget(header_);
    // An empty answer keeps the header, so that the user sees which selection was empty, and
    // says so in place of the page's charts and tables.
    empty_ = new QLabel(tr("No data available."), column);
    empty_->setObjectName("noDataNote");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.display20.font(true));
    empty_->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::white).name()));
    empty_->setContentsMargins(0, 40, 0, 40);
    empty_->hide();
    columnLayout->addWidget(empty_);
    pageContent_ = new QWidget(column);
    pageContent_->setObjectName("pageContent");
    content_ = new QVBoxLayout(pageContent_);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(Spacing::gap);
    columnLayout->addWidget(pageContent_, 1);
    // Takes the room the hidden content leaves, so that the header keeps its spacing.
    columnLayout->addStretch();
    scroll_->setWidget(column);
    // Neither the viewport nor the column fills its background, so the page background shows
    // through.
    scroll_->viewport()->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    body_->addWidget(scroll_);
    // The column is as wide as the visible area: wide tables and charts scroll or shrink
    // inside their own boxes instead of pushing the page past the window's edge.
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(body_, 1);
}

// Reports "loading", "empty" or "content" from the stack index and whether the note is hidden.
QString FilteredPage::bodyState() const {
    if (body_->currentIndex() == 0) return QStringLiteral("loading");
    return empty_->isHidden() ? QStringLiteral("content") : QStringLiteral("empty");
}

bool FilteredPage::eventFilter(QObject* watched, QEvent* event) {
    // Pins the column to the viewport width on every viewport resize; the event still passes on to
    // the base filter.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        column_->setFixedWidth(scroll_->viewport()->width());
    }
    return Page::eventFilter(watched, event);
}

void FilteredPage::firstShown() {
    fetchData();
}

void FilteredPage::fetch(QueryFamily family, const FilterSelection& selection,
                         std::function<void(const Json&)> apply, std::function<void()> failed,
                         LatestAnswer* latest) {
    // The answer is tracked by the caller's LatestAnswer when one is given, otherwise by the
    // page's own, so a query can be tracked apart from the page's main one.
    auto onAnswer = (latest ? *latest : latest_).track([apply, failed](const Result<Json>& answer) {
        if (answer.ok()) {
            apply(answer.value());
        } else if (failed) {
            failed();
        }
    });
    // An impossible combination fails like an RPC would; nothing is sent.
    if (!calls::filteredQuery(family, selection, this, std::move(onAnswer)).ok() && failed)
        failed();
}

void FilteredPage::showLoading() {
    body_->setCurrentIndex(0);
}

// The header stays visible; only the page's content gives way to the note.
void FilteredPage::showEmpty() {
    pageContent_->hide();
    empty_->show();
    body_->setCurrentIndex(1);
}

void FilteredPage::showContent() {
    empty_->hide();
    pageContent_->show();
    body_->setCurrentIndex(1);
}

// Lines for a selection header: the batch, then the semester only when one is given, then the
// department. For example, "Sem 2" gives three lines and an empty semester gives two.
std::vector<std::pair<QString, QString>> batchAndDepartmentLines(const FilterSelection& selection,
                                                                 const QString& semester) {
    std::vector<std::pair<QString, QString>> lines;
    lines.emplace_back(QStringLiteral("Batch : "), batchText(selection.value(FilterKey::year)));
    if (!semester.isEmpty()) lines.emplace_back(QStringLiteral("Semester : "), semester);
    lines.emplace_back(QStringLiteral("Department : "), selection.value(FilterKey::department));
    return lines;
}

}  // namespace zenmark
