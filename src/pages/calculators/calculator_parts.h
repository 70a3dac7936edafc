#pragma once

#include "config/theme/theme.h"
#include "widgets/page_parts.h"
#include "widgets/shimmer.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace zenmark {

class CustomCard;
class GpaGuageChart;

// The pieces both calculators are built from.

// The shimmering bar that stands in for the drop-down until the semesters are known.
class LoadingBar : public ShimmerBox {
    Q_OBJECT
  public:
    explicit LoadingBar(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {AppTheme::windowWidth - 80, barHeight}; }

    static constexpr int barHeight = 45;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A text that wraps to at most `maxLines` lines and ends in an ellipsis when cut.
class ElidedText : public QWidget {
    Q_OBJECT
  public:
    ElidedText(const QString& text, QFont font, QColor color, int maxLines,
               QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
    int maxLines_;
};

// The card at the top of a calculator: its question, an optional note under it, and a stack
// that shows a LoadingBar until the page puts its drop-down on it.
CustomCard* makeChoiceCard(QLabel* question, QLabel* note, QStackedWidget** choice);

// The list under the calculator's header card: a scroller of `height` named `name`, a divider
// and the page's calculate button. Rows go into the returned column, above its closing
// stretch.
QVBoxLayout* addRowList(QVBoxLayout* list, const QString& name, int height, QWidget* calculate);

// The result gauge (labelled "SGPA" or "CGPA") in a card of `cardHeight`, hidden until there
// is a result.
CustomCard* makeGaugeCard(int cardHeight, const QString& label, GpaGuageChart** gauge);

// Asks how many semesters the hall ticket's branch has results for. `done` gets the count
// (never more than a list can show); a failed or non-numeric answer changes nothing.
void fetchSemesterCount(const QString& hallTicketNumber, QObject* context,
                        std::function<void(long long count)> done);

// The rows of a calculator's list: structs whose `row` is the swipe-to-remove widget. A
// removed row leaves the screen at once and is deleted once the event loop is free (it may be
// the widget whose signal is running); one row alone cannot be swiped away.
template <typename Row>
void removeAllRows(std::vector<Row>& rows) {
    for (const Row& row : rows) {
        row.row->hide();
        row.row->deleteLater();
    }
    rows.clear();
}

template <typename Row, typename Match>
void removeRow(std::vector<Row>& rows, Match matches) {
    const auto it = std::find_if(rows.begin(), rows.end(), matches);
    if (it != rows.end()) {
        it->row->hide();
        it->row->deleteLater();
        rows.erase(it);
    }
    for (const Row& row : rows) row.row->setRemovable(rows.size() >= 2);
}

}  // namespace zenmark
