#pragma once

#include <functional>

class QObject;
class QWidget;

namespace zenmark {

// Runs `work` once, right after `widget` has next been painted (the frame is then on
// screen), or after `latestMs` if no paint comes, for work that must not hold a frame back.
// Nothing runs once `context` or `widget` is gone.
void afterNextFrame(QWidget* widget, QObject* context, std::function<void()> work,
                    int latestMs = 500);

}  // namespace zenmark
