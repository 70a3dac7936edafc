// Every state the gallery renders, checked for screen readers and the keyboard: the page has
// a name, every focusable control has one and the role, actions, state, value or description
// that fits it, Tab reaches every enabled control, and a focused control looks different from
// an unfocused one. Every finding is reported at once, as
// "section/state: control — problem".
#include "app/keep_focus_in_view.h"
#include "app/message_bar_host.h"
#include "app/overlay_host.h"
#include "app/page.h"
#include "config/theme/fonts.h"
#include "gallery_support.h"
#include "support/accessibility_check.h"
#include "support/accessible_roles_check.h"

#include <QDebug>
#include <QTest>

using namespace zenmark;

class GalleryAccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        loadAppFonts();
        keepFocusInView();  // as the app does; the gallery shows most pages without it
    }
    void everyRenderedStateIsNamedReachableAndShowsFocus();
};

namespace {

QStringList auditState(QWidget* root, const QString& state) {
    QStringList findings;
    const QString where = gallery::currentSection() + "/" + state + ": ";
    if (qobject_cast<Page*>(root) && root->accessibleName().trimmed().isEmpty())
        findings << where + test::describeWidget(root) + " — page has no accessible name";
    for (const QString& control : test::unnamedFocusableControls(root))
        findings << where + control + " — no accessible name";
    for (const auto& found : test::roleProblems(root))
        findings << where + found.control + " — " + found.problem;
    // An open dialog or sheet holds the keyboard; what lies below it is out of reach on purpose.
    QWidget* scope = root;
    for (auto* host : root->findChildren<OverlayHost*>()) {
        if (host->isVisibleTo(root) && host->topContent()) scope = host->topContent();
    }
    for (const auto& found : test::keyboardProblems(root, scope)) {
        // A message bar covers the bottom of the page for a few seconds, then goes.
        const QWidget* cover = found.cover;
        while (cover && !qobject_cast<const MessageBarHost*>(cover)) cover = cover->parentWidget();
        if (cover) continue;
        findings << where + found.control + " — " + found.problem;
    }
    return findings;
}

}  // namespace

void GalleryAccessibilityTest::everyRenderedStateIsNamedReachableAndShowsFocus() {
    QStringList findings;
    int states = 0;
    gallery::setWritePictures(false);
    gallery::setRenderHook([&](QWidget* root, const QString& state) {
        ++states;
        findings << auditState(root, state);
    });
    // ZENMARK_AUDIT_ONLY=<part of a section name> audits fewer sections while fixing one.
    const QByteArray only = qgetenv("ZENMARK_AUDIT_ONLY");
    gallery::runSections(only.isEmpty() ? nullptr : only.constData());
    gallery::setRenderHook({});
    QVERIFY2(states > 0, "the gallery rendered nothing");
    findings.removeDuplicates();
    // QtTest cuts a failure message short, so the whole list goes to the log first.
    for (const QString& finding : findings) qWarning().noquote() << finding;
    QVERIFY2(findings.isEmpty(), qPrintable(QString::number(findings.size()) +
                                            " accessibility problems, listed above"));
}

QTEST_MAIN(GalleryAccessibilityTest)
#include "gallery_accessibility_test.moc"
