// The page-lifetime guard stands on its own: this file includes it first on purpose.
#include "backend/context_guard.h"

#include <QTest>

using namespace zenmark;

class ContextGuardTest : public QObject {
    Q_OBJECT

  private slots:
    // The context column chooses the guard target and what happens to it before the answer
    // arrives.
    void answersReachOnlyLiveContexts_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<bool>("called");
        QTest::newRow("no guard") << "none" << true;
        QTest::newRow("live page") << "live" << true;
        QTest::newRow("page deleted") << "deleted" << false;
        QTest::newRow("page closed, deletion queued") << "closed" << false;
        QTest::newRow("child of a closed page") << "child of closed" << false;
    }

    void answersReachOnlyLiveContexts() {
        QFETCH(QString, context);
        QFETCH(bool, called);
        auto* page = new QObject;
        auto* child = new QObject(page);
        // A null target means no guard, so the callback always runs.
        QObject* target = context == "none" ? nullptr : context == "child of closed" ? child : page;
        int calls = 0;
        // The wrapper decides whether the target is live only when it is called, not when it is
        // made.
        const auto done = guarded(target, std::function<void(int)>([&calls](int) { ++calls; }));
        // Closing the page also silences a callback guarded on the page's child.
        if (context == "closed" || context == "child of closed") markContextClosed(page);
        if (context == "deleted") delete page;
        done(1);
        QCOMPARE(calls, called ? 1 : 0);
        // The page is deleted here in every row except the one that already deleted it, and the
        // child goes with its parent.
        if (context != "deleted") delete page;
    }
};

QTEST_GUILESS_MAIN(ContextGuardTest)
#include "context_guard_test.moc"
