// Shared by the dashboard's page tests: the student record (support/student_record_fixture.h),
// and an app frame that has finished its start-up so that a test can put its own page on top.
#pragma once

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/page.h"
#include "pages/splash_screen.h"
#include "support/student_record_fixture.h"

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
