// Shared by the ranking and analytics page tests: the app window against the fake server,
// reference-list fixtures, and the filter flow driven the way a user drives it.
#pragma once

#include "app/my_app.h"
#include "app/navigator.h"
#include "app/overlay_host.h"
#include "pages/rankings/filter_menu.h"
#include "pages/rankings/filtered_page.h"
#include "support/accessibility_check.h"
#include "support/fake_supabase_server.h"
#include "support/test_client.h"
#include "widgets/custom_dropdown_button.h"
#include "widgets/filters/filter_dialog.h"
#include "widgets/filters/filter_widget.h"
#include "widgets/pressable.h"
#include "widgets/ranking/selection_header.h"
#include "widgets/tab_strip.h"

#include <QTest>

#include <memory>

namespace zenmark::testing {

inline QString rpcPath(const QString& name) {
    return "/rest/v1/rpc/" + name;
}

// A filter the user applies: which chips, then the picks in the dialog.
struct FilterPick {
    QString year;
    QString college;     // empty: not chosen
    QString department;  // empty: not chosen
};

class RankingPageHarness {
  public:
    RankingPageHarness() {
        server.on("POST", rpcPath("fetch_enrollment_years"), 200,
                  Json::array({"2019", "2020", "2021"}));
        server.on("POST", rpcPath("fetch_yc"), 200,
                  Json::parse(R"({"2021": ["Valmora College", "Aster Institute"]})"));
        server.on("POST", rpcPath("fetch_yd"), 200, Json::parse(R"({"2021": ["CSE", "ECE"]})"));
        server.on("POST", rpcPath("fetch_ycd"), 200, Json::parse(R"({"2021": {
            "Valmora College": {"CSE": "2450217", "ECE": "2450218"},
            "Aster Institute": {"MECH": "2450211"}}})"));
        clearPreferenceStore();
        installClientFor(server);
        app = std::make_unique<MyApp>();
        app->show();
    }

    template <typename P>
    P* open(const QString& hallTicketNumber = "245019660101") {
        auto* page = new P(hallTicketNumber);
        app->navigator()->pushAndRemoveAll(page);
        return page;
    }

    // Every request to the RPCs whose names start with `family`, in order.
    QList<RecordedRequest> calls(const QString& family) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests()) {
            if (request.path.startsWith(rpcPath(family))) found << request;
        }
        return found;
    }

    bool waitForCalls(const QString& family, int count, int timeoutMs = 5000) const {
        return QTest::qWaitFor([&] { return calls(family).size() >= count; }, timeoutMs);
    }

    RecordedRequest lastCall(const QString& family) const {
        const auto all = calls(family);
        return all.isEmpty() ? RecordedRequest{} : all.last();
    }

    // Drives the filter button, the "Filter Options" page and the dialog, then Apply.
    // Returns false when some step did not show up.
    bool applyFilter(FilteredPage* page, const FilterPick& pick) {
        // The years arrive once the filter button has been shown.
        if (!QTest::qWaitFor([&] { return !page->filterWidget()->years().isEmpty(); }))
            return false;
        page->filterWidget()->click();
        auto* menu = qobject_cast<FilterMenu*>(app->navigator()->currentPage());
        if (!menu) return false;
        if (!pick.college.isEmpty()) menu->chip("College")->click();
        if (!pick.department.isEmpty()) menu->chip("Department")->click();
        menu->setFiltersButton()->click();
        FilterDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                dialog = qobject_cast<FilterDialog*>(app->overlays()->topContent());
                return dialog != nullptr;
            }))
            return false;
        if (!dialog->yearField() || !dialog->yearField()->choose(pick.year)) return false;
        if (!pick.college.isEmpty()) {
            if (!dialog->collegeField() || !dialog->collegeField()->choose(pick.college))
                return false;
        }
        if (!pick.department.isEmpty()) {
            if (!dialog->departmentField() || !dialog->departmentField()->choose(pick.department))
                return false;
        }
        if (!dialog->applyButton()->isVisibleTo(dialog)) return false;
        dialog->applyButton()->click();
        return true;
    }

    FakeSupabaseServer server;
    std::unique_ptr<MyApp> app;
};

}  // namespace zenmark::testing
