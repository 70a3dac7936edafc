#pragma once

#include "app/page.h"
#include "core/json.h"
#include "core/record_cache.h"
#include "core/result.h"
#include "core/student_record.h"

#include <QDateTime>
#include <QImage>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

class QLabel;

namespace zenmark {

class AppBNB;

// The main screen of a signed-in student: a short account check, the student's record
// fetched once, then the profile, results and home pages behind the bottom bar, starting on
// the profile. The last record fetched is kept on disk and shown at once while the fetch
// runs, marked "Updating…"; a fetch that brings semesters the kept record lacked says so,
// and a failed fetch leaves the kept record on screen, marked offline.
class StudentMainScreen : public Page {
    Q_OBJECT
  public:
    // Updating: the pages show the kept record while the fetch runs. Offline: the fetch
    // failed and the pages show the kept record.
    enum class State { Fetching, Updating, Failed, Ready, Offline };

    // The note in the details header while the kept record is shown and the fetch runs.
    static QString updatingNote();

    // The callers also hand over the user's name, which the screen does not use: the name
    // shown comes from the record.
    StudentMainScreen(const QString& hallTicketNumber, const QString& name,
                      QWidget* parent = nullptr);
    // Keeps a fresh record that is still waiting for its frame.
    ~StudentMainScreen() override;

    // The window as this screen first paints `record` kept for `hallTicketNumber`, with the
    // "Updating…" note: the picture the next launch shows before any page is built.
    static QImage launchPicture(const QString& hallTicketNumber, const Json& record,
                                double devicePixelRatio);

    QString hallTicketNumber() const { return htnoInput_; }
    QString name() const { return name_; }
    State state() const { return state_; }
    // Why the fetch failed (empty unless Failed or Offline).
    QString failure() const { return failure_; }
    // When the record shown while Offline arrived.
    QDateTime offlineSince() const { return offlineSince_; }
    int currentIndex() const { return currentIndex_; }
    QWidget* currentPageWidget() const { return pageWidget_; }
    AppBNB* bottomBar() const { return bar_; }
    const StudentRecordCopies& copies() const { return copies_; }

    void handleBack() override;

  signals:
    // After the screen has moved to `state` and shows what goes with it.
    void stateChanged(zenmark::StudentMainScreen::State state);
    // After a fresh record has been kept on disk (or failed to be), with its launch picture.
    void recordKept();

  protected:
    void firstShown() override;

  private:
    void showView(QWidget* view);
    void showFetching();
    void fetchStudentData();
    void fetchRecord();
    void fail(const Error& error);
    void succeed(const Json& record);
    void showRecord(const Json& record);
    QWidget* getPage(int index);
    void onPageChanged(int index);
    void noteOnPage();
    void keepFreshRecord();
    void keepLaunchPicture();

    QString htnoInput_;
    QString name_;
    QString uid_;
    QString email_;
    QString avatarUrl_;
    int currentIndex_ = 0;
    State state_ = State::Fetching;
    QString failure_;
    QDateTime offlineSince_;
    // The record kept from an earlier fetch, read once when the screen is first shown.
    std::optional<StoredRecord> kept_;
    // The fresh record, kept on disk once its frame is on screen.
    std::optional<Json> toKeep_;
    // When the record shown arrived from the server (the kept record's time when offline).
    QDateTime recordFetchedAt_;
    StudentRecordCopies copies_;

    QStackedLayout* views_;
    // The bolt and the placeholder are built only when they are shown.
    QWidget* fetching_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* ready_;
    QLabel* offlineMark_;
    QVBoxLayout* pageSlot_;
    QWidget* pageWidget_ = nullptr;
    AppBNB* bar_ = nullptr;
};

}  // namespace zenmark
