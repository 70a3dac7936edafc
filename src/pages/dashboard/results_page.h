#pragma once

#include "core/json.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

namespace zenmark {

// The student's results: the details header and one summary card per semester. The second
// page of the student main screen.
class ResultsPage : public QWidget {
    Q_OBJECT
  public:
    // The whole record and when it was fetched, for the transcript to save or print.
    struct Transcript {
        Json record;
        QDateTime fetchedAt;
    };

    // Without a transcript (a record not yet fetched whole) the page offers no saving.
    ResultsPage(const Json& resultsData, const QString& avatarUrl,
                std::optional<Transcript> transcript = std::nullopt, QWidget* parent = nullptr);

    // The same record fetched again: the transcript's foot gives the new time.
    void setTranscriptFetchedAt(const QDateTime& fetchedAt) {
        if (transcript_) transcript_->fetchedAt = fetchedAt;
    }

  private:
    QWidget* makeTranscriptActions();

    std::optional<Transcript> transcript_;
};

}  // namespace zenmark
