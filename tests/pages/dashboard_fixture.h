// Shared by the dashboard's page tests: the student record (support/student_record_fixture.h),
// and an app frame that has finished its start-up so that a test can put its own page on top.
#pragma once

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/page.h"
#include "pages/splash_screen.h"
#include "support/fake_supabase_server.h"
#include "support/student_record_fixture.h"
#include "support/test_client.h"
#include "support/test_sessions.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace zenmark::testing {

// A page that holds one of the main screen's pages, as the main screens do.
class HostPage : public Page {
  public:
    explicit HostPage(QWidget* content) {
        setObjectName("HostPage");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }
};

// A fake server answering what a student's main screen asks (the banners, the account check,
// the source update and the record: the fixture), with the app's client pointed at it and
// signed in for an hour.
inline std::unique_ptr<FakeSupabaseServer> studentServer() {
    auto server = std::make_unique<FakeSupabaseServer>();
    storeSession(*server, makeSessionJson(secondsFromNow(3600), "refresh-1"));
    installClientFor(*server);
    server->on("POST", "/rest/v1/rpc/get_active_banners", 200, Json::parse(R"({"banners": []})"));
    server->on("POST", "/rest/v1/rpc/check_x_real", 200, Json(true));
    server->on("POST", "/functions/v1/update_source", 200, Json::object());
    server->on("POST", "/rest/v1/rpc/get_student_data", 200, studentRecordFixture());
    return server;
}

// Shows the app frame and waits until the splash page has handed over.
inline bool settle(MyApp& app) {
    app.show();
    return QTest::qWaitFor(
        [&] { return !qobject_cast<SplashScreen*>(app.navigator()->currentPage()); });
}

// The texts of every label under `root`, for finding what a page shows.
inline QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root)) texts << label->text();
    }
    return texts;
}

}  // namespace zenmark::testing
