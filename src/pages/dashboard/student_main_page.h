#pragma once

#include "app/page.h"
#include "core/json.h"
#include "core/result.h"
#include "core/student_record.h"

#include <QDateTime>

class QStackedLayout;
class QVBoxLayout;

class QLabel;

namespace zenmark {

class AppBNB;

// The main screen of a signed-in student: a short account check, the student's record
// fetched once, then the profile, results and home pages behind the bottom bar, starting on
// the profile. The last record fetched is kept on disk: a fetch that brings semesters the
// kept record lacked says so, and a failed fetch shows the kept record, marked offline.
class StudentMainScreen : public Page {
    Q_OBJECT
  public:
    // Offline: the fetch failed and the pages show the record kept from an earlier fetch.
    enum class State { Fetching, Failed, Ready, Offline };

    // The callers also hand over the user's name, which the screen does not use: the name
    // shown comes from the record.
    StudentMainScreen(const QString& hallTicketNumber, const QString& name,
                      QWidget* parent = nullptr);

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

  protected:
    void firstShown() override;

  private:
    void fetchStudentData();
    void fetchRecord();
    void fail(const Error& error);
    void succeed(const Json& record);
    void showRecord(const Json& record);
    QWidget* getPage(int index);
    void onPageChanged(int index);

    QString htnoInput_;
    QString name_;
    QString uid_;
    QString email_;
    QString avatarUrl_;
    int currentIndex_ = 0;
    State state_ = State::Fetching;
    QString failure_;
    QDateTime offlineSince_;
    // When the record shown arrived from the server (the kept record's time when offline).
    QDateTime recordFetchedAt_;
    StudentRecordCopies copies_;

    QStackedLayout* views_;
    QWidget* ready_;
    QLabel* offlineMark_;
    QVBoxLayout* pageSlot_;
    QWidget* pageWidget_ = nullptr;
    AppBNB* bar_ = nullptr;
};

}  // namespace zenmark
