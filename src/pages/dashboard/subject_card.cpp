/*
 * Builds a pressable card for one subject from its JSON entry: the name on the left, clamped to
 * two lines, and a raised tile with the grade, coloured by its tone, above the padded subject
 * code. A press opens the subject's detail page only when the entry carries a non-empty "stats"
 * object; otherwise the press does nothing.
 */
#include "pages/dashboard/subject_card.h"

#include "app/navigator.h"
#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/subjects.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zenmark {

SubjectCard::SubjectCard(const Json& subject, QWidget* parent)
    : PressablePanel({color(Palette::surface), 10, 10}, parent), subject_(subject) {
    setObjectName("SubjectCard");
    const AppTextTheme& text = pageText();
    const QString name = textOr(subject_, "name");
    const QString grade = textOr(subject_, "grade");
    const QString subcode = paddedSubcode(textOr(subject_, "subcode"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 12, 12, 12);
    row->setSpacing(Spacing::gap);
    // Stretch 1 gives the name all the width the tile leaves, so the tile keeps its natural size
    // at the right edge.
    QLabel* nameLabel =
        makeClampedLabel(name, text.headline16, true, color(Palette::textPrimary), 2);
    row->addWidget(nameLabel, 1);

    auto* tile = new RoundedPanel({color(Palette::surfaceRaised), 10, 10});
    auto* tileColumn = new QVBoxLayout(tile);
    tileColumn->setContentsMargins(20, 10, 20, 10);
    tileColumn->setSpacing(0);
    QLabel* gradeLabel =
        makeLabel(grade, text.display28, true, toneColor(gradeTone(grade)), nullptr, 30);
    gradeLabel->setObjectName("grade");
    gradeLabel->setAlignment(Qt::AlignCenter);
    QLabel* codeLabel = makeLabel(subcode, text.display20, true, color(Palette::neutralGrey));
    codeLabel->setObjectName("subcode");
    codeLabel->setAlignment(Qt::AlignCenter);
    tileColumn->addWidget(gradeLabel);
    tileColumn->addWidget(codeLabel);
    row->addWidget(tile);

    // A screen reader hears, for example, "Mathematics, grade A" and not the subject code shown in
    // the tile.
    setAccessibleName(name + QStringLiteral(", grade ") + grade);
    setOnPressed([this] { openSubject(); });
}

// True only for a "stats" member that is a JSON object with at least one key; a missing, null,
// array or empty value leaves the card inert.
bool SubjectCard::opensSubject() const {
    const auto it = subject_.find("stats");
    return it != subject_.end() && it->is_object() && !it->empty();
}

void SubjectCard::openSubject() {
    if (!opensSubject()) return;
    if (Navigator* nav = Navigator::of(this)) {
        // The page gets the raw subject code, not the padded one the tile shows. Nothing is pushed
        // when no navigator is found above the card.
        nav->push(new Subjects(subject_.at("stats"), textOr(subject_, "name"),
                               textOr(subject_, "subcode"), textOr(subject_, "credits")));
    }
}

}  // namespace zenmark
