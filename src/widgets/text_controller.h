#pragma once

#include <QObject>
#include <QString>

namespace zenmark {

// A text that a field and its caller share: the caller may preset or read it while the
// field edits it.
class TextController : public QObject {
    Q_OBJECT
  public:
    explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
    explicit TextController(const QString& text, QObject* parent = nullptr)
        : QObject(parent), text_(text) {}

    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        emit textChanged(text_);
    }
    void clear() { setText({}); }

  signals:
    void textChanged(const QString& text);

  private:
    QString text_;
};

}  // namespace zenmark
