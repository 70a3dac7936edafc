#pragma once

#include <QWidget>

namespace zenmark {

// The student's picture in a circle, scaled to cover: "NoImage.png" without an address, the
// picture from the address otherwise, and "UserProfile@3.png" when it cannot be loaded.
class StudentAvatar : public QWidget {
    Q_OBJECT
  public:
    StudentAvatar(const QString& avatarUrl, int side, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* picture_ = nullptr;
};

}  // namespace zenmark
