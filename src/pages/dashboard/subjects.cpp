/*
 * Lays out a subject's detail page under a title bar: the name, credits and code lines, then the
 * pass/fail card drawn from the statistics and, when gradePercentages finds a distribution, a
 * grade distribution card. The distribution is computed once in the initializer and kept in
 * gradeMap_, so the layout and the accessor read the same value. All content sits in a scroll area
 * that takes the page's remaining height.
 */
#include "pages/dashboard/subjects.h"

#include "core/student_record.h"
#include "pages/dashboard/chart_frames.h"
#include "pages/dashboard/dashboard_ui.h"
#include "widgets/pressable.h"
#include "widgets/title_bar.h"

#include <QVBoxLayout>

namespace zenmark {

namespace {

// Both parts are escaped before going into rich text, so a heading or value holding "<" or "&"
// shows literally; the accessible name joins them unformatted, e.g. "Credits : 4".
QLabel* factLine(const QString& heading, const QString& value) {
    const QString html =
        QStringLiteral("<b>%1</b>%2").arg(heading.toHtmlEscaped(), value.toHtmlEscaped());
    QLabel* label = makeLabel(html, pageText().headline16, false, color(Palette::textMuted));
    label->setTextFormat(Qt::RichText);
    label->setAccessibleName(heading + value);
    return label;
}

}  // namespace

Subjects::Subjects(const Json& stats, const QString& subjectName, const QString& subcode,
                   const QString& credits, QWidget* parent)
    : Page(parent), gradeMap_(gradePercentages(stats)) {
    setObjectName("Subjects");
    setAccessibleName(QStringLiteral("Subject Info"));
    const AppTextTheme& text = pageText();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new TitleBar(QStringLiteral("Subject Info"), TitleBar::surfaceLook());
    page->addWidget(bar);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::pageMargin, Spacing::gap, Spacing::pageMargin,
                               Spacing::pageMargin);
    column->setSpacing(6);
    // Elided to one line, so a long name is cut with an ellipsis instead of wrapping.
    QLabel* name = makeElidedLabel(subjectName, text.display20, true, color(Palette::infoBlue));
    name->setObjectName("subjectName");
    name->setAlignment(Qt::AlignHCenter);
    column->addWidget(name);
    column->addWidget(factLine(QStringLiteral("Credits : "), credits));
    column->addWidget(factLine(QStringLiteral("Subject Code : "), subcode));
    column->addSpacing(20);
    column->addWidget(makeDivider(color(Palette::textMuted)));
    column->addSpacing(10);
    column->addWidget(makeLabel(QStringLiteral("Pass / Fail Ratio"), text.display20, true,
                                color(Palette::textPrimary)),
                      0, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addWidget(makePassFailRatioCard(stats));
    if (gradeMap_) {
        column->addSpacing(10);
        column->addWidget(makeDivider(color(Palette::neutralGrey)));
        column->addSpacing(10);
        // A missing or unreadable "total_appeared" passes 0 to the card.
        const double appeared = readNumber(stats, "total_appeared").value_or(0.0);
        column->addWidget(makeGradeDistributionCard(*gradeMap_, appeared));
    }
    // The stretch keeps the cards at the top when the content is shorter than the view.
    column->addStretch();
    page->addWidget(makeScrollArea(content), 1);
}

}  // namespace zenmark
