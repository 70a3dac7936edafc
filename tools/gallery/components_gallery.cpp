// The splash page and every shared component, in their states.
#include "gallery_support.h"

#include "app/message_bar_host.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/theme.h"
#include "pages/splash_screen.h"
#include "widgets/custom_button.h"
#include "widgets/custom_card.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/dialog_box.h"
#include "widgets/drop_down_shimmer.h"
#include "widgets/loading_shimmer.h"
#include "widgets/lottie_view.h"
#include "widgets/network_image.h"
#include "widgets/outlined_text_field.h"
#include "widgets/platform_icon.h"
#include "widgets/svg_icon.h"
#include "widgets/title_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zenmark;
using namespace zenmark::gallery;

ZENMARK_GALLERY_SECTION(buttonsAndCards) {
    Sheet sheet;
    sheet.caption("CustomButton: default colours, icon first / text first");
    auto* row = sheet.row();
    // The two buttons differ only in the last flag, which the caption pairs with icon first and
    // text first. Their callbacks do nothing.
    row->addWidget(new CustomButton(
        "Filter", PlatformIcon::filterList, [] {}, true));
    row->addWidget(new CustomButton(
        "Share", PlatformIcon::share, [] {}, false));
    sheet.caption("CustomButton: a red variant");
    // All three colours are set to alertRed. AlignLeft keeps the button at its own width.
    sheet.add(new CustomButton(
                  "Logout", PlatformIcon::logout, [] {}, true,
                  {color(Palette::alertRed), color(Palette::alertRed), color(Palette::alertRed)}),
              Qt::AlignLeft);
    sheet.caption("CustomCard: padded on surface / unpadded on surfaceRaised");
    auto* text = new QLabel("A card holds one child with 20 of inner margin.");
    text->setWordWrap(true);
    // The label is coloured by hand, since the card itself is given no text colour here.
    text->setStyleSheet("color: #E9EDEF");
    sheet.add(new CustomCard(text, true));
    auto* bare = new QLabel("Unpadded content");
    bare->setMinimumHeight(60);
    bare->setAlignment(Qt::AlignCenter);
    bare->setStyleSheet("color: #E9EDEF; background: #1B3041");
    // The colour argument puts the unpadded card on surfaceRaised, and the label's own background
    // shows where the card's content ends.
    sheet.add(new CustomCard(bare, false, color(Palette::surfaceRaised)));
    sheet.caption("TitleBar");
    sheet.add(new TitleBar("Student Rankings"));
    sheet.caption("SvgIcon tinted, PlatformIcon glyphs, missing picture");
    auto* icons = sheet.row();
    // Covers the same icon plain and tinted, a second file, and a path the caption marks as
    // missing.
    icons->addWidget(new SvgIcon(":/assets/icons/Home.svg", {32, 32}));
    icons->addWidget(new SvgIcon(":/assets/icons/Home.svg", {32, 32}, color(Palette::brandGreen)));
    icons->addWidget(new SvgIcon(":/assets/icons/verified.svg", {32, 32}));
    icons->addWidget(new SvgIcon(":/assets/icons/missing.svg", {32, 32}));
    for (auto glyph : {PlatformIcon::search, PlatformIcon::settings, PlatformIcon::share,
                       PlatformIcon::logout, PlatformIcon::info}) {
        icons->addWidget(new PlatformIcon(glyph, color(Palette::textPrimary), 28));
    }
    sheet.caption("LottieView (bolt, 80) and NetworkImage failing");
    auto* media = sheet.row();
    media->addWidget(new LottieView(":/assets/animations/BoltAnimation2.json", {80, 80}));
    // A local address that the caption expects to fail, so the picture shows NetworkImage's failed
    // state.
    auto* broken = new NetworkImage(QUrl("http://127.0.0.1:9/none.png"), {80, 80});
    media->addWidget(broken);
    // The stretch keeps both media widgets at their fixed sizes, packed to the left.
    media->addStretch();
    save(&sheet, "buttons_cards_icons");
}

ZENMARK_GALLERY_SECTION(fields) {
    Sheet sheet;
    sheet.caption("OutlinedTextField: enabled / focused / disabled");
    // Each field takes a label, a hint and an optional glyph. The disabled field passes {} for the
    // glyph.
    auto* enabled = new OutlinedTextField({"Email", "you@example.com", PlatformIcon::email});
    auto* focused = new OutlinedTextField({"Password", "Password", PlatformIcon::lock, true});
    // Text is set so the focused field shows content as well as the focus outline.
    focused->setText("secret");
    auto* disabled = new OutlinedTextField({"Hall ticket", "245019660", {}});
    disabled->setEnabled(false);
    sheet.add(enabled);
    sheet.add(focused);
    sheet.add(disabled);
    sheet.caption("CustomDropdownButton: empty with hint / chosen");
    // The leading false is the flag that the searchable dropdown below sets to true. The callbacks
    // ignore the chosen entry.
    sheet.add(new CustomDropdownButton(entries({"2019", "2020", "2021"}), [](auto) {},
                                       {false, "Year", "Select year"}),
              Qt::AlignHCenter);
    // Parented to the sheet so it lives as long as the dropdown that is given it. Its "CSE" is the
    // entry the caption shows as chosen.
    auto* chosen = new TextController("CSE", &sheet);
    sheet.add(new CustomDropdownButton(entries({"CSE", "ECE", "EEE"}), [](auto) {},
                                       {false, "Department", "Select", chosen}),
              Qt::AlignHCenter);
    sheet.caption("CustomDropdownButton: searchable");
    sheet.add(new CustomDropdownButton(entries({"Valmora Institute", "Northfield College"}),
                                       [](auto) {}, {true, "College", "Search college"}),
              Qt::AlignHCenter);
    sheet.caption("DropDownShimmer");
    sheet.add(new DropDownShimmer);
    // Shown before setFocus, so the focus request lands on a visible window before the picture is
    // taken.
    sheet.show();
    focused->lineEdit()->setFocus();
    save(&sheet, "fields");
}

ZENMARK_GALLERY_SECTION(openDropdown) {
    QWidget frame;
    // The frame is window-wide and uses the dark theme's palette, and autoFillBackground paints
    // that palette behind the dropdown.
    frame.setFixedSize(AppTheme::windowWidth, 420);
    frame.setPalette(AppTheme::darkThemeMode(AppTheme::windowWidth).palette);
    frame.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&frame);
    auto* controller = new TextController(&frame);
    auto* dropdown = new CustomDropdownButton(
        entries({"Aravali Engineering College", "Bhavani Institute of Technology",
                 "Chandra College of Engineering", "Deccan Valley Engineering"}),
        [](auto) {}, {true, "College", "Search college", controller});
    layout->addWidget(dropdown, 0, Qt::AlignHCenter | Qt::AlignTop);
    frame.show();
    // The short wait lets the show and layout events run before focus and typing.
    QTest::qWait(20);
    dropdown->searchField()->setFocus();
    // Typing "ch" into the search field puts the open list in a filtered state for the picture.
    QTest::keyClicks(dropdown->searchField(), "ch");
    save(&frame, "dropdown_open_search");
}

// A list longer than its half window: opened on its chosen row, the 25th of 30, with the
// thin scroll bar at its side.
ZENMARK_GALLERY_SECTION(longDropdown) {
    QWidget frame;
    frame.setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    frame.setPalette(AppTheme::darkThemeMode(AppTheme::windowWidth).palette);
    frame.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&frame);
    QStringList colleges;
    // Thirty entries, more than fit in the half window the section's comment describes.
    for (int i = 1; i <= 30; ++i) colleges << QStringLiteral("Valmora College %1").arg(i);
    auto* dropdown = new CustomDropdownButton(entries(colleges), [](auto) {},
                                              {false, "College", "Select college"});
    layout->addWidget(dropdown, 0, Qt::AlignHCenter | Qt::AlignTop);
    layout->addStretch();
    frame.show();
    QTest::qWait(20);
    // The entry is chosen before the menu opens, so the list opens on row 25.
    dropdown->choose("Valmora College 25");
    dropdown->openMenu();
    // A second wait so the opened list is laid out before it is saved.
    QTest::qWait(20);
    save(&frame, "dropdown_open_long_list");
}

// The theme's defaults where the pages meet them: a field on a card (the label's gap shows
// the card), the amber cursor, the open list's shadow, a top bar, and a bottom sheet.
ZENMARK_GALLERY_SECTION(themeDefaults) {
    QWidget frame;
    frame.setFixedSize(AppTheme::windowWidth, AppTheme::windowHeight);
    frame.setPalette(AppTheme::darkThemeMode(AppTheme::windowWidth).palette);
    frame.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(new TitleBar("Grade Calculator"));
    auto* card = new QWidget;
    auto* cardLayout = new QVBoxLayout(card);
    // The field sits on a CustomCard, so its label's gap shows the card's colour as the section's
    // comment describes.
    auto* field = new OutlinedTextField({"Hall Ticket", "245019660101"});
    field->setText("2450196601");
    cardLayout->addWidget(field);
    auto* dropdown = new CustomDropdownButton(entries({"Semester 1", "Semester 2", "Semester 3"}),
                                              [](auto) {}, {false, "Semester", "Select Semester"});
    cardLayout->addWidget(dropdown, 0, Qt::AlignHCenter);
    layout->addWidget(new CustomCard(card, true));
    layout->addStretch();
    // The overlay host is created on the frame before it is shown. It is used after the first
    // picture to open the bottom sheet.
    auto* overlays = new OverlayHost(&frame);
    frame.show();
    QTest::qWait(20);
    // Focus and the open menu are both set before the first save, so the cursor and the list's
    // shadow appear together.
    field->lineEdit()->setFocus();
    dropdown->openMenu();
    save(&frame, "theme_defaults");
    // The menu is closed before the sheet opens, so the second picture shows only the bottom
    // sheet.
    dropdown->closeMenu();
    auto* sheetText = new QLabel("A bottom sheet: the host gives it the surface colour.");
    sheetText->setWordWrap(true);
    sheetText->setMargin(24);
    sheetText->setStyleSheet("color: #E9EDEF");
    sheetText->setFixedHeight(140);
    overlays->open(sheetText, {OverlayHost::Kind::BottomSheet});
    save(&frame, "theme_defaults_sheet");
}

ZENMARK_GALLERY_SECTION(messages) {
    Sheet sheet;
    // A local table of kind, title and message. The loop below makes one bar from each row.
    const struct {
        MessageKind kind;
        const char* title;
        const char* message;
    } kinds[] = {
        {MessageKind::Success, "Success!", "Signed in."},
        {MessageKind::Warning, "Warning!", "Please check the hall ticket number."},
        {MessageKind::Error, "Error!",
         "A message with three lines of text is cut after the second line with an ellipsis, "
         "so that the bar keeps its height whatever the server says."},
        {MessageKind::Information, "Select!", "Please select a year."},
    };
    for (const auto& k : kinds) {
        auto* bar = new CustomSnackBar(k.kind, k.title, k.message);
        // Every bar gets the same fixed box height, so the long message cannot make its bar
        // taller.
        bar->setFixedSize(AppTheme::windowWidth - 36, CustomSnackBar::boxHeight);
        sheet.add(bar);
    }
    save(&sheet, "message_bars");
}

ZENMARK_GALLERY_SECTION(dialog) {
    auto* text = new QLabel("Do you want to log out of Zenmark?");
    text->setWordWrap(true);
    text->setStyleSheet("color: #AEBAC1");
    // The two buttons are given as label and colour pairs. The second is alertRed, like the logout
    // button.
    DialogBox box(
        "Logout", text,
        {{"Go Back", color(Palette::textPrimary)}, {"Proceed", color(Palette::alertRed)}});
    // The width is fixed 48 below the window width, the same as the dashboard's logout dialog.
    box.setFixedWidth(AppTheme::windowWidth - 48);
    save(&box, "dialog_box");
}

ZENMARK_GALLERY_SECTION(aSplash) {
    // The splash without the app frame: it stays, since nothing navigates it away.
    SplashScreen splash;
    // Both are stack objects given page size by pageSized, so no app frame or navigator is
    // involved.
    pageSized(&splash, "splash");
    LoadingShimmer shimmer;
    pageSized(&shimmer, "loading_shimmer");
}
