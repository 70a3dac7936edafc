#pragma once

#include <QLabel>

namespace zenmark {

// A label that shows its text exactly as it is. Qt reads a text that merely looks like HTML
// as rich text, so a name from the server could draw its own markup or make the label load
// pictures from any path; text from the server or the user goes only into these.
inline QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace zenmark
