#include "pages/dashboard/student_main_page.h"

#include "app/message_bar_host.h"
#include "backend/rpc_calls.h"
#include "backend/rpc_catalogue.h"
#include "backend/supabase_client.h"
#include "core/call_conventions.h"
#include "core/new_results.h"
#include "core/preference_store.h"
#include "core/record_cache.h"
#include "core/student_record.h"
#include "pages/dashboard/app_bnb.h"
#include "pages/dashboard/home_page.h"
#include "pages/dashboard/profile_page.h"
#include "pages/dashboard/results_page.h"
#include "widgets/custom_snack_bar.h"
#include "widgets/loading_shimmer.h"
#include "widgets/lottie_view.h"
#include "widgets/page_parts.h"
#include "widgets/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace zenmark {

namespace {

constexpr auto boltAnimation = ":/assets/animations/BoltAnimation2.json";

QString userText(const Json& user, const char* key) {
    if (!user.is_object() || !user.contains(key) || !user.at(key).is_string()) return {};
    return toQString(user.at(key).get<std::string>());
}

QString avatarOf(const Json& user) {
    if (!user.is_object() || !user.contains("user_metadata")) return {};
    return userText(user.at("user_metadata"), "avatar_url");
}

constexpr int offlineBarMs = 6000;
constexpr int newResultsBarMs = 5000;

// A plain notice on the kind's colour, worded exactly as given. The warning's orange is
// too light for white text, so it takes dark text.
void showNotice(const QWidget* from, MessageKind kind, const QString& text, int durationMs) {
    const bool lightBackground = kind == MessageKind::Warning;
    showPlainBar(from, {text, messageColors(kind).color,
                        lightBackground ? QColor(0x1B, 0x1B, 0x1B) : QColor(Qt::white), true,
                        durationMs, lightBackground ? "offlineNotice" : "newResultsNotice"});
}

// The session has expired and the server refused to refresh it (a transport failure or a
// rate limit says nothing about the session): the user must sign in again, which going
// online will not mend.
bool isSignedOutBy(const Error& error) {
    const std::optional<Session> session = supabase().auth().currentSession();
    const bool refused = error.status == 400 || error.status == 401 || error.status == 403;
    return refused && session && session->expiresWithin(0, QDateTime::currentSecsSinceEpoch());
}

const std::array<QString, 3> pageTitles = {QStringLiteral("Student Profile"),
                                           QStringLiteral("Results"), QStringLiteral("Home")};

}  // namespace

StudentMainScreen::StudentMainScreen(const QString& hallTicketNumber, const QString& name,
                                     QWidget* parent)
    : Page(parent), htnoInput_(hallTicketNumber), name_(name) {
    setObjectName("StudentMainScreen");
    setAccessibleName(pageTitles[0]);
    const Json user = supabase().auth().currentUser();
    uid_ = userText(user, "id");
    email_ = userText(user, "email");
    avatarUrl_ = avatarOf(user);

    views_ = new QStackedLayout(this);
    auto* fetching = new QWidget;
    auto* centre = new QVBoxLayout(fetching);
    auto* bolt = new LottieView(QString::fromLatin1(boltAnimation), {200, 200});
    bolt->setFit(LottieView::Fit::Fill);
    bolt->setFixedSize(200, 200);
    bolt->setObjectName("fetchingBolt");
    centre->addWidget(bolt, 0, Qt::AlignCenter);
    views_->addWidget(fetching);
    views_->addWidget(new LoadingShimmer);

    ready_ = new QWidget;
    auto* readyColumn = new QVBoxLayout(ready_);
    readyColumn->setContentsMargins(0, 0, 0, 8);
    readyColumn->setSpacing(6);
    offlineMark_ = plainLabel();
    offlineMark_->setObjectName("offlineMark");
    offlineMark_->setAlignment(Qt::AlignCenter);
    offlineMark_->setFont(AppTheme::darkThemeMode(AppTheme::windowWidth).text.body10.font(true));
    offlineMark_->setStyleSheet(QStringLiteral("color: %1; background: %2; padding: 3px;")
                                    .arg(QColor(0x1B, 0x1B, 0x1B).name(),
                                         messageColors(MessageKind::Warning).color.name()));
    offlineMark_->hide();
    readyColumn->addWidget(offlineMark_);
    pageSlot_ = new QVBoxLayout;
    pageSlot_->setContentsMargins(0, 0, 0, 0);
    readyColumn->addLayout(pageSlot_, 1);
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(20, 0, 20, 0);
    bar_ = new AppBNB([this](int index) { onPageChanged(index); });
    barRow->addWidget(bar_);
    readyColumn->addLayout(barRow);
    views_->addWidget(ready_);
    views_->setCurrentIndex(0);
}

void StudentMainScreen::firstShown() {
    fetchStudentData();
}

void StudentMainScreen::handleBack() {
    // Back on the main pages ends the application.
    if (window()) window()->close();
}

void StudentMainScreen::fetchStudentData() {
    auto store = openPreferenceStore();
    store->setValue(PrefKey::uid, uid_);
    store->sync();
    if (store->status() != QSettings::NoError) {
        fail(Error{QStringLiteral("The preference store cannot be written")});
        return;
    }
    calls::checkXReal(uid_, this, [this](const Result<Json>& answer) {
        if (!answer.ok()) return fail(answer.error());
        if (!answer.value().is_boolean()) return fail(unexpectedFormat(answer.value()));
        if (answer.value().get<bool>()) return fetchRecord();
        calls::updateSource(uid_, this, [this](const Outcome& updated) {
            if (!updated.ok()) return fail(updated.error());
            fetchRecord();
        });
    });
}

void StudentMainScreen::fetchRecord() {
    const Result<qint64> number = htnoAsInteger(htnoInput_);
    if (!number.ok()) return fail(number.error());
    calls::getStudentData(number.value(), this, [this](const Result<Json>& answer) {
        if (!answer.ok()) return fail(answer.error());
        const Result<Json> record = readStudentRecord(answer.value());
        if (!record.ok()) return fail(record.error());
        succeed(record.value());
    });
}

void StudentMainScreen::fail(const Error& error) {
    failure_ = error.message;
    if (const std::optional<StoredRecord> kept =
            RecordCache(RecordCache::defaultFolder()).load(htnoInput_)) {
        state_ = State::Offline;
        offlineSince_ = kept->receivedAt;
        recordFetchedAt_ = kept->receivedAt;
        showRecord(kept->record);
        // The bar goes after a few seconds; the mark stays while the kept record is shown,
        // and names the failure when it was not the network.
        const bool signedOut = isSignedOutBy(error);
        offlineMark_->setText(signedOut ? QStringLiteral("Signed out: sign in again")
                                        : offlineMark(offlineSince_));
        offlineMark_->show();
        showNotice(this, MessageKind::Warning,
                   signedOut ? offlineMark_->text() : offlineNotice(offlineSince_), offlineBarMs);
        return;
    }
    state_ = State::Failed;
    views_->setCurrentIndex(1);
}

void StudentMainScreen::succeed(const Json& record) {
    RecordCache cache(RecordCache::defaultFolder());
    const std::optional<StoredRecord> kept = cache.load(htnoInput_);
    const QList<int> news = kept ? newResultSemesters(kept->record, record) : QList<int>{};
    // Keeping the record is a convenience: a failed write costs only the offline view.
    recordFetchedAt_ = QDateTime::currentDateTimeUtc();
    const auto stored = cache.offer(htnoInput_, record, recordFetchedAt_);
    if (!stored.ok()) qWarning("Record not kept: %s", qPrintable(stored.error().message));
    state_ = State::Ready;
    offlineMark_->hide();
    showRecord(record);
    if (!news.isEmpty()) {
        showNotice(this, MessageKind::Information, newResultsMessage(news), newResultsBarMs);
    }
}

void StudentMainScreen::showRecord(const Json& record) {
    copies_ = makeRecordCopies(record);
    onPageChanged(currentIndex_);
    views_->setCurrentIndex(2);
}

QWidget* StudentMainScreen::getPage(int index) {
    switch (index) {
        case 0:
            return new ProfilePage(copies_.profile, avatarUrl_);
        case 1:
            return new ResultsPage(copies_.results, avatarUrl_,
                                   ResultsPage::Transcript{copies_.full, recordFetchedAt_});
        default:
            return new Home(studentHomeInputs(copies_.results, email_, uid_));
    }
}

void StudentMainScreen::onPageChanged(int index) {
    currentIndex_ = index;
    if (pageWidget_) {
        pageWidget_->hide();
        pageWidget_->deleteLater();
    }
    pageWidget_ = getPage(index);
    pageSlot_->addWidget(pageWidget_);
    setAccessibleName(pageTitles[size_t(std::clamp(index, 0, 2))]);
}

}  // namespace zenmark
