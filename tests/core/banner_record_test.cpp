// Reading the banners answer, picking a banner's picture kind and its press target.
#include "core/banner_record.h"

#include <QTest>

using namespace zenmark;

Q_DECLARE_METATYPE(zenmark::BannerTargetKind)
Q_DECLARE_METATYPE(zenmark::PictureKind)

class BannerRecordTest : public QObject {
    Q_OBJECT

  private slots:
    // The banners list becomes BannerRecords in the same order, and unknown keys such as extra are
    // ignored.
    void readsTheAnswer() {
        const auto parsed = parseBannerAnswer(Json::parse(R"({"banners": [
            {"image_url": "img/a.png", "redirect_url": "", "extra": 1},
            {"image_url": "img/b.json", "redirect_url": "StudentBody"}]})"));
        QVERIFY(parsed.ok());
        QVERIFY(parsed.value().has_value());
        const std::vector<BannerRecord> expected = {{"img/a.png", ""},
                                                    {"img/b.json", "StudentBody"}};
        // Comparing whole vectors checks both field values and order.
        QVERIFY(*parsed.value() == expected);

        // Three outcomes are kept apart, and all three succeed: an empty list gives an empty
        // vector, while a null or absent banners key gives no vector at all.
        const auto empty = parseBannerAnswer(Json::parse(R"({"banners": []})"));
        QVERIFY(empty.ok() && empty.value() && empty.value()->empty());
        for (const char* none : {R"({"banners": null})", R"({})"}) {
            const auto parsedNone = parseBannerAnswer(Json::parse(none));
            QVERIFY2(parsedNone.ok() && !parsedNone.value().has_value(), none);
        }
    }

    // Each row is a shape the parser must fail on rather than skip: a top level that is not an
    // object, banners that are not a list, an entry that is not an object, a missing or null
    // image_url, or a numeric redirect_url.
    void failsOnAnOddAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("null answer") << "null";
        QTest::newRow("list answer") << "[]";
        QTest::newRow("banners not a list") << R"({"banners": "x"})";
        QTest::newRow("banner not an object") << R"({"banners": [3]})";
        QTest::newRow("image_url missing") << R"({"banners": [{"redirect_url": ""}]})";
        QTest::newRow("redirect_url a number")
            << R"({"banners": [{"image_url": "a.png", "redirect_url": 4}]})";
        QTest::newRow("image_url null")
            << R"({"banners": [{"image_url": null, "redirect_url": ""}]})";
    }
    void failsOnAnOddAnswer() {
        QFETCH(QString, answer);
        QVERIFY(!parseBannerAnswer(Json::parse(answer.toStdString())).ok());
    }

    // The kind follows the URL's suffix, compared regardless of letter case; anything other than
    // json or svg, including a missing suffix, is a bitmap.
    void pictureKinds_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<PictureKind>("kind");
        QTest::newRow("json") << "https://x/a.json" << PictureKind::Animation;
        QTest::newRow("JSON in capitals") << "https://x/A.JSON" << PictureKind::Animation;
        QTest::newRow("svg") << "https://x/a.Svg" << PictureKind::Vector;
        QTest::newRow("png") << "https://x/a.png" << PictureKind::Bitmap;
        QTest::newRow("no suffix") << "https://x/a" << PictureKind::Bitmap;
    }
    void pictureKinds() {
        QFETCH(QString, url);
        // QTEST fetches the kind column by name and compares it with the result.
        QTEST(pictureKindFor(url), "kind");
    }

    // The stored hall ticket column decides whether a screen name is accepted as a target.
    void pressTargets_data() {
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QString>("storedHtno");
        QTest::addColumn<BannerTargetKind>("kind");
        const QString htno = "245019660101";
        QTest::newRow("empty") << "" << htno << BannerTargetKind::Nothing;
        // The web rows pass even with "null" stored, so web targets do not depend on the stored
        // number.
        QTest::newRow("https") << "https://example.org" << htno << BannerTargetKind::WebAddress;
        QTest::newRow("http") << "http://example.org"
                              << "null" << BannerTargetKind::WebAddress;
        // Only exact, case-sensitive screen names count; "studentbody" and unknown names give
        // Nothing.
        QTest::newRow("screen") << "StudentBody" << htno << BannerTargetKind::Screen;
        QTest::newRow("search") << "SearchStudentScreen" << htno << BannerTargetKind::Screen;
        QTest::newRow("lower case") << "studentbody" << htno << BannerTargetKind::Nothing;
        QTest::newRow("unknown") << "Settings" << htno << BannerTargetKind::Nothing;
        QTest::newRow("no stored number") << "StudentRanking"
                                          << "null" << BannerTargetKind::Nothing;
        // An 11-digit stored number is refused while the 12-digit one above is accepted, and
        // "null" is refused too.
        QTest::newRow("short stored number") << "CgpaCalculator"
                                             << "24501966010" << BannerTargetKind::Nothing;
        // Only http and https schemes count as web addresses.
        QTest::newRow("ftp") << "ftp://example.org" << htno << BannerTargetKind::Nothing;
    }
    void pressTargets() {
        QFETCH(QString, redirect);
        QFETCH(QString, storedHtno);
        QFETCH(BannerTargetKind, kind);
        const BannerTarget target = bannerTargetFor(redirect, storedHtno);
        QCOMPARE(target.kind, kind);
        // For a screen target, the screen name is the redirect text unchanged.
        if (kind == BannerTargetKind::Screen) QCOMPARE(target.screen, redirect);
    }
};

QTEST_APPLESS_MAIN(BannerRecordTest)
#include "banner_record_test.moc"
