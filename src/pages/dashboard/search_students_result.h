#pragma once

#include "app/page.h"
#include "backend/latest_answer.h"
#include "core/json.h"
#include "core/student_search.h"

#include <optional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace zenmark {

class Pressable;

// Looks up any student's results by hall ticket number. Opened from the home page with the
// user's student flag, own hall ticket number and account id (the last two only count uses).
class SearchStudentScreen : public Page {
    Q_OBJECT
  public:
    enum class View { Prompt, Rejection, Result };

    SearchStudentScreen(bool isStudent, const QString& hallTicketNumber, const QString& uid,
                        QWidget* parent = nullptr);

    View view() const;
    const std::optional<Json>& result() const { return result_; }
    std::optional<QString> rejectedInput() const { return rejectedInput_; }
    QLineEdit* searchField() const { return field_; }
    Pressable* rankTile() const { return rankTile_; }
    QList<Pressable*> semesterCards() const;

    // The Enter key: checks the typed text, then searches or refuses it.
    void submit();

  protected:
    void firstShown() override;

  private:
    void fetchStudentData(const QString& typed);
    void logFeatureUsage();
    void showResult(const Json& record);
    void refuse(const QString& typed, SearchRejection rejection);
    QWidget* buildRejection(const QString& typed);
    QWidget* buildResult(const Json& record);
    void openRanks();
    void replaceView(QWidget* view);

    bool isStudent_;
    QString htno_;
    QString uid_;
    std::optional<Json> result_;
    Json resultInfo_;
    Json semesterData_ = Json::array();
    std::optional<QString> rejectedInput_;
    LatestAnswer search_;

    QLineEdit* field_;
    QStackedWidget* views_;
    QWidget* prompt_;
    QWidget* current_ = nullptr;
    Pressable* rankTile_ = nullptr;
    QWidget* semesterList_ = nullptr;
};

}  // namespace zenmark
