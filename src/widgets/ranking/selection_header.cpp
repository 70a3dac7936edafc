/*
 * Builds a centred college label above a column of rich-text lines and a divider. setContent
 * always updates the college. It rebuilds the line labels only when the lines differ from the
 * stored content_, which lineTexts also reads back.
 */
#include "widgets/ranking/selection_header.h"

#include "config/theme/theme.h"
#include "widgets/plain_label.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace zenmark {

namespace {

// A 2-pixel rule in the neutral grey, added once under the lines.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color(Palette::neutralGrey).name()));
    return line;
}

}  // namespace

SelectionHeader::SelectionHeader(QWidget* parent) : QWidget(parent) {
    const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    college_ = plainLabel({}, this);
    college_->setAlignment(Qt::AlignCenter);
    college_->setWordWrap(true);
    college_->setFont(text.display28.font(true));
    college_->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textPrimary).name()));
    layout->addWidget(college_);
    layout->addSpacing(30);
    lines_ = new QVBoxLayout;
    lines_->setSpacing(12);
    layout->addLayout(lines_);
    layout->addSpacing(10);
    layout->addWidget(divider(this));
}

void SelectionHeader::setContent(const QString& college, const std::vector<Line>& lines) {
    college_->setText(college);
    college_->setAccessibleName(college);
    // Unchanged lines keep their labels, so a repeated call does not delete and recreate them.
    if (lines == content_) return;
    content_ = lines;
    // takeAt(0) returns null once the layout is empty; the widget and its layout item are each
    // deleted.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont font = AppTheme::darkThemeMode(AppTheme::windowWidth).text.headline16.font();
    for (const auto& [label, value] : lines) {
        auto* line = new QLabel(this);
        line->setFont(font);
        line->setWordWrap(true);
        line->setTextFormat(Qt::RichText);
        line->setStyleSheet(QStringLiteral("color: %1;").arg(color(Palette::textMuted).name()));
        // Both parts are escaped, so text holding markup shows literally in the rich-text label;
        // only the label is bold.
        line->setText(
            QStringLiteral("<b>%1</b>%2").arg(label.toHtmlEscaped(), value.toHtmlEscaped()));
        // Readers get the plain text without markup, the same string lineTexts returns.
        line->setAccessibleName(label + value);
        lines_->addWidget(line);
    }
}

QString SelectionHeader::college() const {
    return college_->text();
}

QStringList SelectionHeader::lineTexts() const {
    QStringList texts;
    // Any separator such as " : " must be part of the label or value strings; nothing is inserted
    // between them.
    for (const auto& [label, value] : content_) texts << label + value;
    return texts;
}

}  // namespace zenmark
