/*
 * Lays out the student header from a JSON record: the name on top, then a row with three stacked
 * lines on the left and the avatar on the right. Each field is read through textOr, and only the
 * gender lookup passes an explicit empty default. paintEvent fills the whole widget with the
 * surface colour beneath the children.
 */
#include "pages/dashboard/profile_details.h"

#include "config/theme/theme.h"
#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/hall_ticket_chip.h"
#include "pages/dashboard/student_avatar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zenmark {

ProfileDetails::ProfileDetails(const Json& record, const QString& avatarUrl, QWidget* parent)
    : QWidget(parent) {
    setObjectName("ProfileDetails");
    const AppTextTheme& text = pageText();
    const QString htno = textOr(record, "Htno");
    const QColor primary = color(Palette::textPrimary);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    // The name's colour comes from the gender through nameTone, and the elided label cuts a long
    // name rather than widening the header.
    QLabel* name = makeElidedLabel(textOr(record, "Name"), text.display20, true,
                                   toneColor(nameTone(textOr(record, "gender", QString()))));
    name->setObjectName("studentName");
    column->addWidget(name);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    QLabel* yearLine =
        makeLabel(yearSemesterLine(textOr(record, "active_year"), textOr(record, "active_sem")),
                  text.headline16, false, primary, nullptr, 17);
    yearLine->setObjectName("yearSemesterLine");
    QLabel* batch = makeLabel(batchLine(textOr(record, "department_name"), htno), text.headline16,
                              false, primary, nullptr, 17);
    batch->setObjectName("batchLine");
    lines->addWidget(yearLine);
    lines->addSpacing(20);
    lines->addWidget(batch);
    lines->addSpacing(10);
    // Left alignment lets the chip keep its own width instead of stretching across the column.
    lines->addWidget(new HallTicketChip(htno, text.headline16, 16), 0, Qt::AlignLeft);
    // Stretch 1 gives the spare width to the text lines, so the avatar keeps its fixed side.
    row->addLayout(lines, 1);
    // The avatar is 100 px on windows wider than 350 px and 80 px otherwise.
    const int side = AppTheme::windowWidth > 350 ? 100 : 80;
    row->addWidget(new StudentAvatar(avatarUrl, side), 0, Qt::AlignTop);
    column->addLayout(row);
}

void ProfileDetails::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(Palette::surface));
}

}  // namespace zenmark
