// The introduction, the login page with each of its cards, the role choice, the identity
// pages and the correction page with its dialogs, from fixture data.
#include "gallery_support.h"

#include "app/my_app.h"
#include "app/navigator.h"
#include "backend/supabase_client.h"
#include "pages/intro/get_started_page.h"
#include "pages/intro/intro_carousel.h"
#include "pages/intro/intro_to_zenmark.h"
#include "pages/intro/on_boarding_screen.h"
#include "pages/intro/page11.h"
#include "pages/intro/typed_text.h"
#include "pages/onboarding/form_button.h"
#include "pages/onboarding/htno_invalid.h"
#include "pages/onboarding/login_form.h"
#include "pages/onboarding/login_screen.h"
#include "pages/onboarding/user_info_1.h"
#include "pages/onboarding/user_info_2.h"
#include "pages/onboarding/user_role.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/inputs/last_three_digit_input.h"
#include "widgets/inputs/single_digit_box.h"
#include "widgets/outlined_text_field.h"

#include <QTest>

#include <functional>

using namespace zenmark;
using namespace zenmark::gallery;

namespace {
// Years hold colleges and colleges hold departments. UserInfo1 takes this map in place of a
// fetched one, so its three dropdowns have choices.
const Json ycdFixture = Json::parse(R"({
    "2022": {
        "Valmora College of Engineering": {"CSE": "245022733", "ECE": "245022734"},
        "Aster Institute of Technology": {"MECH": "245022101"}
    },
    "2021": {"Zenith College": {"EEE": "245021103"}}
})");

// Nothing listens there: every fetch fails fast and the fixtures stand.
void offline() {
    SupabaseSettings settings;
    settings.url = QUrl("http://127.0.0.1:1");
    settings.anonKey = "gallery";
    settings.autoRefresh = false;
    // Each section installs this client first, since a filtered run may start with any one of
    // them.
    installSupabase(std::make_unique<SupabaseClient>(settings));
}

// Shows `page` as the only page of a window, lets `setup` change it, and writes the picture.
template <typename P>
void shoot(P* page, const QString& name, const std::function<void(P*)>& setup = {}) {
    // A new window is made for each picture and destroyed on return, so no page or navigation
    // carries over to the next picture.
    MyApp app;
    app.navigator()->pushAndRemoveAll(page);
    app.show();
    // The page gets time to build before setup acts on it.
    QTest::qWait(150);
    if (setup) setup(page);
    // Typing effects are brought to their full text, so the picture does not catch them halfway.
    for (TypedText* text : app.findChildren<TypedText*>()) text->finish();
    QTest::qWait(100);
    save(&app, name);
}
}  // namespace

ZENMARK_GALLERY_SECTION(onboardingIntro) {
    offline();
    // The carousel's eight pages are written as intro_1 to intro_8.
    for (int i = 0; i < 8; ++i) {
        shoot<OnBoardingScreen>(new OnBoardingScreen, QStringLiteral("intro_%1").arg(i + 1),
                                [i](OnBoardingScreen* screen) {
                                    screen->carousel()->jumpTo(i);
                                    // The carousel's second page shows a year list, and applyYears
                                    // fills it with three years here.
                                    if (i == 1) {
                                        qobject_cast<Page11*>(screen->carousel()->page(1))
                                            ->applyYears(Json::array({"2021", "2022", "2023"}));
                                    }
                                });
    }
    // Index 7, as in the loop above, is the eighth page.
    shoot<IntroToZenmark>(new IntroToZenmark, "intro_about_last",
                          [](IntroToZenmark* about) { about->carousel()->jumpTo(7); });
    shoot<GetStartedPage>(new GetStartedPage, "get_started");
}

ZENMARK_GALLERY_SECTION(onboardingLogin) {
    offline();
    using Card = LoginForm::Card;
    // A factory is used because every picture needs a page of its own.
    auto student = [] { return new LoginScreen("245022733042", "ASHA RAO", true, true); };
    auto waitForForm = [](LoginScreen* page) {
        (void)QTest::qWaitFor([page] { return page->form() != nullptr; }, 3000);
    };
    shoot<LoginScreen>(student(), "login_sign_in", [&](LoginScreen* page) {
        waitForForm(page);
        page->form()->field(Card::SignIn, "Email")->setText("asha@example.com");
    });
    shoot<LoginScreen>(new LoginScreen("245019660101", "", false, false), "login_other",
                       [&](LoginScreen* page) { waitForForm(page); });
    shoot<LoginScreen>(student(), "login_error", [&](LoginScreen* page) {
        waitForForm(page);
        // The shortened address is submitted through LOGIN, to picture what the form shows then.
        page->form()->field(Card::SignIn, "Email")->setText("asha@example");
        page->form()->button(Card::SignIn, "LOGIN")->click();
    });
    const std::pair<Card, const char*> cards[] = {{Card::SignUp, "login_sign_up"},
                                                  {Card::ConfirmSignUp, "login_confirm_code"},
                                                  {Card::Recover, "login_recover"},
                                                  {Card::NewPassword, "login_new_password"}};
    for (const auto& [card, name] : cards) {
        // card = card copies the structured binding, which a lambda cannot capture by name before
        // C++20.
        shoot<LoginScreen>(student(), name, [&, card = card](LoginScreen* page) {
            waitForForm(page);
            page->form()->showCard(card);
        });
    }
}

ZENMARK_GALLERY_SECTION(onboardingIdentity) {
    offline();
    shoot<UserRole>(new UserRole, "user_role");
    shoot<UserInfo1>(new UserInfo1, "user_info_1_loading");
    shoot<UserInfo1>(new UserInfo1, "user_info_1_chosen", [](UserInfo1* page) {
        page->applyReferenceMap(ycdFixture);
        // The choices go from the top of the fixture's nesting down, with a pause after each so
        // every choice takes effect before the next.
        page->dropdown("year")->choose("2022");
        QTest::qWait(50);
        page->dropdown("college")->choose("Valmora College of Engineering");
        QTest::qWait(50);
        page->dropdown("department")->choose("CSE");
        QTest::qWait(50);
    });
    shoot<UserInfo2>(new UserInfo2("245022733"), "user_info_2_empty");
    shoot<UserInfo2>(new UserInfo2("245022733"), "user_info_2_complete",
                     [](UserInfo2* page) { page->digitInput()->paste(0, "042"); });
    // A digit being corrected: the buttons stay where they were.
    shoot<UserInfo2>(new UserInfo2("245022733"), "user_info_2_correcting", [](UserInfo2* page) {
        page->digitInput()->paste(0, "042");
        // Once all three digits are in, the third box takes focus and loses its digit through
        // Backspace.
        page->digitInput()->box(2)->setFocus();
        QTest::keyClick(page->digitInput()->box(2), Qt::Key_Backspace);
    });
}

ZENMARK_GALLERY_SECTION(onboardingCorrection) {
    offline();
    shoot<InvalidHtnoPage>(new InvalidHtnoPage("245022733042"), "htno_invalid");
    shoot<InvalidHtnoPage>(new InvalidHtnoPage("245022733042"), "htno_invalid_leave",
                           [](InvalidHtnoPage* page) { page->_showErrorDialog(); });
    shoot<InvalidHtnoPage>(new InvalidHtnoPage("245022733042"), "htno_invalid_report",
                           [](InvalidHtnoPage* page) { page->_showReportDialog(); });
    shoot<InvalidHtnoPage>(new InvalidHtnoPage("245022733042"), "htno_invalid_notified",
                           [](InvalidHtnoPage* page) {
                               showMessage(page, MessageKind::Warning, "Issue Notifyed!",
                                           "Request received to check if HTNO: [245022733042] "
                                           "exists",
                                           5000);
                               // This gives the message bar time to show before the picture is
                               // taken.
                               QTest::qWait(400);
                           });
}
