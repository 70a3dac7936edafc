/*
 * Builds the intended-users page: a typed question, then five ExclusiveFor items in a scrollable
 * column under the bar "Intended Users". The batch item is kept as a member label and at first
 * shows only its heading. The constructor then starts a fetch of the enrollment years, and an
 * answer that parses fills in the batch lines. applyYears converts the years and their lines
 * together, stores both or neither, and redraws the item through showBatches.
 */
#include "pages/intro/page11.h"

#include "backend/reference_fetch.h"
#include "config/theme/theme.h"
#include "core/reference_lists.h"
#include "pages/intro/exclusive_for.h"
#include "pages/intro/intro_parts.h"
#include "pages/intro/typed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {
namespace {
using intro::coloured;

// Wraps the HTML in a rich-text label at the headline14 size of the theme at the window width,
// left-aligned unless told otherwise.
QLabel* itemText(const QString& html, Qt::Alignment alignment = Qt::AlignLeft) {
    const double size = AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline14.size;
    return intro::richText(html, size, alignment);
}

// Heading and bullets take the given colour, and the line texts take textPrimary. A heading with
// two lines gives heading, <br>•, line, <br>•, line, with no break after the last line.
QString bulletList(const QString& heading, QRgb colour, std::initializer_list<const char*> lines) {
    QString html = coloured(heading, colour);
    for (const char* line : lines) {
        html += coloured(QStringLiteral("\n• "), colour) +
                coloured(QString::fromUtf8(line), Palette::textPrimary);
    }
    return html;
}
}  // namespace

Page11::Page11(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(50, 10, 50, 20);
    column->setSpacing(0);
    column->addWidget(
        intro::typed(QStringLiteral("Who can benefit from this app?"), Qt::AlignHCenter));

    // Starts empty. showBatches has no batch lines yet at this point, so only the heading shows
    // until the fetch answers.
    batchItem_ = itemText(QString());
    batchItem_->setObjectName(QStringLiteral("batchItem"));
    showBatches();
    column->addWidget(new ExclusiveFor(
        true, true, false,
        itemText(coloured(QStringLiteral("Non-Autonomous"), Palette::brandGreen) +
                     coloured(QStringLiteral(" Engineering colleges affiliated with "),
                              Palette::textPrimary) +
                     coloured(QStringLiteral("Valmora University"), Palette::brandGreen),
                 Qt::AlignHCenter)));
    column->addWidget(new ExclusiveFor(false, true, false, batchItem_));
    column->addWidget(new ExclusiveFor(
        false, true, false,
        itemText(bulletList(QStringLiteral("Users of Zenmark:"), Palette::brandGreen,
                            {" B.E. students ", " Parents ", " Faculty members ", " HoDs ",
                             " College Principals "}))));
    column->addWidget(new ExclusiveFor(
        false, false, false,
        itemText(bulletList(QStringLiteral("Some semesters' data missing in batches :"),
                            Palette::alertRed, {" 2020-2024 ", " 2021-2025 ", " 2022-2026 "}))));
    column->addWidget(new ExclusiveFor(
        false, false, true,
        itemText(coloured(QStringLiteral("Autonomous Engineering Colleges"), Palette::alertRed),
                 Qt::AlignHCenter)));
    column->addStretch(1);

    intro::buildWithBar(this, QStringLiteral("Intended Users"),
                        intro::scrollable(content, QStringLiteral("Intended Users")));
    // The fetch starts only after the layout is built, so its answer finds batchItem_ in place.
    _fetchYears();
}

QString Page11::batchItemText() const {
    return batchItem_->text();
}

void Page11::_fetchYears() {
    fetchEnrollmentYears(this, [this](Result<Json> answer) {
        // A failed or odd answer leaves the item without lines, silently.
        if (answer.ok()) applyYears(answer.value());
    });
}

bool Page11::applyYears(const Json& years) {
    // Both conversions run before anything is stored. If either fails, years_, batchLines_ and the
    // shown text stay as they were, and the result is false.
    const std::optional<QStringList> texts = reference::texts(years);
    const Result<QString> lines = reference::batchLines(years);
    if (!texts || !lines.ok()) return false;
    years_ = *texts;
    batchLines_ = lines.value();
    showBatches();
    return true;
}

void Page11::showBatches() {
    // Heading and lines are joined directly, so any break between them has to come from the batch
    // lines themselves.
    batchItem_->setText(coloured(QStringLiteral("B.E. Batches Included"), Palette::textPrimary) +
                        coloured(batchLines_, Palette::brandGreen));
}

}  // namespace zenmark
