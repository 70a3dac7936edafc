#pragma once

#include "config/theme/theme.h"
#include "widgets/icon_source.h"
#include "widgets/pressable.h"

namespace zenmark {

// The colours of a CustomButton; a variant is another value of this, not a flag.
struct CustomButtonStyle {
    QColor textColor = color(Palette::textPrimary);
    QColor iconColor = color(Palette::brandGreen);
    QColor borderColor = color(Palette::brandGreen);
};

// An outlined button on `surface` with a 2-px outline and one row of icon and text,
// as narrow as its content.
class CustomButton : public Pressable {
    Q_OBJECT
  public:
    CustomButton(const QString& label, IconSource icon, std::function<void()> onPressed,
                 bool iconFirst, CustomButtonStyle style = {}, QWidget* parent = nullptr);

    const CustomButtonStyle& style() const { return style_; }
    QString label() const { return label_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont labelFont() const;

    QString label_;
    IconSource icon_;
    bool iconFirst_;
    CustomButtonStyle style_;
};

}  // namespace zenmark
