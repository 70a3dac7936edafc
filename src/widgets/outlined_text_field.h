#pragma once

#include "widgets/icon_source.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QValidator;

namespace zenmark {

// A text field in the theme's style: a rounded 2-px outline (brandGreen, amber when focused,
// red when disabled) with its label floating in a gap of the top border.
class OutlinedTextField : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString label;
        QString hint;
        std::optional<IconSource> leadingIcon;
        bool obscured = false;  // passwords
        int maxLength = 32767;
        QValidator* validator = nullptr;  // the field takes ownership
        std::optional<QColor> fill;       // inside the border; none leaves it transparent
    };

    explicit OutlinedTextField(Options options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    // The outline colour the field shows in its current state.
    QColor borderColor() const;
    std::optional<QColor> fill() const { return options_.fill; }

    QSize sizeHint() const override;

  signals:
    void textChanged(const QString& text);
    void submitted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRectF fieldRect() const;
    double labelHeight() const;

    Options options_;
    QLineEdit* edit_;
};

}  // namespace zenmark
