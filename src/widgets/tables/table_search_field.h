// The search field of DataTable: a fully rounded field on surfaceRaised with a search icon
// in front, an optional picture behind, the hint in body11 textMuted and white text. The text
// cursor and the selection take `cursorColor`.
#pragma once

#include <QColor>
#include <QWidget>

namespace zenmark {

class ThemedLineEdit;

class TableSearchField : public QWidget {
    Q_OBJECT
  public:
    TableSearchField(const QString& hint, const QString& trailingIcon, QColor cursorColor,
                     QWidget* parent = nullptr);

    ThemedLineEdit* edit() const { return edit_; }
    const QString& trailingIcon() const { return trailingIcon_; }
    QSize sizeHint() const override { return {300, 48}; }

  signals:
    void textChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void applyFonts();

    ThemedLineEdit* edit_;
    QString trailingIcon_;
    QColor cursorColor_;
};

}  // namespace zenmark
