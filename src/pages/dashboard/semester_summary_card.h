#pragma once

#include "core/json.h"
#include "pages/dashboard/rounded_panel.h"

namespace zenmark {

// A value card: the value in bold in its colour, and under it a muted label.
class ValueCard : public QWidget {
    Q_OBJECT
  public:
    ValueCard(const QString& label, const QString& value, QColor valueColor,
              QWidget* parent = nullptr);
    QString value() const { return value_; }
    QColor valueColor() const { return valueColor_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString value_;
    QColor valueColor_;
};

// One semester of a student's results: "Semester N" with its SGPA and backlogs cards.
// Pressing it opens that semester's page, with `recordInfo` (the record without its
// semesters) for the standing block.
class SemesterSummaryCard : public PressablePanel {
    Q_OBJECT
  public:
    SemesterSummaryCard(const Json& semesterEntry, const Json& recordInfo,
                        QWidget* parent = nullptr);
    ValueCard* sgpaCard() const { return sgpa_; }
    ValueCard* backlogsCard() const { return backlogs_; }

  private:
    void openSemester();

    Json entry_;
    Json recordInfo_;
    ValueCard* sgpa_;
    ValueCard* backlogs_;
};

}  // namespace zenmark
