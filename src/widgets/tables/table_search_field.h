// The app's search field: a fully rounded field on surfaceRaised with a search icon in
// front and an optional picture behind. DataTable's look (the default) has the hint in body11
// textMuted and white text; a page may set its own sizes, fonts and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;

namespace zenmark {

class TableSearchField : public QWidget {
    Q_OBJECT
  public:
    struct Look {
        QFont typedFont;                       // the typed text
        QFont hintFont;                        // the hint, while nothing is typed
        QColor textColor = QColor(Qt::white);  // the typed text
        bool hintInTextColor = false;          // else the hint is textMuted
        QColor selectionColor;                 // invalid: the palette's own
        QColor focusOutline;                   // drawn while the text has focus; invalid: none
        int sidePadding = 14;                  // from the left edge to the search icon
        int iconSide = 22;                     // the search icon's box
        int iconGap = 10;                      // from the icon to the text
        int trailingSide = 22;                 // the picture's box
        int trailingInset = 14;                // from the right edge to the picture
        int trailingGap = 10;                  // from the text to the picture
        bool editFillsHeight = true;           // else the text keeps its own height, centred
    };
    // DataTable's look, its selection in `cursorColor`.
    static Look tableLook(QColor cursorColor);

    TableSearchField(const QString& hint, const QString& trailingIcon, QColor cursorColor,
                     QWidget* parent = nullptr);
    TableSearchField(const QString& hint, const QString& trailingIcon, const Look& look,
                     QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    const QString& trailingIcon() const { return trailingIcon_; }
    QSize sizeHint() const override { return {300, 48}; }

  signals:
    void textChanged(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyFonts();

    QLineEdit* edit_;
    QString trailingIcon_;
    Look look_;
};

}  // namespace zenmark
