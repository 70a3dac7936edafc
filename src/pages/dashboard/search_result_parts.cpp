/*
 * Display helpers for the student search result. They build the ordinal year/semester line, the
 * batch span taken from the hall ticket number, the name colour from the gender, a green hall
 * ticket chip, and a pressable semester card. The private SemesterCard reads a semester entry's
 * text fields, picks a colour for its SGPA figure, and paints its own rounded background and focus
 * outline. makeSemesterCard attaches the press action.
 */
#include "pages/dashboard/search_result_parts.h"

#include "core/student_search.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace zenmark {
namespace {

// Only 1, 2 and 3 get their own suffixes; every other value takes "th", so 4 gives "4th" and 0
// gives "0th".
QString ordinal(long long n) {
    if (n == 1) return "1st";
    if (n == 2) return "2nd";
    if (n == 3) return "3rd";
    return QString::number(n) + "th";
}

// A JSON number is read directly. Anything else goes through its text form, and text that is not a
// whole number converts to 0.
long long asNumber(const Json& value) {
    if (value.is_number()) return value.get<long long>();
    return textForm(value).toLongLong();
}

// One semester row: the label "Semester N" on the left and the SGPA figure on the right, with a
// fixed height of 64.
class SemesterCard : public Pressable {
  public:
    SemesterCard(const Json& entry, QWidget* parent) : Pressable(parent) {
        const AppTextTheme text = AppTheme::darkThemeMode(AppTheme::windowWidth).text;
        setFixedHeight(64);
        const QString semester = displayText(entry, "semester", "");
        const QString sgpa = displayText(entry, "sgpa", "--");
        const QString backlogs = displayText(entry, "backlogs", "0");
        // A semester is marked when its backlog text is anything but "0" or its SGPA is "X". A
        // missing backlogs field defaults to "0", so it counts as unmarked.
        const bool marked = (backlogs != "0") || sgpa == "X";
        bool numeric = false;
        sgpa.toDouble(&numeric);
        // Trace: backlogs "0" with sgpa "8.2" gives green and " 8.2 / 10". Backlogs "2" with sgpa
        // "7.1" gives amber and "7.1". Backlogs "1" with sgpa "--" (not numeric, not "X") gives
        // red.
        const QRgb figureColour = !marked                    ? Palette::brandGreen
                                  : (numeric || sgpa == "X") ? Palette::accentAmber
                                                             : Palette::alertRed;
        const QString figure = marked ? sgpa : " " + sgpa + " / 10";
        // trimmed() drops the leading space of the unmarked form, so the spoken name reads "SGPA
        // 8.2 / 10".
        setAccessibleName("Semester " + semester + ", SGPA " + figure.trimmed());
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(20, 0, 20, 0);
        auto* name = new QLabel("Semester " + semester);
        name->setFont(text.display20.font(true));
        name->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::textPrimary).name()));
        row->addWidget(name, 1);
        auto* value = new QLabel(figure);
        value->setFont(text.display20.font(true));
        value->setStyleSheet(QStringLiteral("color: %1").arg(color(figureColour).name()));
        row->addWidget(value);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(hasFocus() ? QPen(color(Palette::accentAmber), 1) : Qt::NoPen);
        painter.setBrush(color(isDown() ? Palette::surfaceRaised : Palette::surface));
        // The insets of 10.5 and 4.5 leave gaps between stacked cards. The half pixel puts the 1px
        // focus pen on whole pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(10.5, 4.5, -10.5, -4.5), 10, 10);
    }
};

}  // namespace

// Only the exact text "MALE" gets blue; any other value, including an empty one, gets pink.
QRgb nameColour(const QString& gender) {
    return gender == "MALE" ? Palette::infoBlue : Palette::accentPink;
}

// The two characters at positions 4–5 of the number become the start year. If they are not digits,
// toInt() gives 0 and the end year becomes 2004.
QString batchLine(const QString& department, const QString& hallTicketNumber) {
    const QString year = hallTicketNumber.mid(4, 2);
    // The end year in full: "2096 - 2100", not "2096 - 20100".
    return department + " : 20" + year + " - " + QString::number(2000 + year.toInt() + 4);
}

// Year and semester each accept a JSON number or text, so 2 and "2" both give "2nd".
QString yearAndSemesterLine(const Json& year, const Json& semester) {
    return ordinal(asNumber(year)) + " Year/ " + ordinal(asNumber(semester)) + " Semester";
}

// The chip's rounded green background is scoped to its own object name, so the style does not
// reach the icon or the label inside it.
QWidget* makeHallTicketChip(const QString& hallTicketNumber, const TextRole& role) {
    auto* chip = new QFrame;
    chip->setObjectName("hallTicketChip");
    chip->setStyleSheet(
        QStringLiteral("QFrame#hallTicketChip { background: %1; border-radius: 15px; }")
            .arg(color(Palette::deepGreen).name()));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 5, 14, 5);
    row->setSpacing(15);
    row->addWidget(new SvgIcon(":/assets/icons/verified.svg", {20, 20}));
    auto* number = new QLabel(hallTicketNumber);
    number->setFont(role.font(true));
    number->setStyleSheet(QStringLiteral("color: %1").arg(color(Palette::brandGreen).name()));
    row->addWidget(number);
    return chip;
}

// The card is returned as a Pressable with the action already set. The caller's layout or parent
// takes ownership.
Pressable* makeSemesterCard(const Json& entry, std::function<void()> onPressed, QWidget* parent) {
    auto* card = new SemesterCard(entry, parent);
    card->setOnPressed(std::move(onPressed));
    return card;
}

}  // namespace zenmark
