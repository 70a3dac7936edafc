// The home page: its tiles and their usage counts, the side panel, share and logout.
#include "app/launch_picture.h"
#include "app/message_bar_host.h"
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "core/preference_store.h"
#include "core/record_cache.h"
#include "dashboard_fixture.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/home_side_panel.h"
#include "pages/dashboard/logout_dialog.h"
#include "pages/dashboard/logout_flow.h"
#include "pages/dashboard/other_main_page.h"
#include "pages/dashboard/share_app.h"
#include "support/accessibility_check.h"
#include "support/json_compare.h"
#include "support/test_client.h"
#include "support/test_sessions.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/platform_icon.h"
#include "widgets/pressable.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {
// Usage is counted on the student path for students and on the non-student path otherwise.
constexpr auto studentUsage = "/rest/v1/rpc/increment_feature_usage";
constexpr auto otherUsage = "/rest/v1/rpc/increment_feature_usage_non_student";
constexpr auto logoutPath = "/auth/v1/logout";

// Student inputs for the home page: year 1 and semester 2, which the side panel shows as "1st
// Year/ 2nd Semester".
HomeInputs student() {
    HomeInputs inputs;
    inputs.uid = testUserId;
    inputs.htno = "246521733045";
    inputs.name = "Ravi";
    inputs.year = "1";
    inputs.semester = "2";
    inputs.department = "ECE";
    inputs.email = testEmail;
    inputs.gender = "MALE";
    inputs.isStudent = true;
    return inputs;
}

// Finds a tile by an object name equal to its visible label, then the pressable inside it. Returns
// null when the home page has no such tile.
Pressable* tileButton(QWidget* home, const QString& label) {
    QWidget* tile = home->findChild<QWidget*>(label);
    return tile ? tile->findChild<Pressable*>() : nullptr;
}
}  // namespace

class DashboardHomeTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<FakeSupabaseServer> server_;
    std::unique_ptr<MyApp> app_;

    Home* openHome(const HomeInputs& inputs) {
        auto* home = new Home(inputs);
        app_->navigator()->pushAndRemoveAll(new HostPage(home));
        return home;
    }

    // Opens the panel through the gear and returns it from the top overlay, or null if what opened
    // is not a side panel.
    HomeSidePanel* openPanel(Home* home) {
        home->findChild<Pressable*>("openSidePanel")->click();
        return qobject_cast<HomeSidePanel*>(app_->overlays()->topContent());
    }

    // Reaches the logout dialog through the side panel's Logout entry. Returns null if the top
    // overlay is not that dialog.
    LogoutDialog* openLogout(Home* home) {
        HomeSidePanel* panel = openPanel(home);
        panel->findChild<Pressable*>("Logout")->click();
        return qobject_cast<LogoutDialog*>(app_->overlays()->topContent());
    }

  private slots:
    // Signs in with a session that is valid for an hour and answers usage and logout with no
    // content. The requests made during start-up are dropped, so each test counts only its own.
    void init() {
        clearPreferenceStore();
        server_ = std::make_unique<FakeSupabaseServer>();
        storeSession(*server_, makeSessionJson(secondsFromNow(3600), "refresh-1"));
        installClientFor(*server_);
        server_->on("POST", "/rest/v1/rpc/get_active_banners", 200,
                    Json::parse(R"({"banners": []})"));
        server_->on("POST", studentUsage, FakeAnswer::noContent());
        server_->on("POST", otherUsage, FakeAnswer::noContent());
        server_->on("POST", logoutPath, FakeAnswer::noContent());
        app_ = std::make_unique<MyApp>();
        QVERIFY(settle(*app_));
        server_->clearRequests();
    }
    // Puts the default password reader back, since only the logout tests replace it.
    void cleanup() {
        setRememberedPasswordReaderForTesting({});
        app_.reset();
        installSupabase(nullptr);
        server_.reset();
    }

    // Each row gives a tile label, the feature name sent with its usage count, and the object name
    // of the page it opens.
    void eachTileCountsItsUseAndOpensItsScreen_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("page");
        QTest::newRow("sgpa") << "SGPA Calculator"
                              << "sgpa_calculator"
                              << "SgpaCalculator";
        QTest::newRow("cgpa") << "CGPA Calculator"
                              << "cgpa_calculator"
                              << "CgpaCalculator";
        QTest::newRow("search") << "Search Results"
                                << "search_results"
                                << "SearchStudentScreen";
        QTest::newRow("colleges") << "Colleges"
                                  << "college_ranking"
                                  << "CollegeRanking";
        QTest::newRow("departments") << "Departments"
                                     << "department_ranking"
                                     << "DepartmentRanking";
        QTest::newRow("students") << "Students"
                                  << "student_ranking"
                                  << "StudentRanking";
        QTest::newRow("semesters") << "Semesters"
                                   << "semester_analytics"
                                   << "SemesterAnalytics";
        QTest::newRow("subjects") << "Subjects"
                                  << "subject_analytics"
                                  << "SubjectAnalytics";
        QTest::newRow("gender") << "Gender Ratio"
                                << "gender_ratio"
                                << "StudentBody";
    }
    void eachTileCountsItsUseAndOpensItsScreen() {
        QFETCH(QString, label);
        QFETCH(QString, feature);
        QFETCH(QString, page);
        Home* home = openHome(student());
        Pressable* button = tileButton(home, label);
        QVERIFY(button);
        button->setFocus();
        // Presses Return on the focused tile, so the keyboard path is checked as well as the
        // click.
        QTest::keyClick(button, Qt::Key_Return);
        // The page opens before the count has answered.
        QCOMPARE(app_->navigator()->currentPage()->objectName(), page);
        QVERIFY(server_->waitForRequestsTo(studentUsage, 1));
        // The student body carries the htno, the user id and the feature name.
        QCOMPARE_JSON(server_->requestsTo(studentUsage).first().json,
                      Json({{"htno", "246521733045"},
                            {"uid", testUserId},
                            {"feature_column", feature.toStdString()}}));
    }

    // A non-student home has no SGPA or CGPA tiles. Its usage requests go to the other path
    // without an htno, and its panel has no summary card.
    void nonStudentHomeHasNoPersonalParts() {
        auto* screen = new OtherMainScreen;
        app_->navigator()->pushAndRemoveAll(screen);
        Home* home = screen->home();
        QVERIFY(!tileButton(home, "SGPA Calculator"));
        QVERIFY(!tileButton(home, "CGPA Calculator"));
        QVERIFY(tileButton(home, "Search Results"));
        ZENMARK_VERIFY_ACCESSIBLE(screen);

        tileButton(home, "Students")->click();
        QCOMPARE(app_->navigator()->currentPage()->objectName(), QString("StudentRanking"));
        QVERIFY(server_->waitForRequestsTo(otherUsage, 1));
        QCOMPARE_JSON(server_->requestsTo(otherUsage).first().json,
                      Json({{"uid", testUserId}, {"feature_column", "student_ranking"}}));
        QCOMPARE(server_->countTo(studentUsage), 0);

        app_->navigator()->pop();
        HomeSidePanel* panel = openPanel(home);
        QVERIFY(panel);
        QVERIFY(!panel->findChild<QWidget*>("summaryCard"));
        panel->findChild<Pressable*>("Logout")->click();
        auto* dialog = qobject_cast<LogoutDialog*>(app_->overlays()->topContent());
        QVERIFY(dialog);
        // With no stored htno, the logout dialog names the account by its email.
        QCOMPARE(dialog->findChild<QWidget*>("identityChip")->accessibleName(), QString(testEmail));
    }

    void sidePanelShowsTheStudentSummary() {
        Home* home = openHome(student());
        HomeSidePanel* panel = openPanel(home);
        QVERIFY(panel);
        // The panel's right side must reach the window's right edge, within one pixel.
        QVERIFY(panel->geometry().right() >= app_->width() - 1);  // from the right edge
        QVERIFY(labelTexts(panel).contains("1st Year/ 2nd Semester"));
        QVERIFY(labelTexts(panel).contains("ECE : 2021 - 2025"));
        QVERIFY(!panel->findChild<QLabel*>("summaryName")->font().bold());
        ZENMARK_VERIFY_ACCESSIBLE(panel);
        // Going back closes the panel and leaves no overlay.
        app_->back();  // Esc
        QVERIFY(app_->overlays()->isEmpty());

        panel = openPanel(home);
        // A panel entry closes the panel before opening its page, and counts as the "about"
        // feature.
        panel->findChild<Pressable*>("About")->click();
        QVERIFY(app_->overlays()->isEmpty());
        QCOMPARE(app_->navigator()->currentPage()->objectName(), QString("About"));
        QVERIFY(server_->waitForRequestsTo(studentUsage, 1));
        QVERIFY(server_->requestsTo(studentUsage).first().json["feature_column"] == "about");
    }

    // The gear is drawn outlined: a filled one lights its whole body.
    void theSettingsGearIsOutlined() {
        Home* home = openHome(student());
        QWidget* gear = home->findChild<Pressable*>("openSidePanel");
        const QColor tint = color(Palette::textMuted);
        // Counts pixels within a total colour distance of 60 from the tint that are also nearly
        // opaque (alpha above 200).
        const auto litPixels = [&](const QImage& image) {
            int lit = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - tint.red()) + qAbs(c.green() - tint.green()) +
                                qAbs(c.blue() - tint.blue()) <
                            60 &&
                        c.alpha() > 200)
                        ++lit;
                }
            }
            return lit;
        };
        QImage drawn(gear->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(color(Palette::background));
        gear->render(&drawn);
        QImage filled(gear->size(), QImage::Format_ARGB32_Premultiplied);
        filled.fill(color(Palette::background));
        {
            QPainter painter(&filled);
            painter.setRenderHint(QPainter::Antialiasing);
            // Paints the same icon filled into a 28-pixel square, as a reference for how many
            // pixels a solid gear lights.
            PlatformIcon::paint(painter, QRectF(6, 6, 28, 28), PlatformIcon::settings, tint);
        }
        const int outline = litPixels(drawn);
        const int body = litPixels(filled);
        // The drawn gear must light more than a fifth and less than three quarters of the filled
        // reference. With a body of 400, the outline must fall between 81 and 299 pixels.
        QVERIFY2(outline > body / 5 && outline < body * 3 / 4,
                 qPrintable(QString("%1 of %2").arg(outline).arg(body)));
    }

    void shareWritesThePictureAndFillsTheClipboard() {
        Home* home = openHome(student());
        // Deletes any earlier picture, so the check below proves that this share wrote the file.
        QFile::remove(sharedPicturePath());
        for (int i = 0; i < 2; ++i) {  // a second share replaces the first picture
            openPanel(home)->findChild<Pressable*>("Share with friends")->click();
            QVERIFY(QFile::exists(sharedPicturePath()));
        }
        QFile written(sharedPicturePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile asset(":/assets/icons/featureImage.png");
        QVERIFY(asset.open(QIODevice::ReadOnly));
        // The written picture must match the bundled asset byte for byte.
        QCOMPARE(written.readAll(), asset.readAll());
        const QString text = QApplication::clipboard()->text();
        QVERIFY(text.contains("\n*Features:*\n1. Personalized student dashboards.\n"));
        QVERIFY(text.contains("\nDownload it now from the Play Store: \n"));
        auto* bar = qobject_cast<CustomSnackBar*>(app_->messageBars()->currentContent());
        QVERIFY(bar);
        QCOMPARE(bar->title(), QString("Copied to the clipboard"));
        // Each of the two shares counts one use.
        QVERIFY(server_->waitForRequestsTo(studentUsage, 2));
    }

    void goBackChangesNothing() {
        openPreferenceStore()->setValue(PrefKey::hallTicketNumber, "246521733045");
        Home* home = openHome(student());
        LogoutDialog* dialog = openLogout(home);
        QVERIFY(dialog);
        // With a stored htno, the dialog shows that number instead of the email.
        QCOMPARE(dialog->findChild<QWidget*>("identityChip")->accessibleName(),
                 QString("246521733045"));
        ZENMARK_VERIFY_ACCESSIBLE(dialog);
        dialog->goBackButton()->click();
        QTest::qWait(100);
        // Going back counts no use, sends no sign-out and keeps the stored htno.
        QCOMPARE(server_->countTo(studentUsage), 0);
        QCOMPARE(server_->countTo(logoutPath), 0);
        QCOMPARE(openPreferenceStore()->value(PrefKey::hallTicketNumber).toString(),
                 QString("246521733045"));
        QCOMPARE(app_->navigator()->currentPage()->objectName(), QString("HostPage"));
    }

    void logoutKeepsOnlyTheRememberedLogin_data() {
        QTest::addColumn<bool>("passwordRemembered");
        QTest::newRow("remembered login") << true;
        QTest::newRow("no password") << false;
    }
    void logoutKeepsOnlyTheRememberedLogin() {
        QFETCH(bool, passwordRemembered);
        setRememberedPasswordReaderForTesting(
            [passwordRemembered](QObject*, std::function<void(std::optional<QString>)> done) {
                // Answers at once, with a remembered password or with none.
                done(passwordRemembered ? std::optional<QString>("secret") : std::nullopt);
            });
        {
            auto store = openPreferenceStore();
            store->setValue(PrefKey::hallTicketNumber, "246521733045");
            store->setValue(PrefKey::isStudent, true);
            store->setValue(PrefKey::loginEmail, "ravi@example.com");
        }
        // Keeps records for two numbers, one with a numeric Htno and one with a string Htno, to
        // check that logout empties the whole folder.
        RecordCache kept(RecordCache::defaultFolder());
        QVERIFY(kept.store("246521733045",
                           Json{{"Htno", 246521733045LL}, {"semester_data", Json::array()}},
                           QDateTime::currentDateTimeUtc())
                    .ok());
        QVERIFY(kept.store("245019660101",
                           Json{{"Htno", "245019660101"}, {"semester_data", Json::array()}},
                           QDateTime::currentDateTimeUtc())
                    .ok());
        LaunchPicture picture(LaunchPicture::defaultFile());
        // The key is built from the htno and the stored record's file digest, matching the record
        // kept above.
        const LaunchPictureKey key =
            launchPictureKey("246521733045", kept.fileDigest("246521733045"), 1.0);
        QImage pixels(370, 760, QImage::Format_RGB32);
        pixels.fill(Qt::black);
        QVERIFY(picture.save(key, "content", pixels).ok());
        Home* home = openHome(student());
        LogoutDialog* dialog = openLogout(home);
        dialog->proceedButton()->click();
        // Right after Proceed an overlay is still open, and it closes once signing out finishes.
        QVERIFY(!app_->overlays()->isEmpty());
        QTRY_VERIFY(app_->overlays()->isEmpty());
        QCOMPARE(app_->navigator()->depth(), 1);
        QCOMPARE(app_->navigator()->currentPage()->pageName(), QString("OnBoardingScreen"));
        const QStringList keys = openPreferenceStore()->allKeys();
        // Only the login email survives, and only when a password is remembered; otherwise the
        // store is emptied.
        QCOMPARE(keys, passwordRemembered ? QStringList{PrefKey::loginEmail} : QStringList{});
        // Hidden files count too. No record is left, not even the one for the other number.
        QVERIFY(QDir(kept.folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(!QFile::exists(picture.file()));
        QVERIFY(server_->waitForRequestsTo(studentUsage, 1));
        QVERIFY(server_->requestsTo(studentUsage).first().json["feature_column"] == "logout");
        QCOMPARE(server_->countTo(logoutPath), 1);
    }

    void aFailedSignOutKeepsEverything() {
        // Signing out now fails with 500.
        server_->on("POST", logoutPath, 500, Json({{"message", "down"}}));
        openPreferenceStore()->setValue(PrefKey::hallTicketNumber, "246521733045");
        RecordCache kept(RecordCache::defaultFolder());
        QVERIFY(kept.store("246521733045",
                           Json{{"Htno", 246521733045LL}, {"semester_data", Json::array()}},
                           QDateTime::currentDateTimeUtc())
                    .ok());
        Home* home = openHome(student());
        LogoutDialog* dialog = openLogout(home);
        dialog->proceedButton()->click();
        // While signing out the dialog cannot be dismissed.
        app_->back();  // Esc
        QCOMPARE(app_->overlays()->topContent(), static_cast<QWidget*>(dialog));
        // Proceed is disabled while the request runs and enabled again once it fails, with the
        // dialog still on top.
        QVERIFY(!dialog->proceedButton()->isEnabled());
        QTRY_VERIFY(dialog->proceedButton()->isEnabled());
        QCOMPARE(app_->overlays()->topContent(), static_cast<QWidget*>(dialog));
        // After the failed sign-out, the stored htno is still there.
        QCOMPARE(openPreferenceStore()->value(PrefKey::hallTicketNumber).toString(),
                 QString("246521733045"));
        // Still signed in here, so the kept record stays for the offline view.
        QVERIFY(kept.load("246521733045"));
        QCOMPARE(app_->navigator()->currentPage()->objectName(), QString("HostPage"));
    }
};

QTEST_MAIN(DashboardHomeTest)
#include "dashboard_home_test.moc"
