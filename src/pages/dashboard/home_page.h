#pragma once

#include "core/student_record.h"

#include <QWidget>

#include <functional>

namespace zenmark {

class Page;

// The hub: every feature screen as a round tile under its heading, the server's banners on
// top, and the side panel with the user's summary and the account actions. The only page of
// a non-student and the third page of a student.
class Home : public QWidget {
    Q_OBJECT
  public:
    explicit Home(const HomeInputs& inputs, QWidget* parent = nullptr);

    const HomeInputs& inputs() const { return inputs_; }
    // Opens the side panel over the page.
    void openSidePanel();

  private:
    QWidget* buildTitleBar();
    QWidget* buildFeatures();
    QWidget* tile(const QString& label, QWidget* button, const QString& name);
    QWidget* svgTile(const QString& label, const QString& icon, int iconSize, const char* feature,
                     const char* screen);
    // Counts the use without waiting, then opens the feature's page.
    void openFeature(const char* feature, const char* screen);

    HomeInputs inputs_;
};

}  // namespace zenmark
