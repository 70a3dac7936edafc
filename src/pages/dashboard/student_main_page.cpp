#include "pages/dashboard/student_main_page.h"

#include "app/after_next_frame.h"
#include "app/launch_picture.h"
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
#include "pages/dashboard/profile_details.h"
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
}

StudentMainScreen::~StudentMainScreen() {
    // Closing right after an answer still keeps it; the picture waits for another launch.
    if (toKeep_) {
        const auto stored =
            RecordCache(RecordCache::defaultFolder()).offer(htnoInput_, *toKeep_, recordFetchedAt_);
        if (!stored.ok()) qWarning("Record not kept: %s", qPrintable(stored.error().message));
    }
}

QImage StudentMainScreen::launchPicture(const QString& hallTicketNumber, const Json& record,
                                        double devicePixelRatio) {
    // Built as firstShown() builds it for a kept record, but never shown: nothing is fetched,
    // and the charts stay at the start of their animations, as on their first frame.
    StudentMainScreen screen(hallTicketNumber, QString());
    const QSize size(AppTheme::windowWidth, AppTheme::windowHeight);
    screen.resize(size);
    screen.state_ = State::Updating;
    screen.showRecord(record);
    QImage picture(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(color(Palette::background));
    screen.render(&picture);
    return picture;
}

QString StudentMainScreen::updatingNote() {
    return QStringLiteral("Updating\u2026");
}

void StudentMainScreen::firstShown() {
    kept_ = RecordCache(RecordCache::defaultFolder()).load(htnoInput_);
    if (kept_) {
        state_ = State::Updating;
        recordFetchedAt_ = kept_->receivedAt;
    }
    // The request goes first: it travels while the pages below are built.
    fetchStudentData();
    if (state_ == State::Updating) {
        // The student sees their last record at once; the answer replaces it.
        showRecord(kept_->record);
        emit stateChanged(state_);
    } else if (state_ == State::Fetching) {
        showFetching();
    }
}

void StudentMainScreen::showView(QWidget* view) {
    if (views_->indexOf(view) < 0) views_->addWidget(view);
    views_->setCurrentWidget(view);
}

void StudentMainScreen::showFetching() {
    if (!fetching_) {
        fetching_ = new QWidget;
        auto* centre = new QVBoxLayout(fetching_);
        auto* bolt = new LottieView(QString::fromLatin1(boltAnimation), {200, 200});
        bolt->setFit(LottieView::Fit::Fill);
        bolt->setFixedSize(200, 200);
        bolt->setObjectName("fetchingBolt");
        centre->addWidget(bolt, 0, Qt::AlignCenter);
    }
    showView(fetching_);
}

void StudentMainScreen::handleBack() {
    // Back on the main pages ends the application.
    if (window()) window()->close();
}

void StudentMainScreen::fetchStudentData() {
    auto store = openPreferenceStore();
    // Written only when it changed: the write would hold the first call back.
    if (!store->contains(PrefKey::uid) || store->value(PrefKey::uid).toString() != uid_) {
        store->setValue(PrefKey::uid, uid_);
        store->sync();
        if (store->status() != QSettings::NoError) {
            fail(Error{QStringLiteral("The preference store cannot be written")});
            return;
        }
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
    if (kept_) {
        // The kept record is on screen already (it was shown while the fetch ran).
        state_ = State::Offline;
        offlineSince_ = kept_->receivedAt;
        recordFetchedAt_ = kept_->receivedAt;
        if (views_->currentWidget() != ready_) showRecord(kept_->record);
        noteOnPage();
        // The bar goes after a few seconds; the mark stays while the kept record is shown,
        // and names the failure when it was not the network.
        const bool signedOut = isSignedOutBy(error);
        offlineMark_->setText(signedOut ? QStringLiteral("Signed out: sign in again")
                                        : offlineMark(offlineSince_));
        offlineMark_->show();
        showNotice(this, MessageKind::Warning,
                   signedOut ? offlineMark_->text() : offlineNotice(offlineSince_), offlineBarMs);
        emit stateChanged(state_);
        return;
    }
    state_ = State::Failed;
    if (!failed_) failed_ = new LoadingShimmer;
    showView(failed_);
    emit stateChanged(state_);
}

void StudentMainScreen::succeed(const Json& record) {
    const QList<int> news = kept_ ? newResultSemesters(kept_->record, record) : QList<int>{};
    const bool sameAsShown = kept_ && kept_->record == record;
    recordFetchedAt_ = QDateTime::currentDateTimeUtc();
    state_ = State::Ready;
    offlineMark_->hide();
    if (sameAsShown) {
        // Nothing to rebuild: the pages already show this record, only fetched anew.
        noteOnPage();
        if (auto* results = qobject_cast<ResultsPage*>(pageWidget_))
            results->setTranscriptFetchedAt(recordFetchedAt_);
    } else {
        showRecord(record);
    }
    if (!news.isEmpty()) {
        showNotice(this, MessageKind::Information, newResultsMessage(news), newResultsBarMs);
    }
    emit stateChanged(state_);
    kept_.reset();
    // Writing to disk waits until the fresh record's frame is on screen.
    toKeep_ = record;
    afterNextFrame(pageWidget_ ? pageWidget_ : this, this, [this] { keepFreshRecord(); });
}

void StudentMainScreen::keepFreshRecord() {
    if (!toKeep_) return;
    const Json record = std::move(*toKeep_);
    toKeep_.reset();
    // Keeping the record is a convenience: a failed write costs only the offline view.
    const auto stored =
        RecordCache(RecordCache::defaultFolder()).offer(htnoInput_, record, recordFetchedAt_);
    if (stored.ok()) {
        keepLaunchPicture();
    } else {
        qWarning("Record not kept: %s", qPrintable(stored.error().message));
    }
    emit recordKept();
}

void StudentMainScreen::keepLaunchPicture() {
    // The picture is of the record the next launch finds kept, which a held-back answer
    // leaves as it was.
    const RecordCache records(RecordCache::defaultFolder());
    const std::optional<StoredRecord> kept = records.load(htnoInput_);
    if (!kept) return;
    const double ratio = devicePixelRatioF();
    const LaunchPictureKey key =
        launchPictureKey(htnoInput_, records.fileDigest(htnoInput_), ratio);
    LaunchPicture picture(LaunchPicture::defaultFile());
    if (picture.holds(key)) return;
    const QByteArray content = recordContentDigest(kept->record);
    QImage pixels = picture.loadDrawnFrom(content, key);
    if (pixels.isNull()) pixels = launchPicture(htnoInput_, kept->record, ratio);
    const Outcome saved = picture.save(key, content, pixels);
    if (!saved.ok()) qWarning("Launch picture not kept: %s", qPrintable(saved.error().message));
}

void StudentMainScreen::showRecord(const Json& record) {
    copies_ = makeRecordCopies(record);
    onPageChanged(currentIndex_);
    showView(ready_);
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
    // Shown now rather than when the layout gets to it, so no frame goes by without a page.
    pageWidget_->show();
    noteOnPage();
    setAccessibleName(pageTitles[size_t(std::clamp(index, 0, 2))]);
}

void StudentMainScreen::noteOnPage() {
    if (!pageWidget_) return;
    if (auto* details = pageWidget_->findChild<ProfileDetails*>()) {
        details->setNote(state_ == State::Updating ? updatingNote() : QString());
    }
}

}  // namespace zenmark
