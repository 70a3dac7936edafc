/*
 * A search screen where a hall ticket number is typed and the matching student's result is shown.
 * Enter runs submit: checkSearchInput sorts the text, and getStudentData fetches the record
 * through the search_ tracker, so a newer search or refusal cancels the older answer. A
 * QStackedWidget always keeps the prompt label and holds one current view, either a rejection or a
 * result. replaceView swaps that view, and showResult or refuse set result_, rejectedInput_,
 * resultInfo_ and semesterData_ together, which view() then reads. On the result view, the
 * CGPA/backlogs tile pushes a Ranks page built from the stored record.
 */
#include "pages/dashboard/search_students_result.h"

#include "app/message_bar_host.h"
#include "app/navigator.h"
#include "backend/rpc_calls.h"
#include "backend/usage_reporter.h"
#include "config/theme/css_font_size.h"
#include "core/student_record.h"
#include "pages/dashboard/dashboard_ui.h"
#include "pages/dashboard/hall_ticket_chip.h"
#include "pages/dashboard/ranks.h"
#include "pages/dashboard/rounded_panel.h"
#include "pages/dashboard/semester_summary_card.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/focus_ring.h"
#include "widgets/lottie_view.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"
#include "widgets/platform_icon.h"
#include "widgets/pressable.h"
#include "widgets/svg_icon.h"
#include "widgets/tables/table_search_field.h"
#include "widgets/title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zenmark {
namespace {

// The search field's look: the number large, bold and green, an outline while typing, and
// the apps picture small at the end.
TableSearchField::Look searchFieldLook() {
    // The typed text and the hint share one bold font, so the hint does not jump in size when
    // typing starts.
    TableSearchField::Look look;
    look.typedFont = look.hintFont = pageText().headline16.font(true);
    look.textColor = color(Palette::brandGreen);
    look.focusOutline = color(Palette::brandGreen);
    look.sidePadding = 16;
    look.iconSide = 26;
    look.iconGap = 8;
    look.trailingSide = 5;
    look.trailingInset = 21;
    look.trailingGap = 5;
    look.editFillsHeight = false;
    return look;
}

// Wraps makeLabel so that a palette value and an alignment can be given in a single call.
QLabel* label(const QString& text, const TextRole& role, bool bold, QRgb colour,
              Qt::Alignment alignment = Qt::AlignLeft) {
    QLabel* l = makeLabel(text, role, bold, color(colour));
    l->setAlignment(alignment);
    return l;
}

// A rounded card with a face; the rank tile is pressable, the status tile is not.
class Tile : public Pressable {
  public:
    // The content is centred in a 50px-high card with 10px side padding.
    Tile(QWidget* content, bool redEdge) : redEdge_(redEdge) {
        setFixedHeight(50);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 0, 10, 0);
        layout->addWidget(content, 0, Qt::AlignCenter);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QRectF face(rect());
        // With a red edge, the whole shape is first filled red and the face is then raised 3px, so
        // a 3px red strip shows under the face.
        if (redEdge_) {
            painter.setBrush(color(Palette::alertRed));
            painter.drawRoundedRect(face, Radius::tile, Radius::tile);
            face.adjust(0, 0, 0, -3);
        }
        // The face darkens while held down, and this is the only press feedback apart from the
        // action itself.
        painter.setBrush(color(isDown() ? Palette::shimmerBase : Palette::surfaceRaised));
        painter.drawRoundedRect(face, Radius::tile, Radius::tile);
        if (hasFocus()) {
            painter.setPen(QPen(color(Palette::accentAmber), 1));
            painter.setBrush(Qt::NoBrush);
            // The outline is inset half a pixel so that the 1px pen lands on whole pixels inside
            // the face.
            painter.drawRoundedRect(face.adjusted(0.5, 0.5, -0.5, -0.5), Radius::tile,
                                    Radius::tile);
        }
    }

  private:
    bool redEdge_;
};

}  // namespace

// The three identity values are stored only to report usage when a search succeeds.
SearchStudentScreen::SearchStudentScreen(bool isStudent, const QString& hallTicketNumber,
                                         const QString& uid, QWidget* parent)
    : Page(parent), isStudent_(isStudent), htno_(hallTicketNumber), uid_(uid) {
    setObjectName("SearchStudentScreen");
    setAccessibleName("Search Results");
    const AppTextTheme& text = pageText();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new TitleBar("Search Results", TitleBar::surfaceLook()));

    // The apps picture is the search field's trailing mark; it does nothing.
    auto* search = new TableSearchField("Search by Hall Ticket Number",
                                        ":/assets/icons/AppsIcon.svg", searchFieldLook());
    search->setFixedHeight(52);
    // The inner line edit is kept because submit reads its text and firstShown focuses it.
    field_ = search->edit();
    // The 12-character cap matches the 12-digit number the prompt asks for. Longer pasted text is
    // cut to that length.
    field_->setMaxLength(12);
    field_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
    // A radius and elevation of zero make paintPanel draw a square strip with no shadow.
    auto* strip = new RoundedPanel({color(Palette::surface), 0, 0});
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(Spacing::gap, Spacing::gap, Spacing::gap, Spacing::gap);
    stripLayout->addWidget(search);
    outer->addWidget(strip);

    // The prompt stays at index 0 and is never removed. replaceView only swaps the widget added
    // after it.
    views_ = new QStackedWidget;
    prompt_ = label("Enter a valid 12-digit Hall Ticket Number to search.", text.body11, false,
                    Palette::neutralGrey, Qt::AlignCenter);
    views_->addWidget(prompt_);
    outer->addWidget(views_, 1);
}

// showResult clears rejectedInput_ and refuse clears result_, so after either call only one of
// them is set. Before any search, neither is set and the prompt shows.
SearchStudentScreen::View SearchStudentScreen::view() const {
    if (result_) return View::Result;
    if (rejectedInput_) return View::Rejection;
    return View::Prompt;
}

// Only direct children of the list count. The list is null before the first result and after a
// rejection, so the result is then empty.
QList<Pressable*> SearchStudentScreen::semesterCards() const {
    if (!semesterList_) return {};
    return semesterList_->findChildren<Pressable*>(QString(), Qt::FindDirectChildrenOnly);
}

// The message is posted with a zero timer, so it shows after the current event is done rather than
// while the page is being shown.
void SearchStudentScreen::firstShown() {
    field_->setFocus();
    QTimer::singleShot(0, this, [this] {
        showMessage(this, MessageKind::Information, "Enter", "A valid 12-digit Hall Ticket Number",
                    5000);
    });
}

// Each of the three checks returns from its case: a valid shape fetches, while a wrong length or
// non-digit input goes straight to a rejection.
void SearchStudentScreen::submit() {
    const QString typed = field_->text();
    switch (checkSearchInput(typed)) {
        case SearchInputCheck::Search:
            return fetchStudentData(typed);
        case SearchInputCheck::WrongLength:
            return refuse(typed, SearchRejection::WrongLength);
        case SearchInputCheck::NotANumber:
            return refuse(typed, SearchRejection::Failed);
    }
}

void SearchStudentScreen::fetchStudentData(const QString& typed) {
    // checkSearchInput let only digits of a hall ticket's length through.
    const std::optional<qint64> number = hallTicketAsInteger(typed);
    // If the text cannot become an integer, the search fails before any request is sent.
    if (!number) return refuse(typed, SearchRejection::Failed);
    // A later search (or refusal) replaces this one: its answer then changes and counts
    // nothing.
    calls::getStudentData(*number, this, search_.track([this, typed](const Result<Json>& answer) {
        // Three ways to fail: a failed call gives Failed, a non-object answer gives UnknownNumber,
        // and an object that readStudentRecord rejects gives Failed.
        if (!answer.ok()) return refuse(typed, SearchRejection::Failed);
        if (!answer.value().is_object()) return refuse(typed, SearchRejection::UnknownNumber);
        if (!readStudentRecord(answer.value()).ok()) return refuse(typed, SearchRejection::Failed);
        // Usage is logged only after a record has passed every check, so failed searches are never
        // counted.
        logFeatureUsage();
        showResult(answer.value());
    }));
}

void SearchStudentScreen::logFeatureUsage() {
    zenmark::logFeatureUsage({isStudent_, htno_, uid_}, Feature::searchHtno);
}

void SearchStudentScreen::refuse(const QString& typed, SearchRejection rejection) {
    // Forgetting the pending request first stops a late answer from replacing the rejection with a
    // result.
    search_.forget();
    result_.reset();
    // Clearing the record info and the semester list keeps stale data away from any later build.
    resultInfo_ = Json();
    semesterData_ = Json::array();
    rejectedInput_ = typed;
    replaceView(buildRejection(typed));
    const QString message = searchRejectionMessage(rejection, typed);
    // An unknown number is reported at once. Every other kind is posted to run after the current
    // handler returns.
    if (rejection == SearchRejection::UnknownNumber) {
        showMessage(this, MessageKind::Error, "Error!", message, 3000);
    } else {
        QTimer::singleShot(0, this, [this, message] {
            showMessage(this, MessageKind::Error, "Error!", message, 3000);
        });
    }
}

void SearchStudentScreen::showResult(const Json& record) {
    result_ = record;
    resultInfo_ = recordInfoOf(record);
    semesterData_ = semesterEntries(record);
    rejectedInput_.reset();
    replaceView(buildResult(record));
}

void SearchStudentScreen::replaceView(QWidget* view) {
    // The old view is deleted with deleteLater, so it still exists if the call began inside its
    // own event handling. The prompt is never current_, so it is never removed.
    if (current_) {
        views_->removeWidget(current_);
        current_->deleteLater();
    }
    current_ = view;
    views_->addWidget(view);
    views_->setCurrentWidget(view);
}

QWidget* SearchStudentScreen::buildRejection(const QString& typed) {
    const AppTextTheme& text = pageText();
    // Both pointers point into the result view that is about to be deleted, so they are cleared
    // before it goes.
    semesterList_ = nullptr;
    rankTile_ = nullptr;
    // The chip paints the number and its padding in two colours; a reader hears both.
    QScrollArea* scroll =
        makeScrollArea(nullptr, "Invalid Hall Ticket Number " + typed + rejectionPadding(typed));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    column->addWidget(new LottieView(":/assets/animations/WarningAnimation.json", {150, 150}), 0,
                      Qt::AlignHCenter);
    column->addSpacing(30);

    auto* chip = new QFrame;
    chip->setObjectName("rejectedChip");
    chip->setStyleSheet(
        QStringLiteral("QFrame#rejectedChip { background: %1; border-radius: 24px; }")
            .arg(color(Palette::deepRed).name()));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 10, 10, 10);
    chipRow->setSpacing(Spacing::wideGap);
    chipRow->addWidget(new SvgIcon(":/assets/icons/unverified.svg", {30, 30}));
    QFont typedFont = text.display20.font(true);
    // A pixel size of 20 keeps the label's own font in step with the 20px span it shows.
    typedFont.setPixelSize(20);
    // The typed text is HTML-escaped before going into the rich text, so characters like "<" show
    // as typed. The padding is drawn in amber at the theme's display size.
    auto* shown = new QLabel(QStringLiteral("<span style=\"color:%1; font-size:20px\">%2</span>"
                                            "<span style=\"color:%3; font-size:%4\">%5</span>")
                                 .arg(color(Palette::alertRed).name(), typed.toHtmlEscaped(),
                                      color(Palette::accentAmber).name(),
                                      cssFontSize(text.display20), rejectionPadding(typed)));
    shown->setObjectName("rejectedText");
    shown->setTextFormat(Qt::RichText);
    shown->setFont(typedFont);
    // The spoken name uses plain text, without the span markup.
    shown->setAccessibleName(typed + rejectionPadding(typed));
    chipRow->addWidget(shown, 1);
    auto* chipMargin = new QHBoxLayout;
    chipMargin->setContentsMargins(40, 10, 40, 10);
    chipMargin->addWidget(chip);
    column->addLayout(chipMargin);

    column->addSpacing(10);
    auto* verdict =
        new QLabel(QStringLiteral("<span style=\"color:%1\">Hall Ticket Number is </span>"
                                  "<span style=\"color:%2\">invalid!</span>")
                       .arg(color(Palette::textPrimary).name(), color(Palette::alertRed).name()));
    verdict->setFont(text.display20.font(true));
    verdict->setAlignment(Qt::AlignCenter);
    column->addWidget(verdict);
    auto* hint = label(
        "Are you sure that you have entered the correct \nHall Ticket Number? \n"
        "Try again by correcting the last three digit",
        text.headline14, false, Palette::textPrimary, Qt::AlignCenter);
    // The margins give the hint room above and below, inside the column's zero spacing.
    hint->setContentsMargins(5, 15, 5, 15);
    column->addWidget(hint);
    column->addStretch();
    scroll->setWidget(body);
    // With auto-fill off, the body shows the scroll area's background instead of painting its own.
    body->setAutoFillBackground(false);
    return scroll;
}

QWidget* SearchStudentScreen::buildResult(const Json& record) {
    const AppTextTheme& text = pageText();
    auto* view = new QWidget;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* panel = new RoundedPanel({color(Palette::surface), 0, 0});
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(Spacing::gap);
    // The gender only picks the colour of the name label.
    const QString gender = displayText(record, "gender", "");
    column->addWidget(label(displayText(record, "Name", ""), text.display20, true,
                            toneColor(nameTone(gender)).rgba()));
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(Spacing::wideGap);
    // The same number feeds both the batch line and the chip.
    const QString htno = displayText(record, "Htno", "");
    auto* college = label(displayText(record, "college_name", "--"), text.headline16, false,
                          Palette::textPrimary);
    college->setWordWrap(true);
    left->addWidget(college);
    left->addWidget(label(batchLine(displayText(record, "department_name", ""), htno),
                          text.headline16, false, Palette::textPrimary));
    left->addWidget(
        label(yearSemesterLine(textOr(record, "active_year"), textOr(record, "active_sem")),
              text.headline16, false, Palette::textPrimary));
    left->addWidget(new HallTicketChip(htno, text.headline14), 0, Qt::AlignLeft);
    row->addLayout(left, 1);

    // Only the exact text "Passed" counts as passed; a missing field reads as "" and shows the
    // backlogs form.
    const bool passed = displayText(record, "performance", "") == "Passed";
    auto* right = new QVBoxLayout;
    right->setSpacing(Spacing::gap);
    auto* status = new Tile(label(displayText(record, "performance", "--"), text.display20, true,
                                  passed ? Palette::brandGreen : Palette::alertRed),
                            false);
    // The status tile takes no focus and no pointer cursor, so keyboard users skip it.
    status->setFocusPolicy(Qt::NoFocus);
    status->unsetCursor();  // shows the result; pressing it does nothing
    right->addWidget(status);
    // Passed shows the CGPA padded with two spaces each side, or "_.__" if it is missing.
    // Otherwise it shows the total backlogs, or "--".
    const QString figure = passed ? "  " + displayText(record, "cgpa", "_.__") + "  "
                                  : displayText(record, "total_backlogs", "--");
    rankTile_ = new Tile(
        label(figure, text.display20, true, passed ? Palette::brandGreen : Palette::alertRed),
        true);
    // The spoken name trims the padding, so "  8.5  " is read as "CGPA 8.5, ranks".
    rankTile_->setAccessibleName(passed ? "CGPA " + figure.trimmed() + ", ranks"
                                        : "Backlogs " + figure);
    // The tile opens the ranks page in both states. The page only opens if the stored record holds
    // ranks.
    rankTile_->setOnPressed([this] { openRanks(); });
    right->addWidget(rankTile_);
    right->addWidget(label(passed ? "CGPA" : "Backlogs", text.body9, false, Palette::textMuted), 0,
                     Qt::AlignHCenter);
    right->addStretch();
    row->addLayout(right);
    column->addLayout(row);
    outer->addWidget(panel);

    QScrollArea* scroll = makeScrollArea(nullptr, "Semesters");
    semesterList_ = new QWidget;
    auto* cards = new QVBoxLayout(semesterList_);
    cards->setContentsMargins(Spacing::pageMargin, Spacing::pageMargin, Spacing::pageMargin,
                              Spacing::pageMargin);
    cards->setSpacing(Spacing::wideGap);
    // Each card opens its own semester page with the record's details for the standing block.
    for (const Json& entry : semesterData_) {
        cards->addWidget(new SemesterSummaryCard(entry, resultInfo_, semesterList_));
    }
    cards->addStretch();
    scroll->setWidget(semesterList_);
    // Auto-fill is turned off so the card list shows the scroll area's background behind it.
    semesterList_->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);
    return view;
}

void SearchStudentScreen::openRanks() {
    // Nothing happens without a stored record, without ranks in it, or without a navigator to push
    // onto.
    if (!result_) return;
    const auto ranks = rankMapFrom(*result_);
    if (!ranks) return;
    if (Navigator* nav = navigator()) nav->push(new Ranks(*ranks));
}

}  // namespace zenmark
