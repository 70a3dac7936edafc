// A backend answer that arrives after its page has closed changes nothing.
#include "app/my_app.h"
#include "app/navigator.h"
#include "app/page.h"
#include "backend/supabase_client.h"
#include "support/test_client.h"

#include <QTest>

using namespace zenmark;
using namespace zenmark::testing;

namespace {

// Fetches when first shown and records the answer in a counter that outlives it.
class FetchingPage : public Page {
  public:
    explicit FetchingPage(int* answers) : answers_(answers) {}

  protected:
    void firstShown() override {
        supabase().rpc("fetch_enrollment_years", Json::object(), this,
                       [this](Result<Json>) { ++*answers_; });
    }

  private:
    int* answers_;
};

}  // namespace

class PageLifetimeTest : public QObject {
    Q_OBJECT

  private slots:
    void answerAfterTheSecondPageClosedIsDropped() {
        FakeSupabaseServer server;
        server.on("POST", "/rest/v1/rpc/fetch_enrollment_years", 200, Json::array({"2021"}));
        clearPreferenceStore();
        installClientFor(server);
        MyApp app;
        app.show();
        int answers = 0;
        auto* page = new FetchingPage(&answers);
        app.navigator()->push(page);
        QTRY_COMPARE(answers, 1);  // a page that stays gets its answer

        auto* leaving = new FetchingPage(&answers);
        app.navigator()->push(leaving);
        QPointer<Page> guard(leaving);
        app.navigator()->pop();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(server.waitForRequests(2));
        QTest::qWait(100);
        QCOMPARE(answers, 1);
    }
};

QTEST_MAIN(PageLifetimeTest)
#include "page_lifetime_test.moc"
