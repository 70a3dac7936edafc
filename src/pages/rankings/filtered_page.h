#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/filter_selection.h"

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zenmark {

class FilterWidget;
class LottieView;
class SelectionHeader;
class TabStrip;

// The tabs of the pages that show a batch overall and semester by semester.
const QStringList& overallAndSemesterTabs();
// A centred card heading of these pages ("Pass / Fail Ratio").
QLabel* makeCardHeading(const QString& text, QWidget* parent);

// What every ranking and analytics page shares: the title bar with the filter button, an
// optional row of tabs, and a body that shows the loading bolt or the header of the
// selection above either "No data available." or the page's one content view (built once
// and refilled; every tab shows the same view).
// Only the answer to the page's latest fetch is applied.
class FilteredPage : public Page {
    Q_OBJECT
  public:
    const FilterSelection& filterSelection() const { return selection_; }
    FilterWidget* filterWidget() const { return filter_; }
    TabStrip* tabStrip() const { return tabs_; }
    SelectionHeader* header() const { return header_; }
    // Which body shows: "loading", "empty" or "content".
    QString bodyState() const;
    QString hallTicketNumber() const { return hallTicketNumber_; }

    // A new selection, as the filter dialog's Apply hands it over.
    void applyFilter(const FilterSelection& selection) { onFilterApplied(selection); }

    // Applies an answer for the current selection as if the fetch had returned it, dropping
    // any answer still on its way (the gallery and the benchmarks feed fixtures this way).
    void showAnswer(const Json& answer) {
        forgetPendingAnswers();
        handleAnswer(selection_, answer);
    }

  protected:
    struct Setup {
        const char* className;
        QString title;
        QString hallTicketNumber;
        QStringList filterKinds;
        QStringList tabLabels;  // empty: no tabs
        int boltSize = 150;
    };

    explicit FilteredPage(const Setup& setup, QWidget* parent = nullptr);

    // Starts the page's fetch for the current selection.
    virtual void fetchData() = 0;
    virtual void onTabActivated(int index, bool changed) = 0;
    virtual void onFilterApplied(const FilterSelection& selection) = 0;
    // Reads an answer to `requested` whole and shows it; a bad one changes nothing.
    virtual void handleAnswer(const FilterSelection& requested, const Json& answer) = 0;

    // Calls the family's RPC for `selection`; `apply` gets the answer only when it is the
    // latest request's, `failed` (optional) the failure of the latest request. A part of the
    // page that fetches on its own (a card) passes its own `latest` guard.
    void fetch(QueryFamily family, const FilterSelection& selection,
               std::function<void(const Json&)> apply, std::function<void()> failed = {},
               LatestAnswer* latest = nullptr);
    // Drops whatever answer is still on its way.
    void forgetPendingAnswers() { latest_.forget(); }

    void showLoading();
    // Set the header first: it stays above the note.
    void showEmpty();
    void showContent();

    // The page's content column (inside the scrolling body) and the band under the tabs.
    QVBoxLayout* content() const { return content_; }
    QVBoxLayout* band() const { return band_; }
    void firstShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    FilterSelection selection_;

  private:
    QString hallTicketNumber_;
    FilterWidget* filter_ = nullptr;
    TabStrip* tabs_ = nullptr;
    QVBoxLayout* band_ = nullptr;
    QStackedWidget* body_ = nullptr;
    LottieView* bolt_ = nullptr;
    QLabel* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* pageContent_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    SelectionHeader* header_ = nullptr;
    LatestAnswer latest_;
};

// "Label : " and value lines of a header; the page builds them from the selection on screen.
std::vector<std::pair<QString, QString>> batchAndDepartmentLines(const FilterSelection& selection,
                                                                 const QString& semester);

}  // namespace zenmark
