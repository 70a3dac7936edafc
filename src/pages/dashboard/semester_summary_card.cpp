/*
 * Builds the card for one semester in a student's result list, and the small value cards inside
 * it. Each SemesterSummaryCard reads its title, SGPA text, backlog count and their tones from the
 * semester entry. It lays out two ValueCards under the title. When pressed, it pushes a Semesters
 * page built from its own copies of the entry and the record info.
 */
#include "pages/dashboard/semester_summary_card.h"

#include "app/navigator.h"
#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/semesters.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

ValueCard::ValueCard(const QString& label, const QString& value, QColor valueColor, QWidget* parent)
    : QWidget(parent), value_(value), valueColor_(valueColor) {
    const AppTextTheme& text = pageText();
    // The value is trimmed only for the spoken name; the label on screen shows it exactly as
    // given.
    setAccessibleName(label + QStringLiteral(" ") + value.trimmed());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(Spacing::gap);
    QLabel* valueLabel = makeLabel(value, text.display20, true, valueColor);
    valueLabel->setObjectName("value");
    valueLabel->setAlignment(Qt::AlignCenter);
    QLabel* labelText = makeLabel(label, text.headline16, false, color(Palette::textMuted));
    labelText->setAlignment(Qt::AlignCenter);
    column->addWidget(valueLabel);
    column->addWidget(labelText);
}

// Paints the raised panel inset one pixel on each side, so a 120 by 60 card draws into 118 by 58
// at (1, 1).
void ValueCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()).adjusted(1, 1, -1, -1),
               {color(Palette::surfaceRaised), 10, 10}, false);
}

SemesterSummaryCard::SemesterSummaryCard(const Json& semesterEntry, const Json& recordInfo,
                                         QWidget* parent)
    : PressablePanel({color(Palette::surface), 10, 10}, parent),
      entry_(semesterEntry),
      recordInfo_(recordInfo) {
    const AppTextTheme& text = pageText();
    const QString title = semesterTitle(entry_);
    setObjectName("SemesterSummaryCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(Spacing::gap);
    column->addWidget(makeLabel(title, text.display20, true, color(Palette::textPrimary)));
    auto* row = new QHBoxLayout;
    sgpa_ =
        new ValueCard(QStringLiteral("SGPA"), sgpaValueText(entry_), toneColor(sgpaTone(entry_)));
    backlogs_ = new ValueCard(QStringLiteral("Backlogs"), textOr(entry_, "backlogs"),
                              toneColor(backlogsTone(entry_)));
    // Three stretches around the two cards split the spare width evenly, keeping the cards centred
    // with equal gaps.
    row->addStretch();
    row->addWidget(sgpa_);
    row->addStretch();
    row->addWidget(backlogs_);
    row->addStretch();
    column->addLayout(row);
    setAccessibleName(title + QStringLiteral(", SGPA ") + sgpaValueText(entry_).trimmed() +
                      QStringLiteral(", Backlogs ") + textOr(entry_, "backlogs"));
    setOnPressed([this] { openSemester(); });
}

void SemesterSummaryCard::openSemester() {
    // Without a navigator above the card, a press does nothing.
    if (Navigator* nav = Navigator::of(this)) nav->push(new Semesters(entry_, recordInfo_));
}

}  // namespace zenmark
